// The video player in a world: frames follow the clock across the loop and reach the RawImage;
// a broken source is logged with its name and shows nothing; playing allocates nothing per frame
// on the main thread.
#include <sstream>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "tests/engine/video/VideoTestFiles.h"
#include "tests/support/AllocCounter.h"

namespace {

// Members are built in this order, so the image is already on the object when the player is added
// beside it.
struct PlayerWorld {
    engine::World world; // virtual clock, 60 frames a second
    engine::GameObject& object = world.GetScene().CreateGameObject("Video");
    engine::RawImage* image = object.AddComponent<engine::RawImage>();
    engine::VideoPlayer* player = object.AddComponent<engine::VideoPlayer>();
};

TEST(VideoPlayerTest, ShowsTheFrameDueOnTheClockAndLoops) {
    PlayerWorld w;
    w.player->Source(bt_test::CreativeBytes(), "video/CrossPromo.mp4");
    ASSERT_EQ(w.image->Texture(), w.player->Texture()) << "the player feeds the image beside it";
    w.player->Play();
    std::uint64_t last = 0;
    // Three hundred updates at 60 a second make 5 s, and the clip lasts 120 / 30 = 4 s, so the run
    // crosses the loop once.
    for (int frame = 0; frame < 5 * 60; ++frame) {
        w.world.Frame();
        // Played from the clock's zero, where Play was called.
        const double played = w.world.Time().UnscaledTimeAsDouble();
        // Number 0 means no picture yet, so the first one has to be there after the first update
        // that follows Play.
        ASSERT_GT(w.player->FrameNumber(), 0u) << frame;
        // Equal numbers are allowed because the world runs at twice the clip's rate, which leaves
        // a picture up for about two updates.
        EXPECT_GE(w.player->FrameNumber(), last);
        // The newest frame due: never one ahead of the clock, never more than a frame behind.
        EXPECT_LE(w.player->FrameSeconds(), played + 1e-6) << frame;
        // With 1.0 s played, the picture's time must lie between about 0.9667 and 1.0. Past the
        // loop it keeps growing with the clock instead of starting again at 0.
        EXPECT_GT(w.player->FrameSeconds(), played - bt_test::kCreativeFrameSeconds - 1e-6) << frame;
        last = w.player->FrameNumber();
    }
    EXPECT_GT(last, std::uint64_t{bt_test::kCreativeFrames}) << "five seconds of a four second clip";
    const engine::TextureImage& texture = *w.player->Texture();
    EXPECT_EQ(texture.Width(), bt_test::kCreativeWidth);
    EXPECT_EQ(texture.Height(), bt_test::kCreativeHeight);
    EXPECT_FALSE(texture.Empty());
}

TEST(VideoPlayerTest, TheGameTimeScaleDoesNotSpeedTheVideoUp) {
    PlayerWorld w;
    w.world.Time().TimeScale(3);
    w.player->Source(bt_test::CreativeBytes(), "video/CrossPromo.mp4");
    w.player->Play();
    // 61 updates are about 1.017 s of unscaled time. A player on the scaled clock would stand near
    // 3.05 s, far outside the tolerance of one picture.
    w.world.Frames(61);
    EXPECT_NEAR(w.player->FrameSeconds(), 1.0, bt_test::kCreativeFrameSeconds + 1e-6);
}

TEST(VideoPlayerTest, PlayingAllocatesNothingPerFrameOnTheMainThread) {
    PlayerWorld w;
    w.player->Source(bt_test::CreativeBytes(), "video/CrossPromo.mp4");
    w.player->Play();
    w.world.Frames(30); // warm-up: the ring is made, the world's lists reach their size
    const std::uint64_t before = w.player->FrameNumber();
    // The count belongs to the calling thread, so allocations made on other threads do not enter
    // the difference.
    const auto allocations = bt::test::AllocationCountOnThisThread();
    w.world.Frames(300); // across the loop at 4 s
    EXPECT_EQ(bt::test::AllocationCountOnThisThread() - allocations, 0u);
    // Five seconds bring about 150 new pictures; without this check a stalled player would pass
    // the allocation test too.
    EXPECT_GT(w.player->FrameNumber(), before + 100);
}

TEST(VideoPlayerTest, WhereNothingDrawsTheWorldNothingIsDecoded) {
    PlayerWorld w;
    w.world.AddSystem<engine::VideoDrawing>(false);
    w.player->Source(bt_test::CreativeBytes(), "video/CrossPromo.mp4");
    w.player->Prepare();
    EXPECT_TRUE(w.player->IsPrepared()) << "the game's flow goes on as where it is drawn";
    w.player->Play();
    w.world.Frames(3 * 60);
    EXPECT_EQ(w.player->FrameNumber(), 0u);
    EXPECT_TRUE(w.image->Texture()->Empty());
    EXPECT_TRUE(w.player->IsPlaying());
    EXPECT_FALSE(w.player->IsFailed());
    w.player->Stop();
    // A missing source must still fail with drawing switched off, although a present one counts as
    // prepared without being decoded.
    w.player->Source(nullptr, "none");
    w.player->Play();
    EXPECT_TRUE(w.player->IsFailed()) << "no bytes fail as before";
}

TEST(VideoPlayerTest, AnImageThatOutlivesItsPlayerShowsNothing) {
    PlayerWorld w;
    w.player->Source(bt_test::CreativeBytes(), "video/CrossPromo.mp4");
    w.player->Play();
    w.world.Frames(3);
    ASSERT_FALSE(w.image->Texture()->Empty());
    // This destroys the player component and leaves its object and the image alive. The image's
    // texture is still dereferenced below, so it has to stay a valid, empty one.
    w.world.GetScene().Destroy(*w.player);
    w.world.Frame();
    EXPECT_TRUE(w.image->Texture()->Empty()) << "its frames went with the player";
}

class VideoPlayerFailTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_sink = std::make_shared<spdlog::sinks::ostream_sink_st>(m_lines);
        // Each captured line starts with its level, which lets the test look for "error" in front
        // of the message.
        m_sink->set_pattern("%l %v");
        engine::log::AddSink(m_sink);
    }
    // The sink writes into m_lines, a member of this fixture, so it must leave the log before the
    // fixture is destroyed.
    void TearDown() override { engine::log::RemoveSink(m_sink); }
    std::ostringstream m_lines;
    std::shared_ptr<spdlog::sinks::ostream_sink_st> m_sink;
};

TEST_F(VideoPlayerFailTest, ABrokenSourceIsLoggedWithItsNameAndShowsNothing) {
    const std::pair<const char*, engine::VideoBytes> cases[] = {
        {"https://ads.example/cut.txt", bt_test::Truncated(0.6)},
        {"https://ads.example/noise.txt", std::make_shared<std::vector<std::uint8_t>>(2000, 0x11)},
    };
    for (const auto& [name, bytes] : cases) {
        PlayerWorld w;
        // Clears the text of the previous case, so that the search and the comparison below see
        // this case's lines alone.
        m_lines.str("");
        w.player->Source(bytes, name);
        w.player->Play();
        w.world.Frames(10);
        EXPECT_TRUE(w.player->IsFailed()) << name;
        EXPECT_FALSE(w.player->IsPlaying()) << name;
        EXPECT_TRUE(w.player->Texture()->Empty()) << name;
        EXPECT_NE(m_lines.str().find(std::string("error video '") + name + "'"), std::string::npos)
            << m_lines.str();
        // Logged once, not every frame.
        const std::string once = m_lines.str();
        w.world.Frames(10);
        EXPECT_EQ(m_lines.str(), once) << name;
    }
}

} // namespace
