// The sounds of play on the silent back end, through the real start-up scene: the music loop from
// the first frame, one sound per event, and the earning tick spaced out and turning through its
// pitches so a stream of earnings neither piles up nor repeats one note.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudio.h"
#include "game/audio/GameSounds.h"
#include "game/balls/Ball.h"
#include "game/boot/GameStartup.h"
#include "game/core/GameManagerBase.h"
#include "game/economy/UpgradeBase.h"
#include "game/feedback/CollectableSenderBase.h"
#include "tests/game/core/CoreTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;
namespace fs = std::filesystem;

// A clip that fails to load is reported with its error but does not stop the test; the caller then
// gets a null pointer.
std::shared_ptr<const engine::AudioClip> Clip(const std::string& name) {
    std::string error;
    auto clip = engine::AudioClip::Load(fs::path(BT_SOURCE_DIR) / "content/audio" / (name + ".wav"), error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

struct GameSoundsTest : ::testing::Test {
    bt_test::CoreTestWorld env;
    engine::SilentAudio audio;
    GameSoundClips clips;

    // The silent back end must be in use before the scene is built and its first frame run, or the
    // music's start would not be recorded in `audio`.
    GameSoundsTest() {
        engine::Audio::Use(&audio);
        for (size_t i = 0; i < clips.ticks.size(); ++i)
            clips.ticks[i] = Clip("tick" + std::to_string(i));
        clips.hit = Clip("hit");
        clips.purchase = Clip("purchase");
        clips.merge = Clip("merge");
        clips.complete = Clip("complete");
        clips.reward = Clip("reward");
        clips.music = Clip("music");
        StartupContent content{nullptr, Clip("click")};
        // The scene gets a pointer to the fixture's own `clips`, not a copy made here.
        content.sounds = &clips;
        BuildStartupScene(*env.world, content);
        env.world->Frame();
    }
    ~GameSoundsTest() override {
        // `audio` and `clips` are declared after `env`, so they would be destroyed before it;
        // ending the world first means it never outlives either.
        env.world.reset();
        engine::Audio::Use(nullptr);
    }
    std::string Last() const { return audio.Starts().empty() ? "" : audio.Starts().back().clip; }
};

TEST_F(GameSoundsTest, TheMusicLoopsFromTheStartAndEachEventHasItsSound) {
    ASSERT_FALSE(audio.Starts().empty());
    EXPECT_EQ(audio.Starts().front().clip, "music");
    EXPECT_TRUE(audio.Starts().front().loop);

    // No frame runs between rows, so each sound has to start inside its Raise. The earning row
    // expects "tick0" because a fresh fixture has played no tick yet.
    const std::pair<std::function<void()>, const char*> rows[] = {
        {[] { Ball::OnBallMerged.Raise(); }, "merge"},
        {[] { UpgradeBase::OnPurchased.Raise(); }, "purchase"},
        {[] { GameManagerV1::GameManagerBase::OnLevelCompleted.Raise(); }, "complete"},
        {[] { Collectable::CollectableSenderBase::OnShareLanded.Raise(true); }, "reward"},
        {[] { Ball::OnBallCollided.Raise(); }, "hit"},
        {[] { Ball::OnBallEarn.Raise(5.0f); }, "tick0"},
    };
    for (const auto& [raise, clip] : rows) {
        const size_t before = audio.Count();
        raise();
        EXPECT_EQ(audio.Count(), before + 1) << clip;
        EXPECT_EQ(Last(), clip);
    }
}

TEST_F(GameSoundsTest, EarningsInQuickSuccessionTickOncePerGapOnChangingPitches) {
    const size_t before = audio.Count();
    std::set<std::string> pitches;
    // Ten earnings a frame for a second of frames.
    for (int frame = 0; frame < 60; ++frame) {
        for (int i = 0; i < 10; ++i)
            Ball::OnBallEarn.Raise(1.0f);
        // Only earnings are raised here, so the last start is a tick once the count has grown.
        // Frames without a new tick insert the same name again, which the set ignores.
        if (audio.Count() > before)
            pitches.insert(Last());
        env.world->Frame();
    }
    const size_t ticks = audio.Count() - before;
    EXPECT_GE(ticks, 10u);
    // The extra one is the tick that opens the second, before any gap has passed: with a gap of
    // 0.25 s, 600 earnings could give at most 4 + 1 = 5 ticks.
    EXPECT_LE(ticks, static_cast<size_t>(1.0f / GameSounds::k_TickGap) + 1);
    EXPECT_EQ(pitches.size(), 4u) << "every pitch in turn";
}

} // namespace
