#pragma once
// SQLite's memory: this build of SQLite has no lookaside, so every statement step takes its cursors
// and records from malloc and gives them back at the end of the step (a few allocations per write).
// UseRecyclingSqliteMemory hands SQLite an allocator that keeps freed blocks in lists by size
// class and gives them out again, so writes of the same shape allocate nothing once the lists hold
// what one write needs. Blocks over the largest class go to malloc and back each time.
struct sqlite3_mem_methods;

namespace engine {

// Installs the allocator if SQLite has not started yet (sqlite3_config works only before that);
// returns whether SQLite uses it. Safe to call from any thread, any number of times.
bool UseRecyclingSqliteMemory();

// The allocator's functions, as SQLite calls them.
const sqlite3_mem_methods& RecyclingSqliteMemory();

} // namespace engine
