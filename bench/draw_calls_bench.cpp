// Rendering the full track (see FullTrack.h) into an offscreen 540x960 target with the real GL
// renderer: draw calls and triangles per frame, and the CPU time of a frame with its rendering.
// Needs a GL context (SDL_VIDEODRIVER=offscreen works without a display); skipped without one. On
// Mesa's software renderer the time says little about a phone; the draw calls are the point.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/FullTrack.h"
#include "bench/GlView.h"
#include "engine/platform/sdl/GlWindow.h"
#include "engine/render/FontAtlas.h"
#include "engine/ui/CanvasQuads.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

void BM_FullTrackDrawCalls(benchmark::State& state) {
    bt_bench::FullTrack track;
    std::string error;
    if (!track.Boot(error, static_cast<int>(state.range(0)))) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!engine::FontAtlas::Default().LoadFromContent(bt_bench::ContentDir().string(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::WindowConfig config;
    config.hidden = true;
    auto window = engine::GlWindow::Open(config, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    engine::GlRenderer& renderer = window->Renderer();
    renderer.AddLayer(std::make_unique<engine::CanvasQuads>());
    renderer.ContentDir(bt_bench::ContentDir().string());
    renderer.UseOffscreenTarget(kWidth, kHeight);
    engine::World& world = *track.world;
    long long drawCalls = 0, maxDrawCalls = 0, triangles = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        world.Frame();
        renderer.Render(world.GetScene(), bt_bench::CurrentView(world), kWidth, kHeight);
        const engine::FrameStats& s = renderer.Stats();
        drawCalls += s.drawCalls;
        maxDrawCalls = std::max<long long>(maxDrawCalls, s.drawCalls);
        triangles += s.triangles;
        ++frames;
    }
    std::vector<std::uint8_t> pixel;
    renderer.ReadPixels(1, 1, pixel);
    const double n = static_cast<double>(frames);
    state.counters["draw_calls"] = static_cast<double>(drawCalls) / n;
    state.counters["max_draw_calls"] = static_cast<double>(maxDrawCalls);
    state.counters["triangles"] = static_cast<double>(triangles) / n;
    state.counters["balls"] = track.balls;
    state.counters["platforms"] = track.platforms;
}
BENCHMARK(BM_FullTrackDrawCalls)
    ->ArgName("platforms")
    ->Arg(0)
    ->Arg(6)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

} // namespace
