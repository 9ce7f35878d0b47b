#pragma once
// What the reliability scripts read off a run (scripts/crash-check, scripts/soak):
//  - with --report-saves, a line "saved: money=M balls=N levels=L1,L2,.. platforms=P writes=W"
//    after each frame in which the store was written or the saved money or track changed, read
//    back from the store (committed, unless the store reports a save fault; W counts the store's
//    sets and deletes so far, which BT_PREFS_KILL_AT_WRITE numbers), flushed at once; and one line "restored:
//    balls=N levels=.. platforms=P positions=ID@x:y,.." from the scene when the level has started, before
//    anything is bought;
//  - with --stats, at the end, the ball census (in play against restored + bought - 2 x merges, for
//    every track played: checked when a track is completed and at the end), the positions that were
//    not finite, and the resident memory at each game hour.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/events/Event.h"

namespace engine {
class World;
}

namespace app {

struct Options;

class TrackReport {
public:
    TrackReport(const Options& options, std::FILE* out);
    ~TrackReport();
    TrackReport(const TrackReport&) = delete;
    TrackReport& operator=(const TrackReport&) = delete;

    // After every frame.
    void AfterFrame(engine::World& world);
    // The --stats lines; false when a ball was lost or a position was not finite.
    bool PrintStats(engine::World& world);

private:
    struct Saved {
        int money = 0, platforms = 0;
        std::vector<int> levels;
        long long writes = 0;
        bool operator==(const Saved&) const = default;
    };
    static Saved ReadSaved();
    void CheckPositions();
    int BallsInPlay() const;
    void OnTrackStarted(engine::World& world);
    // The census of the track being played; a mismatch is kept as a fault.
    void CheckCensus(const char* when);

    std::FILE* m_out;
    bool m_reportSaves;
    bool m_stats;
    bool m_startPending = false;
    int m_tracks = 0;
    std::vector<std::string> m_censusFaults;
    Saved m_lastSaved;
    bool m_anySaved = false;
    int m_restored = 0;
    long long m_bought = 0, m_merges = 0;
    long long m_notFinite = 0;
    std::vector<long> m_rssKiB; // at game hours 0, 1, 2, ...
    engine::EventHandle m_buyHandle, m_mergeHandle, m_startHandle, m_completeHandle;
};

} // namespace app
