// What queueing one analytics event costs the main thread: a design event made into the
// collector's JSON and staged in the outbox (its thread commits the staged events in batches
// meanwhile, as in the game), with room to spare and with the outbox at its cap, where each
// commit also drops the oldest rows.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "game/analytics/AnalyticsOutbox.h"
#include "game/analytics/GameAnalyticsClient.h"

namespace {

using namespace CorvaneSDKSlim;
namespace fs = std::filesystem;

class ScratchOutbox {
public:
    explicit ScratchOutbox(std::size_t cap) {
        std::string pattern = (fs::temp_directory_path() / "bt-analytics-bench-XXXXXX").string();
        m_dir = ::mkdtemp(pattern.data());
        std::string error;
        outbox = AnalyticsOutbox::Open(m_dir, error, cap);
    }
    ~ScratchOutbox() {
        outbox.reset();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    std::unique_ptr<AnalyticsOutbox> outbox;

private:
    fs::path m_dir;
};

void QueueDesignEvent(benchmark::State& state) {
    engine::log::SetEnabled(false);
    const auto prefs = engine::PrefsStore::OpenInMemory();
    engine::Prefs::Use(prefs.get());
    ScratchOutbox scratch(static_cast<std::size_t>(state.range(0)));
    GameAnalyticsClient client(*scratch.outbox, SystemUnixMs);
    client.Initialize();
    // Filled to the cap first, each append also drops a row.
    for (int i = 0; i < state.range(1); ++i)
        scratch.outbox->Append(GameAnalyticsClient::kService, "{}", 0);
    for (auto _ : state)
        client.AddDesignEvent("LevelCompleted:LevelId:07", 0);
    engine::Prefs::Use(nullptr);
}
// {cap, rows already queued}: room to spare, and at the shipped cap.
BENCHMARK(QueueDesignEvent)->Args({1000000, 0})->Args({20000, 20000})->Unit(benchmark::kMicrosecond);

} // namespace
