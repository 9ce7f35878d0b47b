// A fresh save on track 1 as it ships: the one free ball climbs the tunnel, drops and earns the
// first coin within three seconds of the first frame, so a new player sees money come in at once.
#include <gtest/gtest.h>

#include "game/storage/StorageManager.h"
#include "tests/game/boot/TrackWorld.h"

namespace {

using namespace CorvaneSDKSlim;

TEST(FirstSeconds, AFreshSaveEarnsItsFirstCoinWithinThreeSeconds) {
    bt_test::TrackWorld track;
    ASSERT_TRUE(track.Loaded()) << track.Faults();
    track.Boot(); // the first frame: the level loads and starts
    const int start = StorageManager::Instance().CoinsAmount();
    const int fps = static_cast<int>(track.world->Time().TargetFrameRate());
    int frame = 1;
    while (frame < 10 * fps && StorageManager::Instance().CoinsAmount() == start) {
        track.world->Frame();
        ++frame;
    }
    EXPECT_GT(StorageManager::Instance().CoinsAmount(), start) << "nothing earned in 10 s";
    EXPECT_LE(frame, 3 * fps) << "the first coin came after " << static_cast<double>(frame) / fps << " s";
}

} // namespace
