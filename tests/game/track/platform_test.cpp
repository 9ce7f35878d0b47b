// One platform: the pop-up and the wait for balls to leave its overlap boxes, the bounce punch,
// dimming by Visibility contacts, where a pop-up ends and its save, the drag by velocity and its
// save, forgetting on completion, ids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"
#include "tests/game/track/TrackTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using bt_test::GMB;
using bt_test::PlatformParts;
using bt_test::TrackTestWorld;

// Needs both the root collider and the manual object. A false result says only that at least one
// of them is off, so a test that wants both off has to check them separately.
bool Solid(const PlatformParts& p) {
    return p.root->Enabled() && p.manual->ActiveSelf();
}

TEST(PlatformTest, BoughtOverABallItStaysOpenUntilTheBallHasLeftEveryOverlapBox) {
    TrackTestWorld t(1);
    PlatformParts& p = t.parts[0];
    // The spawn point puts the platform at kSpawn; its boxes sit 0.6 above it, at x -0.5 and 0.5.
    auto& ball = t.Ball(TrackTestWorld::kSpawn + engine::Vec3(-0.5f, 0.6f, 0));
    // The ball is already in place when the platform is bought, so the first box is occupied from
    // the start and not entered later.
    t.set->AddPlatform(true);
    t.Seconds(0.5f); // well past the 0.25 s pop-up
    EXPECT_EQ(p.platform->transform().LocalScale(), p.platform->m_initialScale);
    EXPECT_TRUE(p.platform->m_Rigidbody->IsKinematic()) << "the pop-up's end makes the body kinematic";
    EXPECT_FALSE(Solid(p)) << "a ball is in the first box";
    // Solid() would also be false with just one of the two off; these two lines pin that both are.
    EXPECT_FALSE(p.root->Enabled());
    EXPECT_FALSE(p.manual->ActiveSelf());

    ball.transform().Position(TrackTestWorld::kSpawn + engine::Vec3(0.5f, 0.6f, 0)); // into the second box
    // Gives the physics a few steps to report that the ball has left one box and entered the
    // other.
    t.Frames(3);
    EXPECT_FALSE(Solid(p)) << "the first box cleared, the second still holds the ball";
    EXPECT_TRUE(p.boxes[0]->m_Colliders[0]->Enabled()) << "a clear box switches its own colliders on";

    ball.transform().Position({20, 20, 0});
    t.Frames(1);
    EXPECT_TRUE(Solid(p)) << "solid in the frame the last box clears";
}

TEST(PlatformTest, WithNoBallAroundThePlatformTurnsSolidRightAfterThePopUp) {
    TrackTestWorld t(1);
    PlatformParts& p = t.parts[0];
    t.set->AddPlatform(true);
    // No frame has run since AddPlatform, so these checks see the state that the call itself sets
    // before the pop-up makes any progress.
    EXPECT_FALSE(Solid(p)) << "non-solid while popping up";
    EXPECT_FALSE(p.platform->m_Rigidbody->IsKinematic()) << "the pop-up runs on a moving body";
    EXPECT_EQ(p.platform->transform().LocalScale(), engine::Vec3(0));
    t.Seconds(0.4f);
    EXPECT_TRUE(Solid(p));
    EXPECT_NEAR(p.platform->transform().Position().y, TrackTestWorld::kSpawn.y, 1e-4)
        << "without gravity and with rotation frozen the platform neither falls nor spins";
    EXPECT_NEAR(p.platform->transform().EulerAngles().z, 0, 1e-3);
}

