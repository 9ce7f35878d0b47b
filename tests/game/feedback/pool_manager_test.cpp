// The object pool: built at wake or adopted from the holders already in the scene, objects handed
// out and given back (twice is harmless), everything back after a game reset, and effects that
// give themselves back once played out.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "game/core/GameManagerBase.h"
#include "game/feedback/ReturnToPool.h"
#include "tests/game/feedback/FeedbackWorld.h"
#include "tests/support/AllocCounter.h"

namespace {

using namespace CorvaneSDKSlim;
using bt_test::Config;

// Puts a PoolManager into a small test world and checks both its own lists and the scene objects
// they refer to. A test hands MakePool its definitions (kind, template, initial quantity), then
// follows objects from a kind's available list to its active list through Dequeue, and back
// through Queue, a game reset or an effect that ends. The fixture owns the world, and gtest builds
// a new fixture for each test, so a test starts with its own scene.
struct PoolManagerTest : ::testing::Test {
    bt_test::FeedbackWorld w;

    // Counts the entries whose reference still tests true, so an entry that has lost its object is
    // not taken for a usable one. A list of two held objects and one empty reference gives 2,
    // where size() would give 3.
    static size_t Live(const PoolManagerBase::ObjectList& list) {
        size_t n = 0;
        for (const auto& r : list)
            n += r ? 1 : 0;
        return n;
    }
};

TEST_F(PoolManagerTest, WakeBuildsOneHolderPerKindWithTheInitialIdleObjects) {
    // TapParticle is defined first here, yet CoinUI is expected as child 0 below, so building the
    // holders in the order of the definitions would fail the test.
    PoolManager& pool = w.MakePool({{ePoolType::TapParticle, Config("templates/spark", 3)},
                                    {ePoolType::CoinUI, Config("templates/thing", 2)}});
    ASSERT_TRUE(pool.PoolHolder);
    EXPECT_EQ(pool.PoolHolder->Name(), "Pool Holder");
    EXPECT_EQ(pool.PoolHolder->Parent(), &pool.gameObject());
    ASSERT_EQ(pool.PoolHolder->Children().size(), 2u);
    EXPECT_EQ(pool.PoolHolder->Child(0)->Name(), "CoinUI") << "kinds in enum order";
    engine::GameObject* taps = pool.PoolHolderType[ePoolType::TapParticle].Get();
    ASSERT_NE(taps, nullptr);
    EXPECT_EQ(taps->Name(), "TapParticle");
    ASSERT_EQ(taps->Children().size(), 3u);
    // Objects built at wake are numbered from 0, so the last of three ends in 2.
    EXPECT_EQ(taps->Child(2)->Name(), "TapParticle Pool 2");
    for (const auto& child : taps->Children())
        EXPECT_FALSE(child->ActiveSelf());
    EXPECT_EQ(Live(pool.AvailableObjects[ePoolType::TapParticle]), 3u);
    EXPECT_EQ(Live(pool.ActiveObjects[ePoolType::TapParticle]), 0u);
}

TEST_F(PoolManagerTest, DequeuePreparesTheObjectAndMakesMoreWhenNoneIsIdle) {
    PoolManager& pool = w.MakePool({{ePoolType::PlatformParticle, Config("templates/thing", 1)}});
    auto& parent = w.Scene().CreateGameObject("Parent");
    parent.transform().Position({10, 0, 0});
    engine::GameObject* first = pool.Dequeue(ePoolType::PlatformParticle, engine::Vec3{1, 2, 3}, std::nullopt,
                                             engine::Vec3{2, 2, 2}, &parent.transform(), true);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->Parent(), &parent);
    // The parent stands at x 10, so a world x of 1 is a local x of -9. Taking the argument as a
    // local position would put the object at 11.
    EXPECT_NEAR(first->transform().Position().x, 1, 1e-5) << "the world position stays when parented";
    EXPECT_EQ(first->transform().LocalScale(), engine::Vec3(2, 2, 2));

    // The single initial object is still out, so this request can only be met by making another.
    engine::GameObject* second =
        pool.Dequeue(ePoolType::PlatformParticle, std::nullopt, std::nullopt, std::nullopt, nullptr, false);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->ActiveSelf()) << "handed out disabled when asked";
    // An object made on demand has no number after the trailing space, unlike those built at wake.
    EXPECT_EQ(second->Name(), "PlatformParticle Pool ");
    // With no parent given, the object stays under the holder of its kind.
    EXPECT_EQ(second->Parent(), pool.PoolHolderType[ePoolType::PlatformParticle].Get());
    // The disabled object counts too: this list means handed out, whatever the object's own active
    // state.
    EXPECT_EQ(Live(pool.ActiveObjects[ePoolType::PlatformParticle]), 2u);
}

