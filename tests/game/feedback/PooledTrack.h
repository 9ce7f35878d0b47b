#pragma once
// The shipped track booted as the app boots it, with the pools and the HUD: earn messages and
// flying icons come from the shipped templates and land on the shipped coin counter.
#include "game/boot/GameStartup.h"
#include "game/boot/GameWorld.h"
#include "tests/game/boot/TrackWorld.h"

namespace bt_test {

inline void BootWithPools(TrackWorld& track) {
    CorvaneSDKSlim::StartupContent startup;
    startup.levels = track.content.levels ? &*track.content.levels : nullptr;
    startup.pools = track.content.pools ? &*track.content.pools : nullptr;
    startup.hud = track.content.hud ? &*track.content.hud : nullptr;
    track.world.reset();
    track.world = CorvaneSDKSlim::BuildGameWorld(startup, {});
    track.world->Frame();
}

} // namespace bt_test