TEST(PlatformTest, ASecondBounceContactWhileThePunchRunsDoesNotRestartIt) {
    TrackTestWorld t(1);
    PlatformParts& p = t.parts[0];
    // The restore path is enough here, since the punch does not depend on a purchase. The 0.4 s
    // wait lets the pop-up end, so that only the punch changes scales.
    t.set->AddPlatform(false);
    t.Seconds(0.4f);
    const engine::Vec3 rest = p.bounce->InitialScale;
    auto& part = p.bounce->transform();

    p.bounce->BouncEffect();
    // 0.05 s is well inside the 0.16 s punch, so the scale is away from rest when the second
    // contact comes.
    t.Seconds(0.05f);
    const engine::Vec3 midway = part.LocalScale();
    ASSERT_NE(midway, rest) << "the punch is under way";
    p.bounce->BouncEffect();
    // No frame runs between the two readings, so equality means that the second call wrote nothing
    // to the scale.
    EXPECT_EQ(part.LocalScale(), midway) << "a restart would have put the scale back to rest";
    t.Seconds(0.06f);
    // 0.11 s after the first contact the scale has moved on, so the ignored call did not freeze
    // the running punch either.
    EXPECT_NE(part.LocalScale(), midway);
    t.Seconds(0.1f); // 0.21 s after the first contact: the 0.16 s punch is over
    EXPECT_EQ(part.LocalScale(), rest) << "the punch settles back on the rest scale";
}

TEST(PlatformTest, OnlyABallEnteringTheBouncePartStartsThePunch) {
    TrackTestWorld t(1);
    PlatformParts& p = t.parts[0];
    t.set->AddPlatform(false);
    t.Seconds(0.4f);
    const engine::Vec3 bounceAt = p.bounce->transform().Position();
    for (const bool isBall : {false, true}) {
        // Created far away and moved in afterwards, so the physics sees a contact begin at the
        // bounce part.
        auto& other = t.Ball({20, 0, 0});
        if (!isBall)
            other.Layer(0);
        other.transform().Position(bounceAt);
        // Three frames are about 0.05 s: enough for the contact to be reported, and short enough
        // that a 0.16 s punch is still running when the scale is read.
        t.Frames(3);
        EXPECT_EQ(p.bounce->transform().LocalScale() != p.bounce->InitialScale, isBall)
            << (isBall ? "a ball punches the part" : "anything else does not");
        // Removing the object and waiting longer than a punch lasts brings the part back to rest
        // for the next round.
        t.Scene().Destroy(other);
        t.Seconds(0.3f);
    }
}

// A Visibility zone over the platform, as a track places one where platforms must not hide things.
engine::GameObject& VisibilityZone(TrackTestWorld& t, engine::Vec3 at) {
    auto& zone = t.Scene().CreateGameObject("Visibility Zone");
    zone.Layer(LayerOf(eLayers::Visibility));
    zone.transform().Position(at);
    auto* box = zone.AddComponent<engine::BoxCollider>();
    box->Size({3, 3, 3});
    // As a trigger the zone reports contacts without blocking or pushing the platform.
    box->IsTrigger(true);
    return zone;
}

TEST(PlatformTest, AVisibilityContactDimsToPointTwoAndItsEndRestoresTheExactWakeAlphas) {
    // Three different alphas, so a restore that wrote one common value such as 1.0 to every
    // renderer would fail.
    const std::vector<float> wake = {1.0f, 0.6f, 0.35f};
    TrackTestWorld t(1, wake);
    PlatformParts& p = t.parts[0];
    t.set->AddPlatform(false); // a restore: ready at once
    t.Seconds(0.4f);
    auto& zone = VisibilityZone(t, TrackTestWorld::kSpawn);
    t.Frames(3); // the contact begins, then stays
    // Dimming switches colliders in the zone off; their contacts ending must not flicker it back.
    for (int frame = 0; frame < 10; ++frame) {
        t.Frames(1);
        for (engine::MeshRenderer* r : p.renderers)
            EXPECT_FLOAT_EQ(r->SharedMaterial()->BaseColor().a, 0.2f) << "frame " << frame;
    }
    EXPECT_FALSE(p.bounceSolid->Enabled()) << "dimmed platforms lose their bounce colliders";
    EXPECT_FALSE(p.boxes[0]->gameObject().ActiveSelf());
    EXPECT_TRUE(p.root->Enabled()) << "the platform itself stays solid";

    // Moving the zone away ends the contact while the zone itself goes on existing.
    zone.transform().Position({30, 30, 0});
    t.Frames(3);
    for (size_t i = 0; i < wake.size(); ++i)
        EXPECT_EQ(p.renderers[i]->SharedMaterial()->BaseColor().a, wake[i]) << i;
    EXPECT_TRUE(p.bounceSolid->Enabled());
    EXPECT_TRUE(p.boxes[1]->gameObject().ActiveSelf());
}

