// Dragging platforms on the shipped track 1 with the pointer, through the same input path the
// autoplayer uses (the engine's input queue, the HUD's press surface, the player component): the
// platform follows the finger within a tenth of a second, and a press on any platform of a heap
// grabs that one and moves it, whatever overlaps it.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "game/input/Player.h"
#include "game/track/Platform.h"
#include "tests/game/input/ShippedPlayWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using engine::Vec3;

constexpr int kFps = bt_test::ShippedPlayWorld::kFps;

struct ShippedDragTest : ::testing::Test, bt_test::ShippedPlayWorld {
    void SetUp() override { ASSERT_TRUE(track.Loaded()) << track.Faults(); }
};

float PlaneDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST_F(ShippedDragTest, ADraggedPlatformIsUnderTheFingerATenthOfASecondAfterItStops) {
    Boot(1);
    Platform& platform = Nth(0);
    const Vec3 start = At(platform);
    const Vec3 grabbedAt = start + Vec3(0.4f, 0.05f, 0);
    Press(grabbedAt);
    ASSERT_EQ(Player::Instance().GrabbedPlatform(), &platform);
    const Vec3 offset = start - World(Screen(grabbedAt));

    // Across and down the track in one second, as a finger would.
    const Vec3 to = grabbedAt + Vec3(2.0f, -5.0f, 0);
    MoveTo(grabbedAt, to, 1.0);
    const Vec3 wanted = World(input->PointerPosition()) + offset;
    Frames(kFps / 10);
    EXPECT_LT(PlaneDistance(At(platform), wanted), 0.05f)
        << "at (" << At(platform).x << ", " << At(platform).y << "), the finger at (" << wanted.x << ", "
        << wanted.y << ")";

    // Held still, it stays put: no creeping on, no swinging about.
    Frames(2 * kFps);
    EXPECT_LT(PlaneDistance(At(platform), wanted), 0.01f);
    Release();
    EXPECT_LT(PlaneDistance(At(platform), wanted), 0.01f) << "let go where it stood";
}

// A restart of the game (a new world on the same save) puts each dragged platform back where it
// was let go, after its pop-up and the framing, to a fraction of a pixel.
TEST_F(ShippedDragTest, ARestartPutsEveryDraggedPlatformBackWhereItWasLetGo) {
    Boot(2);
    std::vector<std::pair<std::string, Vec3>> letGo;
    for (size_t i = 0; i < 2; ++i) {
        Platform& platform = Nth(i);
        const Vec3 start = At(platform);
        Press(start);
        ASSERT_EQ(Player::Instance().GrabbedPlatform(), &platform);
        MoveTo(start, start + Vec3(i == 0 ? -1.3f : 1.1f, -2.0f - static_cast<float>(i), 0), 0.5);
        Frames(kFps / 2);
        Release();
        Frames(kFps);
        letGo.emplace_back(platform.ID(), At(platform));
    }
    Boot();
    Frames(2 * kFps);
    for (const auto& [id, at] : letGo) {
        SCOPED_TRACE(id);
        const Platform* found = nullptr;
        for (size_t i = 0; i < 2; ++i)
            if (Nth(i).ID() == id)
                found = &Nth(i);
        ASSERT_NE(found, nullptr);
        EXPECT_LT(PlaneDistance(At(*found), at), 0.005f) << "at (" << At(*found).x << ", " << At(*found).y
                                                         << "), let go at (" << at.x << ", " << at.y << ")";
    }
}

// Two platforms left one exactly over the other (a new one appears apart, but a player may stack
// them).
TEST_F(ShippedDragTest, BothPlatformsOfAStackedPairCanBeDraggedAway) {
    Boot(2);
    const Vec3 spawn = At(Nth(0));
    ASSERT_NE(At(Nth(1)), spawn) << "a new platform appears off the one already out";
    Nth(1).transform().Position(spawn);
    track.world->GetSystem<engine::PhysicsWorld>()->SyncTransforms();
    Frames(1);
    std::vector<const Platform*> moved;
    for (int drag = 0; drag < 2; ++drag) {
        Press(spawn);
        Platform* grabbed = Player::Instance().GrabbedPlatform();
        ASSERT_NE(grabbed, nullptr) << "drag " << drag;
        const Vec3 to = spawn + Vec3(drag == 0 ? 1.5f : 0.5f, -2.5f - 2.0f * drag, 0);
        MoveTo(spawn, to, 0.5);
        Frames(kFps / 10);
        Release();
        EXPECT_LT(PlaneDistance(At(*grabbed), to), 0.05f) << "drag " << drag;
        moved.push_back(grabbed);
    }
    EXPECT_NE(moved[0], moved[1]) << "the second press finds the one left behind";
}

// The whole of track 1 piled up around the spawn point, each platform a little off the last, so
// that each shows a part of its body that no other covers; ray-cast boxes and money triggers of
// the neighbours lie over every one of those parts.
TEST_F(ShippedDragTest, APressOnAnyPlatformOfAHeapGrabsThatPlatformAndMovesIt) {
    Boot(8);
    const size_t count = Set().PlatformList.size();
    ASSERT_EQ(Set().ActivePlatformCount(), static_cast<int>(count));
    const Vec3 spawn = At(Nth(0));
    for (size_t i = 0; i < count; ++i)
        Nth(i).transform().Position(spawn + Vec3(0.3f * static_cast<float>(i % 3), -0.32f * i, 0));
    track.world->GetSystem<engine::PhysicsWorld>()->SyncTransforms();
    Frames(1);

    for (size_t i = 0; i < count; ++i) {
        Platform& wanted = Nth(i);
        // A point on its body that no other body covers.
        std::optional<Vec3> free;
        for (float along = -1.1f; along <= 1.1f && !free; along += 0.1f) {
            const Vec3 point = wanted.transform().TransformPoint({along, 0, 0});
            bool covered = false;
            for (size_t j = 0; j < count; ++j)
                covered = covered || (j != i && Nth(j).DistanceOutsideBody(point) < 0.05f);
            if (!covered && wanted.DistanceOutsideBody(point) == 0)
                free = point;
        }
        ASSERT_TRUE(free) << "platform " << i << " shows no part of its own";
        const Vec3 before = At(wanted);
        Press(*free);
        EXPECT_EQ(Player::Instance().GrabbedPlatform(), &wanted) << "platform " << i;
        MoveTo(*free, *free + Vec3(0, -0.8f, 0), 0.25);
        Frames(kFps / 10);
        Release();
        EXPECT_LT(PlaneDistance(At(wanted), before + Vec3(0, -0.8f, 0)), 0.05f) << "platform " << i;
        // Back into the heap for the next press.
        wanted.transform().Position(before);
        track.world->GetSystem<engine::PhysicsWorld>()->SyncTransforms();
        Frames(1);
    }
}

} // namespace
