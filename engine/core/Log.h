#pragma once
// One logger for the engine and the game. The game switches it off for the whole run at start-up;
// errors that must reach the player (broken content, an unopenable save) are printed by the app
// itself, not through this logger.
#include <spdlog/spdlog.h>

namespace engine::log {

void SetEnabled(bool enabled);
bool Enabled();
spdlog::logger& Get();

template <class... A>
void Info(spdlog::format_string_t<A...> fmt, A&&... args) {
    Get().info(fmt, std::forward<A>(args)...);
}
template <class... A>
void Warn(spdlog::format_string_t<A...> fmt, A&&... args) {
    Get().warn(fmt, std::forward<A>(args)...);
}
template <class... A>
void Error(spdlog::format_string_t<A...> fmt, A&&... args) {
    Get().error(fmt, std::forward<A>(args)...);
}
template <class... A>
void Debug(spdlog::format_string_t<A...> fmt, A&&... args) {
    Get().debug(fmt, std::forward<A>(args)...);
}

} // namespace engine::log