TEST(PlatformTest, ABoughtPlatformIgnoresVisibilityUntilTheFramingHasSettled) {
    TrackTestWorld t(1);
    PlatformParts& p = t.parts[0];
    t.set->AddPlatform(true);
    // The pop-up is over by now, so readiness is the only thing left that can hold the dimming
    // back.
    t.Seconds(0.4f);
    VisibilityZone(t, TrackTestWorld::kSpawn);
    t.Frames(3);
    EXPECT_FALSE(p.platform->m_IsReady);
    EXPECT_EQ(p.renderers[0]->SharedMaterial()->BaseColor().a, 1.0f) << "not ready: contact ignored";

    // Raised by hand in place of a real zoom-out. The zone has not moved since, so the platform
    // has to dim without the zone entering it anew.
    ZoomOutSystem::OnPlatformMovingEnded.Raise();
    t.Frames(2);
    EXPECT_TRUE(p.platform->m_IsReady);
    EXPECT_FLOAT_EQ(p.renderers[0]->SharedMaterial()->BaseColor().a, 0.2f);
}

TEST(PlatformTest, APurchaseRaisesTheSpawnEventAndListensOnceForTheZoomOut) {
    TrackTestWorld t(1);
    std::vector<Platform*> spawned;
    bt_test::Subscription<Platform*> heard(Platform::OnPlatformIsSpawned,
                                           [&](Platform* p) { spawned.push_back(p); });
    // Counts are compared with this starting value, because other objects in the world may listen
    // to the same event.
    const size_t before = ZoomOutSystem::OnPlatformMovingEnded.SubscriberCount();
    // SpawnPlatform is called twice on the same platform: the spawn event fires both times, but
    // the zoom-out listener is added once. A second subscription would show as before + 2.
    t.parts[0].platform->SpawnPlatform(true);
    t.parts[0].platform->SpawnPlatform(true);
    EXPECT_EQ(spawned, (std::vector<Platform*>{t.parts[0].platform, t.parts[0].platform}));
    EXPECT_EQ(ZoomOutSystem::OnPlatformMovingEnded.SubscriberCount(), before + 1);
    t.set->AddPlatform(false);
    EXPECT_EQ(spawned.size(), 2u) << "a restore raises nothing";
    t.Scene().Destroy(t.parts[0].platform->gameObject());
    // A frame runs after Destroy so that the platform is really gone before the listeners are
    // counted.
    t.Frames(1);
    EXPECT_EQ(ZoomOutSystem::OnPlatformMovingEnded.SubscriberCount(), before)
        << "a destroyed platform leaves";
}

// The screen point of a world point, as the pointer reports it.
void PointAt(TrackTestWorld& t, engine::Vec3 world) {
    // Only x and y go to the pointer. The depth is lost here, so the drag has to supply its own
    // when it turns the pointer back into a world point.
    const engine::Vec3 screen = t.camera->WorldToScreenPoint(world);
    t.input->PushPointerMove({screen.x, screen.y});
    // The move is only queued until a frame runs; a drag call before that would still see the old
    // pointer.
    t.Frames(1);
}

