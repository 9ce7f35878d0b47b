// A process that queues analytics events and sends them to a collector, for the kill test: it
// kills itself with SIGKILL at the step it is told to.
// Usage: bt_analytics_sender DATA_DIR URL SECRET EVENTS KILL_STEP KILL_AT
//   KILL_STEP "answered" (the collector answered a batch that is not deleted yet) or "deleted";
//   KILL_AT: at which such step (1-based). Prints "queued" once every event is in the outbox.
#include <csignal>
#include <cstdio>
#include <string>

#include "engine/prefs/PrefsStore.h"
#include "game/analytics/AnalyticsOutbox.h"
#include "game/analytics/GameAnalyticsClient.h"
#include "game/analytics/GameAnalyticsUploader.h"
#include "tests/game/analytics/CollectorKeys.h"

using namespace CorvaneSDKSlim;

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: bt_analytics_sender DATA_DIR URL SECRET EVENTS KILL_STEP KILL_AT\n");
        return 2;
    }
    std::string error;
    const auto outbox = AnalyticsOutbox::Open(argv[1], error);
    if (!outbox) {
        std::fprintf(stderr, "bt_analytics_sender: %s\n", error.c_str());
        return 1;
    }
    const int events = std::stoi(argv[4]);
    const std::string killStep = argv[5];
    const int killAt = std::stoi(argv[6]);
    GameAnalyticsClient client(*outbox, SystemUnixMs);
    client.Initialize();
    for (int i = 0; i < events; ++i)
        client.AddDesignEvent("Kill:Event:" + std::to_string(i), i);
    std::printf("queued\n");
    std::fflush(stdout);

    GameAnalyticsUploader::Options options;
    options.batchSize = 3;
    GameAnalyticsUploader uploader({argv[2], bt_test::kCollectorGameKey, argv[3]}, *outbox, options);
    int seen = 0;
    uploader.OnStep = [&](GameAnalyticsUploader::Step step) {
        const bool wanted = (killStep == "answered" && step == GameAnalyticsUploader::Step::BatchAnswered) ||
                            (killStep == "deleted" && step == GameAnalyticsUploader::Step::BatchDeleted);
        if (wanted && ++seen == killAt)
            std::raise(SIGKILL);
    };
    uploader.SendNow();
    return 0;
}
