// Running tweens, and tweens started and finished every frame, allocate nothing once warmed up.
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/AllocCounter.h"

namespace {

using engine::Vec3;

TEST(TweenAllocationTest, SteadyStateUpdatesAndShortTweensAllocateNothing) {
    engine::World world;
    auto& tweens = world.AddSystem<engine::TweenSystem>();
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 1000; ++i)
        objects.push_back(&world.GetScene().CreateGameObject("Tweened"));
    float value = 0;
    int done = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        engine::Transform& t = objects[i]->transform();
        switch (i % 4) {
        case 0:
            tweens.Move(t, Vec3(1, 2, 3), 1).SetLoops(-1, engine::LoopType::Yoyo);
            break;
        case 1:
            tweens.RotateLocal(t, Vec3(0, 0, 720), 2, engine::RotateMode::Beyond360).SetLoops(-1);
            break;
        case 2:
            tweens.PunchScale(t, Vec3(0.2f), 0.5f, 3, 0.5f).SetLoops(-1);
            break;
        default:
            tweens
                .To<float>(
                    objects[i], [&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .OnUpdate([&value](float f) { value += f * 0.0f; });
        }
    }
    auto* hook = objects[0]->AddComponent<bt::test::UpdateHook>();
    hook->each = [&] {
        // What a frame of play starts: a pop-up, a punch, an earning credited a moment later.
        tweens.Scale(objects[1]->transform(), 1.1f, 0.05f).SetEase(engine::Ease::OutBack).OnComplete([&done] {
            ++done;
        });
        tweens.PunchPosition(objects[5]->transform(), Vec3(0.1f), 0.1f, 2, 0.5f).SetId(-80);
        tweens.DelayedCall(0.1f, [&done] { ++done; }).SetIgnoreTimeScale().SetId("12");
    };
    world.Frames(60);
    const auto before = bt::test::AllocationCount();
    world.Frames(120);
    EXPECT_EQ(bt::test::AllocationCount() - before, 0u);
    EXPECT_GT(done, 200);
}

} // namespace
