#pragma once
// One logger for the engine and the game. Debug and info chatter can be switched off (the game does
// so for the whole run at start-up); warnings and errors always reach stderr, and the log file of
// the data folder once one is added, because a fault nobody hears of is a fault reported as success.
#include <filesystem>
#include <string>

#include <spdlog/spdlog.h>

namespace engine::log {

// Info and debug lines on or off; warnings and errors are never switched off by this.
void SetEnabled(bool enabled);
bool Enabled();
// No log lines on stderr at all, warnings and errors included; files added still get theirs. For
// commands that tell every outcome in their own words, where a log line would only repeat one.
void SilenceConsole(bool silenced);
// Everything off, warnings and errors too: only for fuzzers, which feed broken input by design.
void Mute(bool muted);
// Also writes warnings and errors to `file`, rotated at a small size so it never grows without
// bound. Its missing folders are made 0700 and the files 0600, never through a link. Returns the file's sink
// (for RemoveSink), or null with `error` filled when the file cannot be opened.
spdlog::sink_ptr AddFile(const std::filesystem::path& file, std::string& error);
// Also sends every line the logger lets through to `sink` (tests).
void AddSink(spdlog::sink_ptr sink);
void RemoveSink(const spdlog::sink_ptr& sink);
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
