// The platform set of a level: the restore at level start from the saved count, placement at the
// saved position or a free spot, purchases, touchability while dragging, camera widening, reset.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/prefs/PrefsStore.h"
#include "game/economy/UpgradeManager.h"
#include "game/input/Player.h"
#include "tests/game/track/TrackTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using bt_test::TrackTestWorld;
using engine::Prefs;

// Reads the switches in list order, so comparing the whole vector also catches a wrong platform
// that is on, which a plain count would miss.
std::vector<bool> ActiveFlags(const TrackTestWorld& t) {
    std::vector<bool> flags;
    for (const auto& p : t.parts)
        flags.push_back(p.platform->gameObject().ActiveSelf());
    return flags;
}

TEST(PlatformSetTest, AFreshTrackSwitchesOnTheFirstPlatformAtTheSpawnPointAndPersistsOne) {
    TrackTestWorld t(3);
    int spawned = 0;
    // Must be in place before StartLevel, because the restore raises the event inside that call.
    bt_test::Subscription<> heard(PlatformParent::OnPlatformSpawned, [&] { ++spawned; });
    t.StartLevel();
    EXPECT_EQ(ActiveFlags(t), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(t.set->ActivePlatformCount(), 1);
    EXPECT_EQ(spawned, 1);
    EXPECT_EQ(Prefs::GetInt("PlatformCountData"), 1);
    Platform& first = *t.parts[0].platform;
    EXPECT_EQ(first.transform().Position(), TrackTestWorld::kSpawn);
    const auto saved = StorageManager::Instance().LoadPosition(0, first.ID());
    ASSERT_TRUE(saved) << "the spawn position is saved at once";
    EXPECT_EQ(saved->Position, TrackTestWorld::kSpawn);
    EXPECT_TRUE(first.m_IsReady) << "a restored platform is ready at once";
}

// With three platforms and five saved, the restore calls one and two raise nothing and calls
// three, four and five raise the event, which gives 3. The click below is one more surplus call,
// hence 4.
TEST(PlatformSetTest, ASavedCountLargerThanTheListSwitchesOnAllAndReRaisesAllSpawned) {
    TrackTestWorld t(3);
    Prefs::SetInt("PlatformCountData", 5);
    int all = 0;
    bt_test::Subscription<> heard(PlatformParent::OnAllPlatformSpawned, [&] { ++all; });
    t.StartLevel();
    EXPECT_EQ(ActiveFlags(t), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(t.set->ActivePlatformCount(), 3);
    EXPECT_EQ(all, 3) << "once at the third platform, then on each of the two surplus calls";
    EXPECT_EQ(Prefs::GetInt("PlatformCountData"), 3) << "the count written back is what is on";

    t.set->onAddPlatformClick();
    EXPECT_EQ(t.set->ActivePlatformCount(), 3) << "a purchase with all on changes nothing";
    EXPECT_EQ(all, 4);
}

TEST(PlatformSetTest, ADamagedHugeSavedCountRestoresTheWholeTrackWithoutHoldingTheStart) {
    TrackTestWorld t(3);
    Prefs::SetInt("PlatformCountData", 2000000000);
    int all = 0;
    bt_test::Subscription<> heard(PlatformParent::OnAllPlatformSpawned, [&] { ++all; });
    t.StartLevel();
    EXPECT_EQ(ActiveFlags(t), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Prefs::GetInt("PlatformCountData"), 3) << "the save now says what is on the track";
    // The first two calls find a platform to switch on without completing the set, and each later
    // one raises the event. A restore cut off at N calls therefore raises it N - 2 times, just as
    // five saved platforms give three.
    EXPECT_EQ(all, PlatformParent::k_MaxSavedPlatforms - 2) << "bounded surplus calls";
}

TEST(PlatformSetTest, RestoringPutsEachPlatformAtItsSavedPositionOnlyThePosition) {
    TrackTestWorld t(3);
    Prefs::SetInt("PlatformCountData", 2);
    // Saved before StartLevel, since the restore reads it there. Only the second platform gets an
    // entry, so the first shows the fallback to the spawn point, and the 45 degrees would be
    // visible if the angles were used.
    StorageManager::Instance().SavePosition(0, t.parts[1].platform->ID(),
                                            TransformData{{2, -1, 0}, {0, 0, 45}});
    t.StartLevel();
    EXPECT_EQ(t.parts[0].platform->transform().Position(), TrackTestWorld::kSpawn) << "nothing saved";
    EXPECT_EQ(t.parts[1].platform->transform().Position(), engine::Vec3(2, -1, 0));
    EXPECT_NEAR(t.parts[1].platform->transform().EulerAngles().z, 0, 1e-3)
        << "the saved angles are not applied";
    EXPECT_EQ(Prefs::GetInt("PlatformCountData"), 2);
}

TEST(PlatformSetTest, APurchaseSwitchesOnTheNextPlatformInListOrder) {
    TrackTestWorld t(3);
    t.StartLevel();
    UpgradeManager::OnAddPlatformClick.Raise();
    EXPECT_EQ(ActiveFlags(t), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(t.set->AddPlatformClickCount, 1);
    EXPECT_FALSE(t.parts[1].platform->m_IsReady) << "bought: waits for the zoom-out";
    EXPECT_EQ(Prefs::GetInt("PlatformCountData"), 2);
    // An assertion that stops the test, because the next line indexes element 1.
    ASSERT_EQ(t.set->ActivePlatformList().size(), 2u);
    EXPECT_EQ(t.set->ActivePlatformList()[1].Get(), t.parts[1].platform);
}

// The expected spots follow an order: the spawn point if it is free, then the platform's own
// authored place, then another authored one. In the third case the first platform stands 0.3 below
// (3, -2), so the third platform loses its own place and goes to (-3, -2).
TEST(PlatformSetTest, PlatformsBoughtInARowAppearApartNotCrossedAtTheSpawnPoint) {
    // The test platforms are authored at (-3, -2), (0, -2) and (3, -2); the spawn point is (0, 4).
    struct Case {
        const char* name;
        engine::Vec3 firstMovedTo; // where the player left the first platform
        engine::Vec3 second, third;
    };
    const Case cases[] = {
        {"first left at the spawn point", TrackTestWorld::kSpawn, {0, -2, 0}, {3, -2, 0}},
        {"first dragged off it", {-3, 1, 0}, TrackTestWorld::kSpawn, {3, -2, 0}},
        {"first dragged onto the third's place", {3, -2.3f, 0}, TrackTestWorld::kSpawn, {-3, -2, 0}},
        // Beside a spot at its height, closer than a platform's length (2.4): their ends would
        // lie one over the other.
        {"first dragged beside the spawn point",
         TrackTestWorld::kSpawn + engine::Vec3(1.6f, 0.1f, 0),
         {0, -2, 0},
         {3, -2, 0}},
        {"first dragged beside the middle place", {1.5f, -2, 0}, TrackTestWorld::kSpawn, {-3, -2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackTestWorld t(3);
        t.StartLevel();
        // Moved without saving, so the stored position is still the spawn point. The cases where
        // the second platform gets the spawn point thus show that a spot counts as taken by where
        // a platform stands now, not by its save.
        t.parts[0].platform->transform().Position(c.firstMovedTo);
        // No frame runs between the two purchases. The second has to avoid a platform that was
        // placed a moment ago and has not started to grow from scale zero.
        UpgradeManager::OnAddPlatformClick.Raise();
        UpgradeManager::OnAddPlatformClick.Raise();
        EXPECT_EQ(t.parts[1].platform->transform().Position(), c.second);
        EXPECT_EQ(t.parts[2].platform->transform().Position(), c.third);
        const auto saved = StorageManager::Instance().LoadPosition(0, t.parts[2].platform->ID());
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->Position, c.third) << "the free spot is saved at once";
    }
}

TEST(PlatformSetTest, WhileADragRunsEveryDetectorIsATriggerAndAfterTheReleaseNone) {
    TrackTestWorld t(3);
    t.StartLevel();
    Player::OnPlatformDragStarted.Raise();
    for (const auto& p : t.parts)
        EXPECT_TRUE(p.detector->IsTrigger()) << "inactive platforms too";
    Player::OnPlatformDragFinished.Raise();
    for (const auto& p : t.parts)
        EXPECT_FALSE(p.detector->IsTrigger());
}

TEST(PlatformSetTest, AResetPutsTheOrthographicSizeBackTo5Point6AtOnce) {
    TrackTestWorld t(3);
    t.StartLevel();
    t.vcam->OrthographicSize(6.1f);
    t.set->updateCameraFOV(); // a widening tween toward 5.6 is now under way
    t.Frames(1);
    // Guards the test itself: had the widening already arrived at 5.6, the check after the reset
    // would prove nothing.
    ASSERT_GT(t.vcam->OrthographicSize(), 5.6f);
    t.Reset();
    EXPECT_FLOAT_EQ(t.vcam->OrthographicSize(), 5.6f) << "without waiting for a tween";
    EXPECT_EQ(ActiveFlags(t), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(t.set->ActivePlatformCount(), 0);
    EXPECT_EQ(t.set->AddPlatformClickCount, 0);
    for (const auto& p : t.parts)
        EXPECT_EQ(p.platform->transform().LocalScale(), engine::Vec3(0));
    // A value away from 5.6, so a tween that survived the reset would show by pulling the size
    // back during the ten frames.
    t.vcam->OrthographicSize(5.9f);
    t.Frames(10);
    EXPECT_FLOAT_EQ(t.vcam->OrthographicSize(), 5.9f) << "the killed widening does not come back";
}

TEST(PlatformSetTest, TheWideningStaysWithinItsRangeAndLeavesALargerCameraAlone) {
    TrackTestWorld t(2);
    t.StartLevel();
    struct Case {
        float before;
        float after;
    };
    // With no zoom-out distance the target is the floor of the range, 5.6.
    for (const Case c : {Case{5.0f, 5.6f}, Case{6.3f, 5.6f}, Case{6.5f, 6.5f}, Case{8.0f, 8.0f}}) {
        t.vcam->OrthographicSize(c.before);
        t.set->updateCameraFOV();
        // Long enough for the tween to end. The cases share one world, and a tween still running
        // would overwrite the size set by the next case.
        t.Seconds(0.3f);
        EXPECT_FLOAT_EQ(t.vcam->OrthographicSize(), c.after) << c.before;
    }
}

TEST(PlatformSetTest, AReleasedDragIsRestoredWhenTheGameStartsAgain) {
    // Declared outside both blocks, so the store outlives the first world and carries the count
    // and the position into the second.
    auto prefs = engine::PrefsStore::OpenInMemory();
    engine::Vec3 released;
    std::string id;
    {
        TrackTestWorld t(2);
        // Has to come before StartLevel, which reads the saved count and positions from the store
        // in use.
        engine::Prefs::Use(prefs.get());
        t.StartLevel();
        // Lets the 0.25 s pop-up finish first, as its end also settles the platform's position and
        // makes the body kinematic.
        t.Seconds(0.4f);
        Platform& platform = *t.parts[0].platform;
        id = platform.ID();
        const engine::Vec3 grab = platform.transform().Position() + engine::Vec3(0, 0, -5);
        platform.Initialize(grab);
        const engine::Vec3 screen = t.camera->WorldToScreenPoint(grab + engine::Vec3(-2, -1.5f, 0));
        t.input->PushPointerMove({screen.x, screen.y});
        // The frame lets the input take in the pointer move before DragMove reads it.
        t.Frames(1);
        Player::OnPlatformDragStarted.Raise();
        platform.DragMove();
        // One DragMove sets the destination, and the physics steps of these 1.5 seconds carry the
        // platform toward it.
        t.Seconds(1.5f);
        platform.StoppedDragging();
        Player::OnPlatformDragFinished.Raise();
        // Read after StoppedDragging, which writes the save, so it is the very position the second
        // world must restore.
        released = platform.transform().Position();
        // Without a real move the platform would be back at the spawn point anyway, and the
        // restore below would pass with nothing saved.
        EXPECT_LT(released.x, TrackTestWorld::kSpawn.x - 0.5f);
    }
    {
        TrackTestWorld t(2);
        engine::Prefs::Use(prefs.get());
        // The ids are kept with the level content; this world draws them from the same seed.
        ASSERT_EQ(t.parts[0].platform->ID(), id);
        t.StartLevel();
        EXPECT_EQ(t.parts[0].platform->transform().Position(), released);
        EXPECT_EQ(ActiveFlags(t), (std::vector<bool>{true, false}));
    }
}

} // namespace
