#pragma once
// The shipped game (content folder configuration, templates and levels) with the input system and
// the UI on top, on a 540 x 960 screen: presses, moves, releases and Ctrl + wheel pinches are queued
// on the engine's input queue and reach the game through the HUD's press surface, like a finger's.
// The save is a fresh in-memory store.
#include <cstdlib>
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/UISystem.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/storage/PlayerProgress.h"
#include "game/track/Platform.h"
#include "game/track/PlatformParent.h"
#include "tests/game/boot/TrackWorld.h"

namespace bt_test {

using CorvaneSDKSlim::Platform;
using CorvaneSDKSlim::PlatformParent;
using engine::Vec3;

struct ShippedPlayWorld {
    static constexpr int kFps = 60;

    bt_test::TrackWorld track;
    engine::InputSystem* input = nullptr;

    // Boots the shipped game on a save holding `platforms` platforms with no saved places: they all
    // stand at the spawn point.
    void Boot(int platforms = 0) {
        if (platforms > 0)
            engine::Prefs::SetInt(CorvaneSDKSlim::PlayerProgress::k_PlatformCountData, platforms);
        CorvaneSDKSlim::StartupContent startup;
        startup.levels = track.content.levels ? &*track.content.levels : nullptr;
        CorvaneSDKSlim::GameWorldOptions options;
        options.screen = {{540, 960}};
        track.world.reset(); // the old world goes before the new one wakes
        track.world = CorvaneSDKSlim::BuildGameWorld(startup, options);
        input = track.world->GetSystem<engine::InputSystem>();
        input->SetReportedDpi(160);
        track.world->Frame();
        engine::Camera::Main(*track.world)->ScreenSize(540, 960);
        Frames(kFps); // the pop-ups and the framing
    }
    void Frames(int n) { track.world->Frames(n); }
    engine::Camera& Camera() { return *engine::Camera::Main(*track.world); }
    engine::Vec2 Screen(Vec3 world) {
        const Vec3 s = Camera().WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The pointer's point on the track plane.
    Vec3 World(engine::Vec2 screen) { return Camera().ScreenToWorldPoint({screen.x, screen.y, 17}); }
    PlatformParent& Set() {
        return *CorvaneSDKSlim::LevelManager::Instance().CurrentLevel->LevelPlatformParent();
    }
    Platform& Nth(size_t i) { return *Set().PlatformList[i].Get(); }
    Vec3 At(const Platform& p) { return p.transform().Position(); }

    void Press(Vec3 world) {
        input->PushPointerButton(true, Screen(world));
        Frames(1);
    }
    // Moves the held pointer in a straight line over `seconds`, one step a frame.
    void MoveTo(Vec3 from, Vec3 to, double seconds) {
        const int frames = static_cast<int>(seconds * kFps);
        for (int i = 1; i <= frames; ++i) {
            input->PushPointerMove(Screen(from + (to - from) * (static_cast<float>(i) / frames)));
            Frames(1);
        }
    }
    // A Ctrl + wheel pinch of `notches` (spreading when positive), one notch a frame, then let go.
    void Pinch(int notches) {
        input->PushPinchModifier(true);
        const int step = notches > 0 ? 1 : -1;
        for (int i = 0; i <= std::abs(notches); ++i) { // the first notch puts the fingers down
            input->PushWheel(static_cast<float>(step));
            Frames(1);
        }
        input->PushPinchModifier(false);
        Frames(2);
    }
    void Release() {
        input->PushPointerButton(false, input->PointerPosition());
        Frames(1);
    }
};

} // namespace bt_test
