/*
 * Records raw return addresses while allocations happen and turns them into names only afterwards.
 * Start resets two counters and installs a hook, the hook claims slots in a global array, Stop
 * takes the hook out, and Report groups the filled slots by stack. Naming waits for Report because
 * it builds strings and runs a child process, which would allocate inside the hook. Report reads
 * the slots without any lock, so call it after Stop; the records last until the next Start.
 */
#include "bench/AllocSites.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

#include <dlfcn.h>
#include <execinfo.h>

#include "bench/MallocCounter.h"
#include "tests/support/AllocCounter.h"

namespace bt_bench {
namespace {

constexpr std::size_t kFrames = 12;
// Once the slots run out, further allocations are still counted in g_seen but their stacks are
// dropped: after 5000 allocations Stop returns 5000 while Report covers the first 4096.
constexpr std::size_t kRecords = 4096;
// The hook, the counter and malloc (or operator new) itself.
constexpr std::size_t kSkip = 3;

struct Record {
    std::array<void*, kFrames> frames{};
    int depth = 0;
};

std::array<Record, kRecords> g_records;
std::atomic<std::size_t> g_next{0};
std::atomic<std::size_t> g_seen{0};

void OnAllocation(std::size_t) {
    g_seen.fetch_add(1, std::memory_order_relaxed);
    // The atomic increment gives each allocation an index of its own, so threads allocating at
    // once never write the same record.
    const std::size_t i = g_next.fetch_add(1, std::memory_order_relaxed);
    if (i < kRecords)
        g_records[i].depth = ::backtrace(g_records[i].frames.data(), static_cast<int>(kFrames));
}

// "function" for an address, through addr2line on the object it lies in.
std::string Symbol(void* address) {
    Dl_info info{};
    if (!::dladdr(address, &info) || !info.dli_fname)
        return "?";
    // A return address points after the call; one byte back is inside it.
    const auto offset =
        reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
    char command[1024];
    std::snprintf(command, sizeof command, "addr2line -f -C -e '%s' 0x%llx 2>/dev/null", info.dli_fname,
                  static_cast<unsigned long long>(offset));
    std::string name;
    if (FILE* pipe = ::popen(command, "r")) {
        char line[1024];
        if (std::fgets(line, sizeof line, pipe)) {
            name = line;
            while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
                name.pop_back();
        }
        ::pclose(pipe);
    }
    if (name.empty() || name == "??")
        return info.dli_sname ? info.dli_sname : "?";
    return name;
}

} // namespace

void AllocSites::Start() {
    // The first backtrace loads the unwinder, which allocates; that must not happen in the hook.
    void* warm[2];
    ::backtrace(warm, 2);
    g_next = 0;
    g_seen = 0;
    if (MallocCounted())
        SetMallocHook(&OnAllocation);
    else
        bt::test::SetAllocationHook(&OnAllocation);
}

std::size_t AllocSites::Stop() {
    SetMallocHook(nullptr);
    bt::test::SetAllocationHook(nullptr);
    return g_seen.load();
}

std::string AllocSites::Report(std::size_t top, std::size_t depth) {
    const std::size_t n = std::min(g_next.load(), kRecords);
    std::map<std::vector<void*>, std::size_t> stacks;
    for (std::size_t i = 0; i < n; ++i) {
        const Record& r = g_records[i];
        // With depth 6 the key holds frames 3 to 8. A stack of three frames or fewer gives an
        // empty key, and all such stacks are counted together.
        std::vector<void*> key;
        for (int f = static_cast<int>(kSkip); f < r.depth && key.size() < depth; ++f)
            key.push_back(r.frames[static_cast<std::size_t>(f)]);
        ++stacks[key];
    }
    std::vector<std::pair<std::size_t, const std::vector<void*>*>> order;
    for (const auto& [key, count] : stacks)
        order.emplace_back(count, &key);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Stacks share many callers, so each address is looked up once per report; every lookup starts
    // a process.
    std::map<void*, std::string> names;
    std::string out;
    for (std::size_t i = 0; i < order.size() && i < top; ++i) {
        out += std::to_string(order[i].first) + " x ";
        for (std::size_t f = 0; f < order[i].second->size(); ++f) {
            void* address = (*order[i].second)[f];
            auto it = names.find(address);
            if (it == names.end())
                it = names.emplace(address, Symbol(address)).first;
            out += (f ? "\n      <- " : " ") + it->second;
        }
        out += "\n";
    }
    return out;
}

} // namespace bt_bench
