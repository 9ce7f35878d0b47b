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

// Earn messages: every frame new sequences of several tweens start while plain tweens start and end
// beside them; the records that held a sequence keep its entries for the next one.
TEST(TweenAllocationTest, SequencesMadeEveryFrameAmongPlainTweensAllocateNothingOnceWarm) {
    engine::World world;
    auto& tweens = world.AddSystem<engine::TweenSystem>();
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 64; ++i)
        objects.push_back(&world.GetScene().CreateGameObject("Message"));
    int frame = 0, done = 0;
    auto* hook = objects[0]->AddComponent<bt::test::UpdateHook>();
    hook->each = [&] {
        const int f = frame++;
        engine::Transform& t = objects[static_cast<size_t>(f % 64)]->transform();
        // Lifetimes that differ from frame to frame shuffle the order records come free in.
        const float length = 0.05f * static_cast<float>(1 + f * 7 % 11);
        engine::Sequence s = tweens.CreateSequence();
        for (int phase = 0; phase < 3; ++phase) {
            s.Append(tweens.Scale(t, 1.0f + static_cast<float>(phase), length));
            s.Join(tweens.Move(t, Vec3(0, 0.1f, 0), length).SetRelative());
            s.Join(tweens.DelayedCall(length / 2, [&done] { ++done; }));
        }
        s.OnComplete([&done] { ++done; });
        // Plain tweens take free records too, some of them records a sequence held before.
        for (int k = 0; k < 1 + f % 5; ++k)
            tweens.DelayedCall(0.02f * static_cast<float>(1 + (f + k) % 13), [&done] { ++done; });
    };
    world.Frames(300);
    const auto before = bt::test::AllocationCount();
    world.Frames(600);
    EXPECT_EQ(bt::test::AllocationCount() - before, 0u);
    EXPECT_GT(done, 1000);
}
