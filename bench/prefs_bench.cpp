// The preferences store on a real file (in TMPDIR, or /tmp). The write runs time each of 100k
// autocommit sets while the background thread checkpoints, and report the latency spread as
// counters in microseconds: p50, p99 and max (goal: p99 <= 50, max <= 1000), with the number of
// checkpoints that ran meanwhile, how many of them started the WAL over, and how many writes met
// a checkpoint's lock. The WAL's size is sampled every 1000 writes (outside the timing) and after
// the last: with the store's checkpoint thread more than 4 MiB fails the figure (wal_over_4MiB=1
// and a FAILED label). Reads come from the store's memory (goal: <= 1 us); allocations per write
// are reported too.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <stdlib.h>

#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/support/AllocCounter.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWrites = 100000;
constexpr int kKeys = 200; // about what a played-in save holds
constexpr double kWalLimitMiB = 4;

double WalMiB(const fs::path& dir) {
    std::error_code ec;
    const auto bytes = fs::file_size(dir / "prefs.db-wal", ec);
    return ec ? 0.0 : static_cast<double>(bytes) / (1 << 20);
}

class BenchStore {
public:
    explicit BenchStore(engine::SqlitePrefsStore::Options options = {}) {
        std::string pattern = (fs::temp_directory_path() / "bt-prefs-bench-XXXXXX").string();
        m_dir = ::mkdtemp(pattern.data());
        auto opened = engine::SqlitePrefsStore::Open(m_dir, options);
        m_store.reset(static_cast<engine::SqlitePrefsStore*>(opened.store.release()));
        for (int i = 0; i < kKeys; ++i)
            m_keys.push_back("Key" + std::to_string(i));
    }
    ~BenchStore() {
        m_store.reset();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    engine::SqlitePrefsStore& Store() { return *m_store; }
    const std::string& Key(int i) const { return m_keys[static_cast<std::size_t>(i % kKeys)]; }
    bool Ok() const { return m_store != nullptr; }
    const fs::path& Dir() const { return m_dir; }

private:
    fs::path m_dir;
    std::unique_ptr<engine::SqlitePrefsStore> m_store;
    std::vector<std::string> m_keys;
};

// Who checkpoints, by state.range(0).
enum Checkpoints { kThread = 0, kSqliteInCommit = 1, kNobody = 2 };

engine::SqlitePrefsStore::Options OptionsFor(benchmark::State& state) {
    engine::SqlitePrefsStore::Options options;
    switch (state.range(0)) {
    case kSqliteInCommit:
        state.SetLabel("SQLite's own checkpoint, for comparison");
        options.backgroundCheckpoints = false;
        break;
    case kNobody:
        // What the machine does to writes with no checkpoint at all.
        state.SetLabel("no checkpoints, for comparison");
        options.checkpointFrames = 0;
        options.checkpointPeriod = std::chrono::milliseconds(0);
        break;
    default:
        state.SetLabel("the store's checkpoint thread");
    }
    return options;
}

template <class Write>
void WriteLatency(benchmark::State& state, Write&& write) {
    BenchStore b(OptionsFor(state));
    if (!b.Ok()) {
        state.SkipWithError("cannot open a store in the temporary folder");
        return;
    }
    std::vector<double> micros;
    micros.reserve(kWrites);
    int i = 0;
    double walMax = 0;
    const auto allocsBefore = bt::test::AllocationCount();
    for (auto _ : state) {
        const auto start = Clock::now();
        write(b, i);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        if (++i % 1000 == 0) {
            state.PauseTiming();
            walMax = std::max(walMax, WalMiB(b.Dir()));
            state.ResumeTiming();
        }
    }
    const auto allocs = bt::test::AllocationCount() - allocsBefore;
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) {
        return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    state.counters["over_1ms"] =
        static_cast<double>(std::count_if(micros.begin(), micros.end(), [](double us) { return us > 1000; }));
    state.counters["checkpoints"] = static_cast<double>(b.Store().CheckpointCount()); // background ones
    state.counters["allocs_per_write"] = static_cast<double>(allocs) / static_cast<double>(micros.size());
    state.counters["wal_restarts"] = static_cast<double>(b.Store().WalRestartCount());
    state.counters["busy_waits"] = static_cast<double>(b.Store().BusyWaitCount());
    const double wal = WalMiB(b.Dir());
    walMax = std::max(walMax, wal);
    state.counters["wal_MiB"] = wal;
    state.counters["wal_max_MiB"] = walMax;
    // Without the thread (the comparisons) nothing bounds the WAL but SQLite, or nothing at all.
    const bool bounded = state.range(0) == kThread;
    state.counters["wal_over_4MiB"] = bounded && walMax > kWalLimitMiB ? 1 : 0;
    if (!b.Store().LastError().empty())
        state.SkipWithError(b.Store().LastError().c_str());
    else if (bounded && walMax > kWalLimitMiB)
        state.SetLabel("FAILED: the WAL grew over 4 MiB");
}

void BM_PrefsSetIntLatency(benchmark::State& state) {
    WriteLatency(state, [](BenchStore& b, int i) { b.Store().SetInt(b.Key(i), i); });
}
BENCHMARK(BM_PrefsSetIntLatency)
    ->ArgName("checkpoints")
    ->Arg(kThread)
    ->Arg(kSqliteInCommit)
    ->Arg(kNobody)
    ->Iterations(kWrites)
    ->Unit(benchmark::kMicrosecond);

void BM_PrefsSetStringLatency(benchmark::State& state) {
    // A saved platform position is a short JSON text.
    const std::string json =
        R"({"position":{"x":1.25,"y":-3.5,"z":0.0},"rotation":{"x":0,"y":0,"z":0.38,"w":0.92}})";
    std::string text = json;
    WriteLatency(state, [&](BenchStore& b, int i) {
        // A changed value: SQLite skips writing a row that is set to what it already holds.
        text[14] = static_cast<char>('0' + (i / kKeys) % 10);
        b.Store().SetString(b.Key(i), text);
    });
}
BENCHMARK(BM_PrefsSetStringLatency)
    ->ArgName("checkpoints")
    ->Arg(kThread)
    ->Iterations(kWrites)
    ->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
    BenchStore b;
    for (int i = 0; i < kKeys; ++i)
        b.Store().SetInt(b.Key(i), i);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(b.Store().GetInt(b.Key(i++)));
}
BENCHMARK(BM_PrefsGetInt)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetString(benchmark::State& state) {
    BenchStore b;
    for (int i = 0; i < kKeys; ++i)
        b.Store().SetString(b.Key(i), std::string(100, 'j'));
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(b.Store().GetString(b.Key(i++)));
}
BENCHMARK(BM_PrefsGetString)->Unit(benchmark::kMicrosecond);

void BM_PrefsHasKey(benchmark::State& state) {
    BenchStore b;
    for (int i = 0; i < kKeys; i += 2)
        b.Store().SetInt(b.Key(i), i);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(b.Store().HasKey(b.Key(i++)));
}
BENCHMARK(BM_PrefsHasKey)->Unit(benchmark::kMicrosecond);

} // namespace
