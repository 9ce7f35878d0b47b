/*
 * Tells the component registry which ball-loop types content can name and which of their members
 * it can set, each under the text name given to Add. RegisterBallComponents makes one Register
 * call per type; a type with a lambda lists its fields there, while BallDetector has none to list
 * and fills itself in when it is loaded. Members left out, such as a ball's state or its gathered
 * parts, cannot be set from content and start from their C++ initial values.
 */
#include "game/balls/BallComponents.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/spline/SplinePath.h"
#include "engine/ui/Toggle.h"
#include "game/balls/Ball.h"
#include "game/balls/BallDetector.h"
#include "game/balls/BallIntercollision.h"
#include "game/balls/BallPool.h"
#include "game/balls/BallSpawner.h"
#include "game/balls/Collector.h"
#include "game/balls/ImpulseBalls.h"
#include "game/storage/PlayerProgress.h"

namespace CorvaneSDKSlim {

void RegisterBallComponents(engine::ComponentRegistry& r) {
    // The parts a ball is made of are gathered from its children when it is read (Ball::SetRefs).
    r.Register<Ball>([](engine::FieldList<Ball>& f) {
        f.Add("BallColor", &Ball::BallColor);
        // Levels start at 1: level 1 takes the initial materials and level 2 reads
        // BallLevelMaterial[0], so a level of 0 would have no look to show.
        f.Add("m_ballLevel", &Ball::m_ballLevel).Range(1, 1000);
        f.Add("IsLooping", &Ball::IsLooping);
        f.Add("ReachedTunnelPoint", &Ball::ReachedTunnelPoint);
        f.Add("TunnelPoints", &Ball::TunnelPoints);
        f.Add("m_CurrentTunnelPoint", &Ball::m_CurrentTunnelPoint);
    });
    r.Register<BallSpawner>([](engine::FieldList<BallSpawner>& f) {
        f.Add("m_SpawningPoint", &BallSpawner::m_SpawningPoint);
        f.Add("Path", &BallSpawner::Path);
        f.Add("m_BallLayer", &BallSpawner::m_BallLayer);
        f.Add("m_BallDetector", &BallSpawner::m_BallDetector);
        f.Add("BallQueuePoint", &BallSpawner::BallQueuePoint);
        f.Add("SplineComputer", &BallSpawner::SplineComputer);
        f.Add("m_WaitDuration", &BallSpawner::m_WaitDuration);
    });
    r.Register<BallPool>([](engine::FieldList<BallPool>& f) {
        f.Add("DontDestroyLoad", &BallPool::DontDestroyLoad);
        f.Add("BallObject", &BallPool::BallObject);
        f.Add("BallCount", &BallPool::BallCount).Range(0, 10000);
    });
    r.Register<Collector>([](engine::FieldList<Collector>& f) {
        f.Add("m_TunnelPoints", &Collector::m_TunnelPoints);
        f.Add("m_SplineComputer", &Collector::m_SplineComputer);
        f.Add("collectorPoint", &Collector::collectorPoint);
        f.Add("TrackBoundsMin", &Collector::TrackBoundsMin);
        f.Add("TrackBoundsMax", &Collector::TrackBoundsMax);
    });
    // Its colliders are the children's, gathered when it is read.
    r.Register<BallDetector>();
    r.Register<BallIntercollision>(
        [](engine::FieldList<BallIntercollision>& f) { f.Add("m_Toggle", &BallIntercollision::m_Toggle); });
    r.Register<ImpulseBalls>([](engine::FieldList<ImpulseBalls>& f) {
        f.Add("ImpulseForce", &ImpulseBalls::ImpulseForce);
        f.Add("ImpulseDirection", &ImpulseBalls::ImpulseDirection);
    });
    // The progress itself is not content: the ball count and the levels are kept in the
    // preferences under this type's keys, so a level file sets just this flag.
    r.Register<PlayerProgress>([](engine::FieldList<PlayerProgress>& f) {
        f.Add("DontDestroyLoad", &PlayerProgress::DontDestroyLoad);
    });
}

} // namespace CorvaneSDKSlim