TEST(PlatformTest, ADragHeadsForThePointerAtARateProportionalToTheDistanceOnUnscaledTime) {
    TrackTestWorld t(1);
    PlatformParts& p = t.parts[0];
    t.set->AddPlatform(false);
    t.Seconds(0.4f);
    Platform& platform = *p.platform;
    const engine::Vec3 start = platform.transform().Position();
    // The camera is 10 in front of z = 0, and drags read the pointer at depth 5 (z = -5); the offset
    // keeps the platform on its own plane.
    const engine::Vec3 grab = start + engine::Vec3(0.5f, 0, -5);
    PointAt(t, grab);
    platform.Initialize(grab);
    // The platform was grabbed 0.5 to the right of its centre, hence -0.5 in x. The difference of
    // 5 in z between the grab point and the platform is not part of the offset.
    EXPECT_EQ(platform.m_Offset, engine::Vec3(-0.5f, 0, 0));

    t.World().Time().TimeScale(2); // a tap speed-up must not change the drag speed
    PointAt(t, grab + engine::Vec3(-2, 1, 0));
    platform.DragMove();
    EXPECT_TRUE(platform.IsbeingDragged);
    EXPECT_TRUE(platform.m_HighlightEffect->Enabled());
    // The drag works through the body's velocity, so the body has to leave the kinematic state
    // that the end of the pop-up put it in.
    EXPECT_FALSE(platform.m_Rigidbody->IsKinematic());
    EXPECT_FLOAT_EQ(platform.m_Rigidbody->Mass(), 20);
    // Pointer plus offset: in x the pointer is at start + 0.5 - 2, and the offset of -0.5 makes
    // that start - 2. The platform thus keeps the point where it was grabbed under the pointer.
    EXPECT_NEAR(glm::distance(platform.Destination, start + engine::Vec3(-2, 1, 0)), 0, 1e-3);

    t.Frames(1);
    // Measured after the frame, because the platform has already moved and the velocity is
    // computed from where it stands now.
    const engine::Vec3 d = platform.Destination - platform.transform().Position();
    // 0.02 s steps at time scale 2 are 0.01 s of real time each, and twice as many of them run per
    // real second: the distance covered per real second does not change with the speed-up.
    EXPECT_NEAR(t.World().Time().FixedUnscaledDeltaTime(), 0.01f, 1e-7);
    // Called directly, with no physics step after it, so the velocity read next is exactly what
    // this call wrote. The factor is 0.01 * 20 = 0.2, so a remaining distance of 2 gives a speed
    // of 0.4.
    platform.FixedUpdate();
    EXPECT_NEAR(glm::distance(platform.m_Rigidbody->Velocity(), d * (0.01f * 20)), 0, 1e-4);

    // 5e-6 lies under the 1e-5 limit, so the velocity must be exactly zero and not merely tiny.
    platform.Destination = platform.transform().Position() + engine::Vec3(5e-6f, 0, 0);
    platform.FixedUpdate();
    EXPECT_EQ(platform.m_Rigidbody->Velocity(), engine::Vec3(0)) << "within 1e-5 it stands still";
}

TEST(PlatformTest, TheSpeedUpDoesNotChangeHowFarADragGetsInARealSecond) {
    std::vector<float> covered;
    for (const float scale : {1.0f, 2.0f}) {
        TrackTestWorld t(1);
        Platform& platform = *t.parts[0].platform;
        t.set->AddPlatform(false);
        t.Seconds(0.4f);
        // Grabbed at its centre in x and y, so the offset is zero and the platform heads for the
        // pointer itself.
        platform.Initialize(platform.transform().Position() + engine::Vec3(0, 0, -5));
        PointAt(t, platform.transform().Position() + engine::Vec3(4, 0, -5));
        platform.DragMove();
        // Set only after the pop-up and the start of the drag, so both runs begin from the same
        // state and differ only in the speed-up.
        t.World().Time().TimeScale(scale);
        const float start = platform.transform().Position().x;
        t.Frames(60); // one second of real time on the virtual clock
        covered.push_back(platform.transform().Position().x - start);
    }
    // Rules out a pass in which neither run moves, since the next check would accept two zeros.
    EXPECT_GT(covered[0], 0.5f);
    // At scale 1 the velocity is 0.02 * 20 = 0.4 times the distance; at scale 2 it is 0.2 times,
    // applied over twice the game time. Both give the same travel per real second. The 2 percent
    // allow for the different number of steps, as the distance is measured anew in each.
    EXPECT_NEAR(covered[1], covered[0], 0.02f * covered[0]);
}

