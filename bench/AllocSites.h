#pragma once
// Where heap allocations come from: while recording, every malloc (every operator new where malloc
// is not counted, see MallocCounter.h) takes the call stack it was made from (into a fixed buffer, so
// recording allocates nothing itself); the report names the functions, grouped by stack and counted. Symbols
// come from the binary's symbol table through addr2line (binutils), so a release build without debug
// information still names functions.
#include <cstddef>
#include <string>

namespace bt_bench {

class AllocSites {
public:
    static void Start();
    // Stops recording; returns the number of allocations seen.
    static std::size_t Stop();
    // The `top` most frequent stacks, most frequent first, each as "count x  f1 <- f2 <- ...",
    // with `depth` frames above operator new.
    static std::string Report(std::size_t top = 10, std::size_t depth = 6);
};

} // namespace bt_bench