TEST_F(PoolManagerTest, AKindWithoutATemplateHandsOutNothing) {
    PoolManager& pool = w.MakePool({{ePoolType::TapParticle, Config("templates/thing", 1)}});
    EXPECT_EQ(pool.Dequeue(ePoolType::CollectableUI), nullptr);
    // The refused request must leave no entry behind, or the kind would seem to have an object
    // out.
    EXPECT_TRUE(pool.ActiveObjects[ePoolType::CollectableUI].empty());
}

TEST_F(PoolManagerTest, QueuingAnObjectTwiceLeavesOneIdleEntry) {
    PoolManager& pool = w.MakePool({{ePoolType::TapParticle, Config("templates/thing", 1)}});
    engine::GameObject* object = pool.Dequeue(ePoolType::TapParticle, engine::Vec3{4, 5, 6});
    ASSERT_NE(object, nullptr);
    pool.Queue(ePoolType::TapParticle, object);
    // A second idle entry for the same object would let two later Dequeue calls give it to two
    // callers at once.
    pool.Queue(ePoolType::TapParticle, object);
    const auto& idle = pool.AvailableObjects[ePoolType::TapParticle];
    // The raw size is compared here, not Live, so an empty leftover entry would fail as well.
    ASSERT_EQ(idle.size(), 1u);
    EXPECT_EQ(idle[0].Get(), object);
    EXPECT_TRUE(pool.ActiveObjects[ePoolType::TapParticle].empty());
    EXPECT_FALSE(object->ActiveSelf());
    // The object was handed out at (4, 5, 6), so zero shows that Queue resets the position.
    EXPECT_EQ(object->transform().Position(), engine::Vec3(0));
    EXPECT_EQ(object->Parent(), pool.PoolHolderType[ePoolType::TapParticle].Get());
    // This object was built at wake, when names get a number, so the bare name shows that Queue
    // renames what it takes back.
    EXPECT_EQ(object->Name(), "TapParticle Pool ");
    // Handed out again, it is the same object: nothing new was made.
    EXPECT_EQ(pool.Dequeue(ePoolType::TapParticle), object);
}

TEST_F(PoolManagerTest, AfterAGameResetNothingPooledIsLeftActive) {
    PoolManager& pool = w.MakePool({{ePoolType::TapParticle, Config("templates/thing", 2)},
                                    {ePoolType::CollectableEarnMessage, Config("templates/thing", 1)}});
    auto& elsewhere = w.Scene().CreateGameObject("Canvas");
    std::vector<engine::GameObject*> out;
    // Four requests against two initial objects: the last two have to be made on demand.
    for (int i = 0; i < 4; ++i)
        out.push_back(pool.Dequeue(ePoolType::TapParticle));
    // This one sits under a foreign parent, so the reset has to move it back as well as disable
    // it.
    out.push_back(pool.Dequeue(ePoolType::CollectableEarnMessage, std::nullopt, std::nullopt, std::nullopt,
                               &elsewhere.transform()));
    out.push_back(pool.Dequeue(ePoolType::CollectableEarnMessage));

    // The test never calls Queue: raising the event alone must bring the objects back.
    GameManagerV1::GameManagerBase::OnGameReset.Raise();

    for (const auto& [type, active] : pool.ActiveObjects)
        EXPECT_TRUE(active.empty()) << PoolTypeName(type);
    for (engine::GameObject* object : out) {
        ASSERT_NE(object, nullptr);
        EXPECT_FALSE(object->ActiveSelf()) << object->Name();
    }
    // Objects made on demand stay in the pool after the reset: 2 initial and 2 extra give 4 here,
    // and 1 and 1 give 2 for the messages.
    EXPECT_EQ(Live(pool.AvailableObjects[ePoolType::TapParticle]), 4u);
    EXPECT_EQ(Live(pool.AvailableObjects[ePoolType::CollectableEarnMessage]), 2u);
    EXPECT_TRUE(elsewhere.Children().empty()) << "taken back under its holder";
}

TEST_F(PoolManagerTest, APoolAlreadyInTheSceneIsAdoptedNotRebuilt) {
    // The holders and objects an authored pool holds: one holder per definition.
    auto& manager = w.Scene().CreateGameObject("PoolManager");
    // The scene is laid out with the names and nesting that the first test expects of a pool built
    // at wake, which is what adoption has to recognise.
    auto& holder = w.Scene().CreateGameObject("Pool Holder", &manager);
    auto& taps = w.Scene().CreateGameObject("TapParticle", &holder);
    auto& a = w.Scene().CreateGameObject("TapParticle Pool 0", &taps);
    auto& b = w.Scene().CreateGameObject("TapParticle Pool 1", &taps);
    auto& coins = w.Scene().CreateGameObject("CoinUI", &holder);

    // The quantity of 5 differs from the two objects present, so adding the initial objects to the
    // adopted ones would show in the child count. The definitions also come in another order than
    // the holders in the scene.
    PoolManager& pool = w.MakePool({{ePoolType::CoinUI, Config("templates/thing", 5)},
                                    {ePoolType::TapParticle, Config("templates/thing", 5)}},
                                   &manager);

    EXPECT_EQ(pool.PoolHolder.Get(), &holder);
    EXPECT_EQ(manager.Children().size(), 1u) << "no second holder";
    EXPECT_EQ(pool.PoolHolderType[ePoolType::TapParticle].Get(), &taps);
    // A kind's holder is adopted even when it holds no objects.
    EXPECT_EQ(pool.PoolHolderType[ePoolType::CoinUI].Get(), &coins);
    EXPECT_EQ(taps.Children().size(), 2u) << "the initial quantity is not added again";
    EXPECT_EQ(Live(pool.AvailableObjects[ePoolType::TapParticle]), 2u);
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_FALSE(b.ActiveSelf());
    EXPECT_EQ(pool.Dequeue(ePoolType::TapParticle), &b) << "the last idle one first";
}

