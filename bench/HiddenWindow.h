#pragma once
// A hidden window with a GL context for the benchmarks that render or upload; none (the benchmark
// skipped with the reason) where no window can be had.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/platform/sdl/GlWindow.h"

namespace bt_bench {

inline std::unique_ptr<engine::GlWindow> OpenHiddenWindow(benchmark::State& state) {
    engine::WindowConfig config;
    config.hidden = true;
    std::string error;
    auto window = engine::GlWindow::Open(config, error);
    if (!window)
        state.SkipWithError(("no window: " + error).c_str());
    return window;
}

} // namespace bt_bench
