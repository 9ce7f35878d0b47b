#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include "engine/core/PrivateFiles.h"

namespace engine::log {
namespace {

// The log file of a data folder: two files of 256 KiB at most.
constexpr size_t kFileBytes = 256 * 1024;
constexpr size_t kFiles = 2;

struct State {
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console =
        std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    std::shared_ptr<spdlog::logger> logger = std::make_shared<spdlog::logger>("bouncetrack", console);
    bool enabled = true;
    bool muted = false;
    bool silenced = false;
    State() { Apply(); }
    void Apply() {
        console->set_level(silenced  ? spdlog::level::off
                           : enabled ? spdlog::level::info
                                     : spdlog::level::warn);
        logger->set_level(muted ? spdlog::level::off : enabled ? spdlog::level::info : spdlog::level::warn);
    }
};

// Created on first use, so logging also works from the initializers of other static objects.
State& state() {
    static State s;
    return s;
}

} // namespace

void SetEnabled(bool enabled) {
    state().enabled = enabled;
    state().Apply();
}

bool Enabled() {
    return state().enabled;
}

void SilenceConsole(bool silenced) {
    state().silenced = silenced;
    state().Apply();
}

void Mute(bool muted) {
    state().muted = muted;
    state().Apply();
}

spdlog::sink_ptr AddFile(const std::filesystem::path& file, std::string& error) {
    // Each file (the rotated ones too) is made here first, 0600 and never through a link, so spdlog
    // only ever opens a plain file of ours.
    spdlog::file_event_handlers handlers;
    handlers.before_open = [](const spdlog::filename_t& name) {
        const int fd = OpenPrivateFile(name, O_WRONLY | O_CREAT | O_APPEND);
        if (fd < 0)
            throw spdlog::spdlog_ex(errno == ELOOP ? "it is a symbolic link, which is not followed"
                                                   : std::strerror(errno));
        ::close(fd);
    };
    // The folder too, 0700: left to spdlog it would be made with the umask's permissions.
    std::error_code ec;
    if (file.has_parent_path() && !CreatePrivateDirectories(file.parent_path(), ec)) {
        error = "cannot write the log file " + file.string() + ": cannot create its folder: " + ec.message();
        return nullptr;
    }
    try {
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), kFileBytes, kFiles,
                                                                           false, handlers);
        sink->set_level(spdlog::level::warn);
        // Warnings are rare; each reaches the disk at once so a crash right after keeps it.
        state().logger->flush_on(spdlog::level::warn);
        AddSink(sink);
        return sink;
    } catch (const spdlog::spdlog_ex& e) {
        error = "cannot write the log file " + file.string() + ": " + e.what();
        return nullptr;
    }
}

// Changes the logger's list without a lock, so do not add or remove sinks while another thread may
// be logging.
void AddSink(spdlog::sink_ptr sink) {
    state().logger->sinks().push_back(std::move(sink));
}

// Compares pointers; a sink that is not in the list leaves it unchanged.
void RemoveSink(const spdlog::sink_ptr& sink) {
    auto& sinks = state().logger->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

spdlog::logger& Get() {
    return *state().logger;
}

} // namespace engine::log