TEST(PlatformTest, ReleasingSavesThePositionAtOnceAndCompletingTheLevelForgetsIt) {
    TrackTestWorld t(1);
    Platform& platform = *t.parts[0].platform;
    t.set->AddPlatform(false);
    t.Seconds(0.4f);
    platform.Initialize(platform.transform().Position() + engine::Vec3(0, 0, -5));
    PointAt(t, platform.transform().Position() + engine::Vec3(3, 0, -5));
    platform.DragMove();
    t.Seconds(1.0f);
    platform.StoppedDragging();
    // Read before another frame runs, so it is the position at the moment of release, which the
    // save must match exactly.
    const engine::Vec3 released = platform.transform().Position();
    // The distance of 3 shrinks at about 0.4 of itself per second, so one second covers roughly a
    // unit; half a unit is a comfortable lower bound.
    EXPECT_GT(released.x, TrackTestWorld::kSpawn.x + 0.5f) << "the drag moved it";
    EXPECT_FALSE(platform.IsbeingDragged);
    EXPECT_TRUE(platform.m_Rigidbody->IsKinematic());
    // Undoes the mass of 20 that the drag sets, as the checks around it do for the kinematic state
    // and the highlight.
    EXPECT_FLOAT_EQ(platform.m_Rigidbody->Mass(), 1);
    EXPECT_FALSE(platform.m_HighlightEffect->Enabled());
    const auto saved = StorageManager::Instance().LoadPosition(0, platform.ID());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Position, released);

    GMB::OnLevelCompleted.Raise();
    // LoadPosition returns an empty result once the entry is gone, so the next start of this level
    // finds nothing to restore.
    EXPECT_FALSE(StorageManager::Instance().LoadPosition(0, platform.ID()));
}

// The pop-up runs as a body that its neighbours can push (here: a shove of 0.5 units a second for
// a tenth of a second). A restored platform still ends it where the save put it, so a restart shows
// the track as it was left; a bought one is saved where it stopped.
TEST(PlatformTest, APlatformEndsItsPopUpWhereTheSaveSaysItStands) {
    for (const bool bought : {false, true}) {
        SCOPED_TRACE(bought ? "bought" : "restored");
        TrackTestWorld t(1);
        Platform& platform = *t.parts[0].platform;
        const engine::Vec3 place = TrackTestWorld::kSpawn + engine::Vec3(1.2f, 0.5f, 0);
        if (!bought)
            StorageManager::Instance().SavePosition(0, platform.ID(), TransformData{place, {0, 0, 0}});
        t.set->AddPlatform(bought);
        const engine::Vec3 start = platform.transform().Position();
        EXPECT_NEAR(glm::distance(start, bought ? TrackTestWorld::kSpawn : place), 0, 1e-4);
        t.Seconds(0.05f);
        ASSERT_FALSE(platform.m_Rigidbody->IsKinematic()) << "the pop-up runs as a body";
        platform.m_Rigidbody->Velocity({0.5f, 0, 0});
        t.Seconds(0.1f);
        platform.m_Rigidbody->Velocity({0, 0, 0});
        t.Seconds(0.4f); // past the 0.25 s pop-up
        ASSERT_TRUE(platform.m_Rigidbody->IsKinematic());
        const engine::Vec3 at = platform.transform().Position();
        if (bought)
            EXPECT_GT(at.x, start.x + 0.02f) << "the shove moved it";
        else
            EXPECT_NEAR(glm::distance(at, place), 0, 1e-4) << "back on its saved place";
        const auto saved = StorageManager::Instance().LoadPosition(0, platform.ID());
        ASSERT_TRUE(saved);
        EXPECT_NEAR(glm::distance(saved->Position, at), 0, 1e-4) << "the save says where it stands";
    }
}

