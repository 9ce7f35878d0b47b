#pragma once
// A count of the commits made to the game's files other than the prefs store (which counts its own
// writes): the analytics outbox bumps it from whichever thread commits. A host that must copy the
// files somewhere after they change (the browser build, whose files live in memory until they are
// copied to the browser's storage) compares it with the count it copied last.
#include <cstdint>

namespace engine {

void NoteFileCommit();
std::uint64_t FileCommits();

} // namespace engine
