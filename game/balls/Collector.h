#pragma once
// The bottom of the track. It closes the loop: every released ball that falls into its trigger
// leaves physics and is queued at the back of the pipe, every stuck ball is flown back to it, and it
// keeps the queue in order while balls come back, are bought or are merged away. It also shapes the
// pipe path from its tunnel points: collector end first, release end last.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class SplinePath;
class Collider;
} // namespace engine

namespace CorvaneSDKSlim {

class Ball;

class Collector : public engine::Component {
    BT_COMPONENT(Collector)
public:
    // Scene-set.
    std::vector<engine::Ref<engine::GameObject>> m_TunnelPoints; // collector (0) to release end
    engine::Ref<engine::SplinePath> m_SplineComputer;            // the level spawner's path if unset
    engine::Ref<engine::GameObject> collectorPoint;              // not read
    // The box, in world space, that a free ball stays inside while the track holds it: a ball that
    // gets out (over or through a wall, through the floor) would fall for good, so it is flown back
    // like a stuck one. Both corners zero: no bounds.
    engine::Vec3 TrackBoundsMin{0};
    engine::Vec3 TrackBoundsMax{0};

    // Balls taken in since the last release frame, in the order taken.
    std::vector<engine::Ref<Ball>> m_CollectedBall;

    // The world position of tunnel point 0, the entry of the tunnel.
    engine::Vec3 Origin() const;

    // Sets the path's points to the tunnel points' world positions.
    void onUpdateSpline();

    bool HasTrackBounds() const;
    bool IsInsideTrack(const engine::Vec3& i_Position) const;

    void OnLoaded(engine::LoadContext& context) override;
    void OnEnable() override;
    void OnDisable() override;
    // Flies back every free ball in play that is outside the track's bounds.
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // The four handlers.
    void onBallStacked(Ball* i_Ball);
    void onAddedBall(Ball* i_Ball);
    void onBallMerging(const std::vector<Ball*>& i_Merging);
    void onBallDeployed();

private:
    bool IsCollected(const Ball* ball) const;
    void HandOver();
};

} // namespace CorvaneSDKSlim
