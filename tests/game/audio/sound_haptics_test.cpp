// The sound manager's mute switches and plays on the silent back end, and the haptic manager's two
// gates, through the real start-up scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudio.h"
#include "engine/device/Haptics.h"
#include "engine/prefs/PrefsStore.h"
#include "game/audio/HapticManager.h"
#include "game/audio/SoundManager.h"
#include "game/boot/GameStartup.h"
#include "game/boot/Managers.h"
#include "game/core/LevelManager.h"
#include "game/storage/StorageManager.h"
#include "tests/game/core/CoreTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;
namespace fs = std::filesystem;

const fs::path kAudio = fs::path(BT_SOURCE_DIR) / "content/audio";

// A clip that does not load marks the test as failed but does not stop it; the caller then gets an
// empty pointer.
std::shared_ptr<const engine::AudioClip> Clip(const char* name) {
    std::string error;
    auto clip = engine::AudioClip::Load(kAudio / (std::string(name) + ".wav"), error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

struct SoundAndHapticsTest : ::testing::Test {
    bt_test::CoreTestWorld env;
    engine::SilentAudio audio;
    engine::HapticsRecorder haptics;

    SoundAndHapticsTest() {
        engine::Audio::Use(&audio);
        engine::Haptics::Use(&haptics);
    }
    ~SoundAndHapticsTest() override {
        // The back ends are members installed by address. This body runs before the members are
        // destroyed, so the engine is not left pointing at them.
        engine::Audio::Use(nullptr);
        engine::Haptics::Use(nullptr);
    }
    // A run of the game: a new world on the installed store, its start-up scene and first frame.
    SoundManager& Run() {
        env.world.reset(); // one world at a time: the old one is gone before the new one is current
        env.world = std::make_unique<engine::World>();
        BuildStartupScene(*env.world, {nullptr, Clip("click")});
        env.world->Frame();
        // The manager belongs to the world just built, so the reference ends with the next Run or
        // reset.
        return SoundManager::Instance();
    }
    // Looked up at each call, so it gives the storage of the current world.
    static StorageManager& Storage() { return *Managers::Instance().Storage; }
};

TEST_F(SoundAndHapticsTest, WithVibrationOffNoHapticIsPlayedAndTurningItOnAppliesToTheNextRequest) {
    Run();
    HapticManager& manager = *Managers::Instance().HapticManager;
    Storage().IsVibrationOn(false);
    manager.Haptic(eHapticTypes::LightImpact, false, true);
    manager.Haptic(eHapticTypes::Selection);
    // A completed level asks for a haptic of its own, and that request has to pass the same switch
    // as the direct calls above.
    LevelManager::Instance().LevelComplete();
    EXPECT_EQ(haptics.Count(), 0u) << "not the success haptic of a completed level either";

    Storage().IsVibrationOn(true);
    manager.Haptic(eHapticTypes::LightImpact, false, true);
    // Stops the test here if nothing was recorded, since back() on an empty list is undefined.
    ASSERT_EQ(haptics.Count(), 1u);
    EXPECT_EQ(haptics.Requests().back(),
              (engine::HapticRequest{engine::HapticKind::LightImpact, false, true}));

    // Vibration is still on at this point, so only the master switch can be what holds the next
    // request back.
    Managers::Instance().IsHapticEnabled = false;
    manager.Haptic(eHapticTypes::HeavyImpact, false, true);
    EXPECT_EQ(haptics.Count(), 1u) << "the master switch gates every request";
}

TEST_F(SoundAndHapticsTest, TheShortFormPlaysRigidAndAboveAsSuccess) {
    Run();
    HapticManager& manager = *Managers::Instance().HapticManager;
    // In the short form Selection and HeavyImpact keep their kind, while RigidImpact, SoftImpact
    // and even None come out as Success: None does not mean silence here.
    const std::pair<eHapticTypes, engine::HapticKind> rows[] = {
        {eHapticTypes::Selection, engine::HapticKind::Selection},
        {eHapticTypes::HeavyImpact, engine::HapticKind::HeavyImpact},
        {eHapticTypes::RigidImpact, engine::HapticKind::Success},
        {eHapticTypes::SoftImpact, engine::HapticKind::Success},
        {eHapticTypes::None, engine::HapticKind::Success},
    };
    for (const auto& [asked, played] : rows) {
        manager.Haptic(asked);
        EXPECT_EQ(haptics.Requests().back(), (engine::HapticRequest{played, false, true}))
            << static_cast<int>(asked);
    }
}

TEST_F(SoundAndHapticsTest, WithoutTheRegistryNoHapticIsPlayed) {
    // The start-up scene is not built in this test, so there is no registry to ask and the request
    // has to end without a haptic.
    auto& object = env.Scene().CreateGameObject("Haptics");
    object.AddComponent<HapticManager>()->Haptic(eHapticTypes::Success, false, true);
    EXPECT_EQ(haptics.Count(), 0u);
}

TEST_F(SoundAndHapticsTest, MutingEffectsMutesBothEffectSourcesAndSurvivesARestartOnTheSameFile) {
    // The process id keeps test processes that run side by side apart. The folder is cleared first
    // in case an earlier process with the same id left one behind.
    const fs::path dir = fs::temp_directory_path() / ("bt-sound-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    for (int run = 0; run < 2; ++run) {
        // The store is opened anew in each run and closed at the end of the loop body, so the
        // second run can know of the mute only from the file.
        auto opened = engine::PrefsStore::Open(dir);
        ASSERT_TRUE(opened.store) << opened.error;
        // Installed before the start-up scene is built, since the second run must come up muted
        // without a call to SetSFXMute.
        engine::Prefs::Use(opened.store.get());
        SoundManager& sound = Run();
        if (run == 0) {
            EXPECT_FALSE(sound.SFXGameAudioSource->Mute());
            sound.SetSFXMute(true);
        }
        EXPECT_TRUE(sound.SFXGameAudioSource->Mute()) << "run " << run;
        EXPECT_TRUE(sound.SFXUIAudioSource->Mute()) << "run " << run;
        EXPECT_FALSE(sound.MusicSource->Mute()) << "the music has its own switch";
        EXPECT_TRUE(sound.IsSFXMuted());
        // The order matters: the world goes while its store is still installed, then the fixture's
        // prefs take over again, and only then is the opened store destroyed.
        env.world.reset();
        engine::Prefs::Use(env.prefs.get());
    }
    fs::remove_all(dir);
}

TEST_F(SoundAndHapticsTest, PlaySFXWithAVolumeOfZeroPlaysNothing) {
    SoundManager& sound = Run();
    const auto coin = Clip("coin");
    // Zero and negative volumes are turned away before any voice starts, so not even a silent
    // start is recorded.
    sound.PlaySFX(coin, 0);
    sound.PlaySFX(coin, -1);
    EXPECT_EQ(audio.Count(), 0u);

    sound.SFXGameAudioSource->Volume(0.5f);
    sound.PlaySFX(coin, 0.5f);
    ASSERT_EQ(audio.Count(), 1u);
    EXPECT_EQ(audio.Starts().back().clip, "coin");
    // The gain is the volume of the source times the volume of the call: 0.5 x 0.5 = 0.25.
    EXPECT_FLOAT_EQ(audio.Starts().back().gain, 0.25f);

    // Muting works differently from a volume of zero: the sound is still started and recorded,
    // with a gain of 0.
    sound.SetSFXMute(true);
    sound.PlaySFX(coin, 1);
    EXPECT_FLOAT_EQ(audio.Starts().back().gain, 0) << "a muted source plays silently";
    sound.PlayUIClickSound();
    EXPECT_EQ(audio.Starts().back().clip, "click");
}

TEST_F(SoundAndHapticsTest, MusicLoopsAndItsSwitchSilencesItWhilePlaying) {
    SoundManager& sound = Run();
    sound.PlayMusic(Clip("pop"));
    ASSERT_TRUE(sound.MusicSource->IsPlaying());
    // Remembered so that the checks below look at this same voice. The switch changes the gain of
    // a voice that is already playing and does not start a new one.
    const int voice = audio.Starts().back().voice;
    EXPECT_TRUE(audio.Starts().back().loop);
    sound.ToggleMusicMute();
    EXPECT_TRUE(sound.IsMusicMuted());
    EXPECT_FLOAT_EQ(audio.GainOf(voice), 0);
    sound.ToggleMusicMute();
    EXPECT_FLOAT_EQ(audio.GainOf(voice), 1);
    // Unlike the mute switch, which leaves the voice running at gain 0, turning the object off
    // ends it.
    sound.MusicSource->gameObject().SetActive(false);
    EXPECT_FALSE(audio.IsPlaying(voice)) << "a disabled source stops";
}

} // namespace
