// Cold start to the first frame, in the process: the configuration, materials, templates and
// levels read from the content folder, the start-up scene built, the first frame run (headless) or
// also the window opened and the first frame rendered and finished (windowed). The windowed case
// needs a GL context: SDL_VIDEODRIVER=offscreen (Mesa's EGL, no display) or a display; without one
// it is skipped with the reason. Only the first iteration is truly cold; the file cache is warm for
// the rest. `scripts/bench --filter startup` also times the whole process (exec, loading, first
// frame, exit).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/FullTrack.h"
#include "bench/GlView.h"
#include "engine/platform/sdl/GlWindow.h"
#include "engine/render/FontAtlas.h"
#include "engine/ui/CanvasQuads.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

double Ms(SteadyClock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_ColdStartHeadless(benchmark::State& state) {
    auto prefs = engine::PrefsStore::OpenInMemory();
    engine::Prefs::Use(prefs.get());
    double first = 0;
    for (auto _ : state) {
        const auto start = SteadyClock::now();
        {
            bt_bench::GameContent content;
            if (!content.Ok()) {
                state.SkipWithError("the content does not load");
                break;
            }
            auto world = bt_bench::BuildGameWorld(content);
            world->Frame();
            if (first == 0)
                first = Ms(SteadyClock::now() - start);
            state.PauseTiming(); // tearing down is not part of starting
        }
        prefs->DeleteAll();
        state.ResumeTiming();
    }
    state.counters["first_ms"] = first;
    engine::Prefs::Use(nullptr);
}
BENCHMARK(BM_ColdStartHeadless)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ColdStartWindowed(benchmark::State& state) {
    auto prefs = engine::PrefsStore::OpenInMemory();
    engine::Prefs::Use(prefs.get());
    double first = 0;
    std::string error;
    for (auto _ : state) {
        const auto start = SteadyClock::now();
        {
            bt_bench::GameContent content;
            if (!content.Ok()) {
                error = "the content does not load";
                break;
            }
            auto world = bt_bench::BuildGameWorld(content, true);
            if (!engine::FontAtlas::Default().LoadFromContent(bt_bench::ContentDir().string(), error))
                break;
            auto window = engine::GlWindow::Open(engine::WindowConfig{}, error);
            if (!window)
                break;
            window->Renderer().ContentDir(bt_bench::ContentDir().string());
            window->Renderer().AddLayer(std::make_unique<engine::CanvasQuads>());
            world->Frame();
            int w = 0, h = 0;
            window->DrawableSize(w, h);
            window->Renderer().Render(world->GetScene(), bt_bench::CurrentView(*world), w, h);
            std::vector<std::uint8_t> pixel;
            window->Renderer().ReadPixels(1, 1, pixel); // waits for the frame to be drawn
            window->Swap();
            if (first == 0)
                first = Ms(SteadyClock::now() - start);
            state.PauseTiming();
            world.reset();
        }
        prefs->DeleteAll();
        state.ResumeTiming();
    }
    if (!error.empty())
        state.SkipWithError(("no window: " + error).c_str());
    state.counters["first_ms"] = first;
    engine::Prefs::Use(nullptr);
}
BENCHMARK(BM_ColdStartWindowed)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