TEST(PlatformTest, ADraggedPlatformIsStoppedByAWallOrAnotherPlatformInsteadOfPassingThrough) {
    for (const bool byPlatform : {false, true}) {
        TrackTestWorld t(2);
        Platform& platform = *t.parts[0].platform;
        t.set->AddPlatform(false);
        const engine::Vec3 obstacleAt = TrackTestWorld::kSpawn + engine::Vec3(3, 0, 0);
        if (byPlatform) {
            t.set->AddPlatform(false); // also at the spawn point at first; put it in the way
            t.parts[1].platform->transform().Position(obstacleAt);
        } else {
            auto& wall = t.Scene().CreateGameObject("Wall");
            wall.transform().Position(obstacleAt);
            wall.AddComponent<engine::BoxCollider>()->Size({0.5f, 6, 4});
        }
        t.Seconds(0.4f);
        // While a drag runs every detector is a trigger; the root colliders still meet.
        t.set->MakeUntouchableAllPlatforms();
        platform.Initialize(platform.transform().Position() + engine::Vec3(0, 0, -5));
        // The pointer is 8 to the right, 5 beyond the middle of the obstacle, so the drag keeps
        // pressing against it and does not come to rest in front of it.
        PointAt(t, platform.transform().Position() + engine::Vec3(8, 0, -5));
        platform.DragMove();
        // Unhindered, the drag would cover about 7 of the 8 units in this time, far past the
        // obstacle at 3, so a missed collision would show clearly.
        t.Seconds(6.0f);
        // The dragged platform has a half width of 1, and the obstacle adds 1 for a platform or
        // 0.25 for the wall. With the spawn point at x = 0 the platform must stop between 0.70 and
        // 1.05 in front of a platform, and between 1.45 and 1.80 in front of the wall.
        const float reach = byPlatform ? 2.0f : 1.25f; // half widths of what meets
        const engine::Vec3 at = platform.transform().Position();
        EXPECT_LT(at.x, obstacleAt.x - reach + 0.05f) << byPlatform;
        EXPECT_GT(at.x, obstacleAt.x - reach - 0.3f) << byPlatform << ": it did move up to the obstacle";
        EXPECT_NEAR(at.z, 0, 1e-4);
        EXPECT_NEAR(glm::length(platform.transform().EulerAngles()), 0, 1e-2) << "no spin from the impact";
        if (byPlatform) {
            // The other platform has finished its pop-up and is kinematic, so the impact must not
            // shift it.
            EXPECT_NEAR(glm::distance(t.parts[1].platform->transform().Position(), obstacleAt), 0, 1e-4)
                << "the resting platform is not pushed";
        }
    }
}

TEST(PlatformTest, IdsHaveTheirFormAndAnExistingIdSurvivesEveryReferenceSetUp) {
    // The first number fills six digits and the second two: 427 and 71 give 000427 and 71, joined
    // to 00042771.
    EXPECT_EQ(Platform::NewId(Platform::eTypes::Common, 427, 71), "Platform_Common_00042771");
    EXPECT_EQ(Platform::NewId(Platform::eTypes::Common, 0, 65), "Platform_Common_00000065");
    EXPECT_EQ(Platform::NewId(Platform::eTypes::Common, 999, 89), "Platform_Common_00099989");
    TrackTestWorld t(2);
    Platform& first = *t.parts[0].platform;
    const std::string id = first.ID();
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test.
    EXPECT_EQ(id.rfind("Platform_Common_", 0), 0u) << id;
    EXPECT_NE(id, t.parts[1].platform->ID());
    // Repeated on purpose: the id must not be drawn anew, and the list sizes checked below show
    // that the references are rebuilt and not appended on each run.
    for (int i = 0; i < 3; ++i)
        first.SetRefs();
    EXPECT_EQ(first.ID(), id);
    EXPECT_EQ(first.MoneyTriggers.size(), 1u) << "only the trigger on layer 7";
    EXPECT_EQ(first.overleapBoxes.size(), 2u);
    EXPECT_EQ(first.m_PlatformBounceColliders[0].Get(), t.parts[0].bounceSolid);
}

} // namespace
