/*
 * Holds one process-wide atomic count; relaxed order keeps increments exact but orders no other
 * data.
 */
#include "engine/core/FileWrites.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<std::uint64_t> g_commits{0};

} // namespace

void NoteFileCommit() {
    g_commits.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t FileCommits() {
    return g_commits.load(std::memory_order_relaxed);
}

} // namespace engine
