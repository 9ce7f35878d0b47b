// Rendering the full track (see FullTrack.h) into an offscreen 540x960 target with the real GL
// renderer: draw calls and triangles per frame, and the CPU time of a frame with its rendering.
// Needs a GL context (SDL_VIDEODRIVER=offscreen works without a display); skipped without one. On
// Mesa's software renderer the time says little about a phone; the draw calls are the point.
// `earning_period` N > 0 adds the busiest earning: every ball pops a "+N" message every N frames.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/EarningStorm.h"
#include "bench/FullTrack.h"
#include "bench/GlView.h"
#include "bench/HiddenWindow.h"
#include "engine/render/FontAtlas.h"
#include "engine/ui/CanvasQuads.h"
#include "game/feedback/PoolManager.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

void BM_FullTrackDrawCalls(benchmark::State& state) {
    bt_bench::FullTrack track;
    track.drawn = true;
    std::string error;
    if (!track.Boot(error, static_cast<int>(state.range(0)))) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!engine::FontAtlas::Default().LoadFromContent(bt_bench::ContentDir().string(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto window = bt_bench::OpenHiddenWindow(state);
    if (!window)
        return;
    engine::GlRenderer& renderer = window->Renderer();
    renderer.AddLayer(std::make_unique<engine::CanvasQuads>());
    renderer.ContentDir(bt_bench::ContentDir().string());
    renderer.UseOffscreenTarget(kWidth, kHeight);
    engine::World& world = *track.world;
    // With an earning period, the busiest earning (EarningStorm.h), after two seconds of it.
    const int period = static_cast<int>(state.range(1));
    bt_bench::EarningStorm storm(period);
    if (period > 0)
        for (int i = 0; i < 120; ++i) {
            storm.Step();
            world.Frame();
        }
    long long drawCalls = 0, maxDrawCalls = 0, triangles = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (period > 0)
            storm.Step();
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
    if (period > 0)
        state.counters["messages_up"] =
            static_cast<double>(CorvaneSDKSlim::PoolManager::Instance()
                                    .ActiveObjects[CorvaneSDKSlim::ePoolType::CollectableEarnMessage]
                                    .size());
}
BENCHMARK(BM_FullTrackDrawCalls)
    ->ArgNames({"platforms", "earning_period"})
    ->Args({0, 0})
    ->Args({6, 0})
    ->Args({0, 1})
    ->Args({0, 10})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

} // namespace
