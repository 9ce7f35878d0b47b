#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

namespace engine::log {
namespace {

struct State {
    std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt("bouncetrack");
    bool enabled = true;
    State() { logger->set_level(spdlog::level::info); }
};

State& state() {
    static State s;
    return s;
}

} // namespace

void SetEnabled(bool enabled) {
    state().enabled = enabled;
    state().logger->set_level(enabled ? spdlog::level::info : spdlog::level::off);
}

bool Enabled() {
    return state().enabled;
}

spdlog::logger& Get() {
    return *state().logger;
}

} // namespace engine::log
