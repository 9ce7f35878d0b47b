// Sound clips: the shipped ones load, and a broken file is an error that names it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

const std::filesystem::path kAudio = std::filesystem::path(BT_SOURCE_DIR) / "content/audio";

TEST(AudioClipTest, TheShippedSoundsLoadAndAreShort) {
    for (const char* name : {"click", "coin", "pop"}) {
        // Declared inside the loop, so a message printed on failure belongs to this clip alone.
        std::string error;
        const auto clip = engine::AudioClip::Load(kAudio / (std::string(name) + ".wav"), error);
        // An ASSERT, not an EXPECT: the lines below dereference the clip and must not run without
        // one.
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->SampleRate(), 22050);
        EXPECT_GT(clip->Length(), 0.01);
        EXPECT_LT(clip->Length(), 0.5);
    }
}

TEST(AudioClipTest, ABrokenFileIsAnErrorNamingTheFile) {
    std::string error;
    EXPECT_FALSE(engine::AudioClip::Load(kAudio / "none.wav", error));
    EXPECT_NE(error.find("none.wav"), std::string::npos) << error;

    // Filled from a good clip, so that the cut-short row is the start of a real file.
    std::vector<unsigned char> bytes;
    {
        std::string readError;
        auto click = engine::AudioClip::Load(kAudio / "click.wav", readError);
        ASSERT_TRUE(click);
        bytes = click->Bytes();
    }
    // The first row needs click.wav to hold at least 60 bytes, or the iterator would run past the
    // end. The second is 64 bytes long, more than the cut one, so its content is at fault and not
    // its length.
    const std::vector<std::pair<const char*, std::vector<unsigned char>>> rows = {
        {"cut short", {bytes.begin(), bytes.begin() + 60}},
        {"not RIFF", std::vector<unsigned char>(64, 'x')},
        {"empty", {}},
    };
    for (const auto& [what, data] : rows) {
        EXPECT_FALSE(engine::AudioClip::FromBytes(data, "click", error)) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
}

} // namespace