TEST_F(PoolManagerTest, AHolderThatDoesNotMatchTheDefinitionsIsReplaced) {
    auto& manager = w.Scene().CreateGameObject("PoolManager");
    auto& stale = w.Scene().CreateGameObject("Pool Holder", &manager);
    // One kind holder stands against two definitions, which is the mismatch that makes the pool
    // build anew.
    w.Scene().CreateGameObject("TapParticle", &stale);

    PoolManager& pool = w.MakePool({{ePoolType::CoinUI, Config("templates/thing", 1)},
                                    {ePoolType::TapParticle, Config("templates/thing", 1)}},
                                   &manager);
    ASSERT_TRUE(pool.PoolHolder);
    EXPECT_NE(pool.PoolHolder.Get(), &stale);
    EXPECT_EQ(pool.PoolHolder->Children().size(), 2u);
    // The children are counted only after a frame, which leaves room for a removal that takes
    // effect late in the frame.
    w.env.world->Frame();
    EXPECT_EQ(manager.Children().size(), 1u) << "the stale holder is gone";
}

TEST_F(PoolManagerTest, APlayedOutEffectGivesItselfBack) {
    PoolManager& pool = w.MakePool({{ePoolType::TapParticle, Config("templates/spark", 1)}});
    engine::GameObject* spark = pool.Dequeue(ePoolType::TapParticle, engine::Vec3{1, 1, 0});
    ASSERT_NE(spark, nullptr);
    ASSERT_NE(spark->GetComponent<ReturnToPool>(), nullptr);
    EXPECT_TRUE(spark->GetComponent<ReturnToPool>()->IsPooled());
    // The test starts the effect itself after taking the object, and from here on it only lets
    // time pass.
    spark->GetComponent<engine::ParticleSystem>()->Play(true);
    w.env.world->Frames(6); // 0.1 s: still emitting and alive
    EXPECT_TRUE(spark->ActiveSelf());
    // With the first 6 frames this makes 66, or 1.1 s at the rate of 0.1 s per 6 frames.
    w.env.world->Frames(60); // lifetime over
    EXPECT_FALSE(spark->ActiveSelf());
    EXPECT_TRUE(pool.ActiveObjects[ePoolType::TapParticle].empty());
    EXPECT_EQ(Live(pool.AvailableObjects[ePoolType::TapParticle]), 1u);
}

TEST_F(PoolManagerTest, AReturnerOutsideThePoolLeavesItsObjectAlone) {
    auto& go = w.Scene().CreateGameObject("Authored");
    // The component is added by hand, so its object never came from a Dequeue. The frames give it
    // the chance to act, and it must not disable an object that no pool handed out.
    go.AddComponent<ReturnToPool>();
    w.env.world->Frames(5);
    EXPECT_TRUE(go.ActiveSelf());
}

TEST_F(PoolManagerTest, TakingAndGivingBackAllocatesNothingInSteadyState) {
    PoolManager& pool = w.MakePool({{ePoolType::CollectableEarnMessage, Config("templates/spark", 4)}});
    auto& canvas = w.Scene().CreateGameObject("Canvas");
    // One cycle holds three objects at the same time before giving any back. That stays within the
    // four initial ones, so the pool has no need to grow.
    auto cycle = [&] {
        engine::GameObject* objects[3];
        for (auto*& o : objects) {
            o = pool.Dequeue(ePoolType::CollectableEarnMessage, engine::Vec3{1, 2, 0}, std::nullopt,
                             std::nullopt, &canvas.transform());
            o->GetComponent<engine::ParticleSystem>()->Play(true);
        }
        for (auto* o : objects)
            pool.Queue(ePoolType::CollectableEarnMessage, o);
        // The frame is part of the cycle, so allocations made while the world steps are counted
        // too.
        w.env.world->Frame();
    };
    // The first cycles are left out of the count, so that lists and buffers can reach their
    // working size.
    for (int i = 0; i < 3; ++i)
        cycle();
    // The counter is a running total, so only the difference across the 50 cycles matters.
    const size_t before = bt::test::AllocationCount();
    for (int i = 0; i < 50; ++i)
        cycle();
    EXPECT_EQ(bt::test::AllocationCount() - before, 0u);
}

} // namespace
