/*
 * Circulates a fixed stock of balls between a free list and a handed-out list, with a parallel
 * list of the handed-out balls' game objects. Waking instantiates the template under the pool's
 * own object, and the free list is then rebuilt from those children. Balls are taken from the
 * front and returned to the back, so they are reused in rotation. A change that moves a ball must
 * update all three lists together.
 */
#include "game/balls/BallPool.h"

#include <algorithm>

#include "engine/content/AssetLibrary.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/reflect/LoadContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "game/balls/Ball.h"
#include "game/balls/BallServices.h"
#include "game/economy/IncomeRate.h"

namespace CorvaneSDKSlim {
namespace {

const engine::Template* FindTemplate(const std::string& path) {
    const engine::AssetLibrary* library = engine::AssetLibrary::Current();
    return library ? library->FindTemplate(path) : nullptr;
}

} // namespace

Ball* BallPool::Dequeue(const engine::Vec3* i_Position, const engine::Quat* i_Rotation, const engine::Vec3*,
                        bool i_Enabled) {
    // Empty references are dropped first, so the test below counts only usable balls and the front
    // entry can be dereferenced.
    std::erase_if(m_BallList, [](const engine::Ref<Ball>& b) { return !b; });
    if (m_BallList.empty())
        return nullptr;
    Ball* ball = m_BallList.front().Get();
    m_BallList.erase(m_BallList.begin());
    m_ActiveBallList.push_back(ball);
    BallTransform.push_back(&ball->gameObject());
    // Without a position the ball stays where it is, which is the origin after Queue; without a
    // rotation it keeps its last one, since Queue does not reset it.
    if (i_Position)
        ball->transform().Position(*i_Position);
    if (i_Rotation)
        ball->transform().Rotation(*i_Rotation);
    ball->gameObject().SetActive(i_Enabled);
    IncomeRate::Instance().CalculateIncomeRate();
    return ball;
}

void BallPool::Queue(Ball* i_Object) {
    if (!i_Object)
        return;
    if (engine::TweenSystem* tweens = balls::Tweens())
        tweens->KillTarget(i_Object->transform());
    // Returning the same ball twice must not list it twice, or two Dequeue calls could hand out
    // one object.
    if (std::find(m_BallList.begin(), m_BallList.end(), i_Object) == m_BallList.end())
        m_BallList.push_back(i_Object);
    i_Object->gameObject().SetActive(false);
    i_Object->transform().Position(engine::Vec3(0));
    std::erase(m_ActiveBallList, engine::Ref<Ball>(i_Object));
    std::erase(BallTransform, engine::Ref<engine::GameObject>(&i_Object->gameObject()));
}

void BallPool::Fill(const engine::Template& original) {
    engine::Scene& scene = gameObject().GetScene();
    for (int i = 0; i < BallCount; ++i) {
        engine::GameObject& copy = original.Instantiate(scene, &gameObject());
        copy.SetActive(false);
    }
    GetBallsInPool();
}

// A handed-out ball that is still a child becomes free again here, and its tweens are not killed
// as they are in Queue.
void BallPool::GetBallsInPool() {
    m_BallList.clear();
    for (const auto& child : gameObject().Children()) {
        if (Ball* ball = child->GetComponent<Ball>()) {
            child->SetActive(false);
            m_BallList.push_back(ball);
        }
    }
    m_ActiveBallList.clear();
    BallTransform.clear();
}

void BallPool::ClearPool() {
    for (const auto& child : gameObject().Children())
        if (child->GetComponent<Ball>())
            gameObject().GetScene().Destroy(*child);
    m_BallList.clear();
    m_ActiveBallList.clear();
    BallTransform.clear();
}

void BallPool::OnLoaded(engine::LoadContext& context) {
    if (BallCount < 0)
        context.Fail("BallCount must not be negative, found " + std::to_string(BallCount));
    // A count of zero is valid without a template.
    if (BallCount > 0 && !FindTemplate(BallObject)) {
        const engine::AssetLibrary* library = engine::AssetLibrary::Current();
        context.Fail("BallObject names no template: \"" + BallObject +
                     "\" (known: " + (library ? library->TemplatePaths() : std::string("none")) + ")");
    }
}

void BallPool::OnAwakeEvent() {
    if (BallObject.empty())
        return;
    if (const engine::Template* original = FindTemplate(BallObject))
        Fill(*original);
    else
        engine::log::Error("BallPool: no ball template \"{}\"; the pool stays empty", BallObject);
}

} // namespace CorvaneSDKSlim
