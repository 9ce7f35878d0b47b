#pragma once
// Supplies the ball objects and takes them back. The pool holds BallCount deactivated copies of the
// ball template as its children, made when the pool wakes; it must hold at least as many balls as
// the pipe can take, because nothing guards against an empty pool.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
class Template;
class Transform;
} // namespace engine

namespace CorvaneSDKSlim {

class Ball;

class BallPool : public Singleton<BallPool> {
    BT_COMPONENT(BallPool)
public:
    // The ball template's asset path ("templates/ball").
    std::string BallObject;
    int BallCount = 0;
    std::vector<engine::Ref<Ball>> m_BallList;       // free balls
    std::vector<engine::Ref<Ball>> m_ActiveBallList; // balls handed out
    engine::Ref<Ball> m_dummyBall;
    std::vector<engine::Ref<engine::GameObject>> BallTransform; // the objects of the balls handed out

    const std::vector<engine::Ref<Ball>>& BallList() const { return m_BallList; }
    const std::vector<engine::Ref<Ball>>& BallListActive() const { return m_ActiveBallList; }

    // The first free ball, moved to the position and rotation when given and set active or not;
    // null when every ball is handed out. The scale is not applied.
    Ball* Dequeue(const engine::Vec3* i_Position = nullptr, const engine::Quat* i_Rotation = nullptr,
                  const engine::Vec3* i_Scale = nullptr, bool i_Enabled = true);
    // Takes a ball back: deactivated, at the origin, its tweens killed.
    void Queue(Ball* i_Object);

    // Builds BallCount copies of `original` as deactivated children, then gathers them.
    void Fill(const engine::Template& original);
    // Gathers the child balls into the free list (deactivating them) and clears the handed-out list.
    void GetBallsInPool();
    // Destroys every ball of the pool.
    void ClearPool();

    void OnLoaded(engine::LoadContext& context) override;

protected:
    void OnAwakeEvent() override;
};

} // namespace CorvaneSDKSlim
