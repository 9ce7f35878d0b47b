// The decoder and its worker-thread ring: frames of the creative's size with rising timestamps,
// looping; broken data fails with a message instead of frames.
#include <gtest/gtest.h>

#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoStream.h"
#include "tests/engine/video/VideoTestFiles.h"

namespace {

using namespace std::chrono_literals;

TEST(VideoDecoderTest, TheCreativeDecodesToFramesOfItsSizeWithRisingTimesAndLoops) {
    engine::VideoDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.Open(bt_test::CreativeBytes(), error)) << error;
    ASSERT_EQ(decoder.Width(), bt_test::kCreativeWidth);
    ASSERT_EQ(decoder.Height(), bt_test::kCreativeHeight);
    // Four bytes a pixel make 270 x 480 x 4 = 518400 bytes. Next is given only a pointer, so a
    // buffer passed to it must be at least this large.
    ASSERT_EQ(decoder.FrameBytes(), size_t{bt_test::kCreativeWidth} * bt_test::kCreativeHeight * 4);

    std::vector<std::uint8_t> first(decoder.FrameBytes()), frame(decoder.FrameBytes());
    // Starting at -1 makes sure that the 0 expected below was written by Next.
    double seconds = -1;
    ASSERT_TRUE(decoder.Next(first.data(), seconds, error)) << error;
    EXPECT_DOUBLE_EQ(seconds, 0);
    EXPECT_EQ(first[3], 255) << "RGBA frames are opaque";
    double last = seconds;
    // Frame 0 has been read already, so this loop takes the remaining 119. The last is due at
    // 119/30 s, and the loop count must still be 0.
    for (int i = 1; i < bt_test::kCreativeFrames; ++i) {
        ASSERT_TRUE(decoder.Next(frame.data(), seconds, error)) << "frame " << i << ": " << error;
        EXPECT_GT(seconds, last) << "frame " << i;
        EXPECT_NEAR(seconds, i * bt_test::kCreativeFrameSeconds, 1e-3) << "frame " << i;
        last = seconds;
    }
    EXPECT_NE(frame, first) << "the clip moves";
    EXPECT_EQ(decoder.Loops(), 0);

    // The next frame is the first again, timed one clip length later.
    ASSERT_TRUE(decoder.Next(frame.data(), seconds, error)) << error;
    EXPECT_EQ(decoder.Loops(), 1);
    // Time does not go back to 0 at the loop: 120 frames at 1/30 s put this one at 4 s, although
    // its pixels equal those of the first frame.
    EXPECT_NEAR(seconds, bt_test::kCreativeFrames * bt_test::kCreativeFrameSeconds, 1e-3);
    EXPECT_EQ(frame, first);
}

TEST(VideoDecoderTest, BrokenDataFailsWithAMessage) {
    const std::vector<std::uint8_t> garbage(4096, 0x5a);
    const std::pair<const char*, engine::VideoBytes> cases[] = {
        {"no bytes", std::make_shared<std::vector<std::uint8_t>>()},
        {"no container", std::make_shared<std::vector<std::uint8_t>>(garbage)},
        {"the header only", bt_test::Truncated(0.01)},
        {"cut at a third", bt_test::Truncated(1.0 / 3)},
        {"cut just before the end", bt_test::Truncated(0.99)},
    };
    for (const auto& [what, bytes] : cases) {
        engine::VideoDecoder decoder;
        std::string error;
        // The size comes from the constants because the decoder may not have opened and so cannot
        // be asked for it.
        std::vector<std::uint8_t> frame(size_t{bt_test::kCreativeWidth} * bt_test::kCreativeHeight * 4);
        // Damage may show at once in Open or only later in Next, and either counts as the failure.
        // The error text must be filled in both ways.
        bool failed = !decoder.Open(bytes, error);
        // A fault found only while decoding must show within one pass.
        double seconds = 0;
        // This allows 121 calls, one more than the clip has frames, so a fault met only at the end
        // of the data is still reached.
        for (int i = 0; !failed && i <= bt_test::kCreativeFrames; ++i)
            failed = !decoder.Next(frame.data(), seconds, error);
        EXPECT_TRUE(failed) << what;
        EXPECT_FALSE(error.empty()) << what;
        EXPECT_FALSE(decoder.IsOpen()) << what;
        EXPECT_FALSE(decoder.Next(frame.data(), seconds, error)) << what << ": a failed decoder stays closed";
    }
}

TEST(VideoStreamTest, HandsOutTheNewestDueFrameAndGoesOnAcrossTheLoop) {
    engine::VideoStream stream(bt_test::CreativeBytes());
    // The five seconds are an upper limit for the worker thread to open the clip, not a fixed
    // delay.
    EXPECT_EQ(stream.WaitOpened(5s), engine::VideoStreamState::Playing) << stream.Error();
    std::uint64_t lastNumber = 0;
    // Four passes at 60 frames a second of stream time, across the loop at 4 s.
    for (int tick = 0; tick <= 4 * 60 + 30; ++tick) {
        const double t = tick / 60.0;
        // Waiting for the decoded frame keeps the result independent of how fast the worker is.
        // Ticks 0 to 270 cover 0 to 4.5 s.
        const engine::VideoFrame* frame = stream.AcquireWhenDecoded(t, 5s);
        ASSERT_NE(frame, nullptr) << t;
        // At tick 3, for example, t is 0.05 s: the frame at 0.033 s is accepted, the one at 0 is
        // too old and the one at 0.067 s is not yet due.
        EXPECT_LE(frame->seconds, t + 1e-9);
        EXPECT_GT(frame->seconds, t - bt_test::kCreativeFrameSeconds - 1e-6)
            << "the frame due, not an older one";
        // Ticks come twice as often as frames, so the same frame may be handed out again and its
        // number may stay equal.
        EXPECT_GE(frame->number, lastNumber);
        EXPECT_EQ(frame->width, bt_test::kCreativeWidth);
        lastNumber = frame->number;
    }
    // Numbers go on counting across the loop, reaching about 135 by 4.5 s. If they restarted with
    // each pass they could not exceed 120.
    EXPECT_GT(lastNumber, std::uint64_t{bt_test::kCreativeFrames}) << "it looped";
}

TEST(VideoStreamTest, AStreamThatCannotOpenFailsWithoutFrames) {
    engine::VideoStream stream(bt_test::Truncated(0.5));
    EXPECT_EQ(stream.WaitOpened(5s), engine::VideoStreamState::Failed);
    EXPECT_NE(stream.Error().find("cut short"), std::string::npos) << stream.Error();
    // Once the stream has failed, both ways of asking for a frame return null, the waiting one
    // included.
    EXPECT_EQ(stream.Acquire(1.0), nullptr);
    EXPECT_EQ(stream.AcquireWhenDecoded(1.0, 5s), nullptr);
}

} // namespace
