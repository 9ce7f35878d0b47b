// The video path: decoding and converting one frame of the shipped creative (270x480 H.264 to
// RGBA) on the decoder's thread, and what the main thread pays per frame for the newest frame of
// a playing video (the player's update: taking the due frame from the ring). Reports heap
// allocations on the main thread per frame after warm-up; the goal is 0. BM_VideoUpload: what the
// renderer pays when a new frame is due, the upload of one 270x480 RGBA frame into its texture
// (glTexSubImage2D, waited for with glFinish so a software driver's copy is counted), in a hidden
// window; the renderer uploads only when the picture's version moved on, at the video's 30 frames
// a second, not the game's 60.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/HiddenWindow.h"
#include "engine/render/TextureImage.h"
#include "engine/render/gl/TextureCache.h"
#include "engine/scene/World.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "tests/engine/video/VideoTestFiles.h"
#include "tests/support/AllocCounter.h"

namespace {

// The shipped creative, opened; false (the benchmark skipped) when it cannot be.
bool OpenCreative(benchmark::State& state, engine::VideoDecoder& decoder) {
    std::string error;
    if (decoder.Open(bt_test::CreativeBytes(), error))
        return true;
    state.SkipWithError(error.c_str());
    return false;
}

void BM_VideoDecodeFrame(benchmark::State& state) {
    engine::VideoDecoder decoder;
    std::string error;
    if (!OpenCreative(state, decoder))
        return;
    std::vector<std::uint8_t> rgba(decoder.FrameBytes());
    double seconds = 0;
    for (auto _ : state) {
        if (!decoder.Next(rgba.data(), seconds, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(rgba.data());
    }
}
BENCHMARK(BM_VideoDecodeFrame)->Unit(benchmark::kMicrosecond);

void BM_VideoPlayerFrame(benchmark::State& state) {
    // The real clock, as in play: the ring is never waited for, a new frame is due every 33 ms.
    engine::World world(engine::ClockMode::Real, 1);
    auto& object = world.GetScene().CreateGameObject("Video");
    object.AddComponent<engine::RawImage>();
    auto* player = object.AddComponent<engine::VideoPlayer>();
    player->Source(bt_test::CreativeBytes(), "video/CrossPromo.mp4");
    player->Play();
    world.Frames(60);
    const auto before = bt::test::AllocationCountOnThisThread();
    std::int64_t frames = 0;
    for (auto _ : state) {
        world.Frame();
        ++frames;
    }
    state.counters["main_thread_allocs_per_frame"] =
        static_cast<double>(bt::test::AllocationCountOnThisThread() - before) / static_cast<double>(frames);
    state.counters["video_frames_shown"] = static_cast<double>(player->FrameNumber());
}
BENCHMARK(BM_VideoPlayerFrame)->Unit(benchmark::kMicrosecond);

void BM_VideoUpload(benchmark::State& state) {
    engine::VideoDecoder decoder;
    std::string error;
    if (!OpenCreative(state, decoder))
        return;
    std::vector<std::uint8_t> rgba(decoder.FrameBytes());
    double seconds = 0;
    if (!decoder.Next(rgba.data(), seconds, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto window = bt_bench::OpenHiddenWindow(state);
    if (!window)
        return;
    {
        engine::gl::TextureCache cache;
        engine::TextureImage image;
        image.Set(rgba.data(), decoder.Width(), decoder.Height());
        cache.Image(image); // the texture is made once
        glFinish();
        for (auto _ : state) {
            image.Set(rgba.data(), decoder.Width(), decoder.Height()); // a new frame is due
            benchmark::DoNotOptimize(cache.Image(image));
            glFinish();
        }
        state.counters["mb_per_upload"] = static_cast<double>(rgba.size()) / 1e6;
    }
}
BENCHMARK(BM_VideoUpload)->Unit(benchmark::kMicrosecond);

} // namespace
