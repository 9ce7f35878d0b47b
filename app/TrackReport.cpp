/*
 * Watches a run through game events and per-frame checks, and prints what was restored, what was
 * saved and whether balls were lost. The constructor subscribes to purchases, merges, level start
 * and level completion; these handlers only count, set a flag or check the census. The work after
 * each frame handles a pending level start first, then compares the store with the last printed
 * state, then samples positions and memory. The counters belong to the current track and restart
 * with it, while census faults, bad positions and memory samples build up over the whole run for
 * the final statistics.
 */
#include "app/TrackReport.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include <fmt/format.h>
#include <sys/resource.h>

#include "app/Options.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/balls/Ball.h"
#include "game/balls/BallServices.h"
#include "game/balls/BallSpawner.h"
#include "game/core/GameManagerBase.h"
#include "game/economy/UpgradeManager.h"
#include "game/storage/PlayerProgress.h"
#include "game/storage/StorageManager.h"
#include "game/track/Platform.h"
#include "game/track/PlatformParent.h"

namespace app {
namespace {

using CorvaneSDKSlim::Ball;
using CorvaneSDKSlim::BallSpawner;
using CorvaneSDKSlim::PlayerProgress;

// Levels 1, 1 and 2 give "1,1,2". An empty list gives "-", so the field after the equals sign is
// never blank.
std::string Join(const std::vector<int>& values) {
    std::string s;
    for (size_t i = 0; i < values.size(); ++i)
        s += (i ? "," : "") + std::to_string(values[i]);
    return s.empty() ? "-" : s;
}

bool Finite(const engine::Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The resident set now, from /proc (KiB); 0 where there is no /proc.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // stol skips the blanks after the label and stops at the unit, so "VmRSS:   20480 kB" gives
    // 20480.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// The spawner's balls, in play or waiting to enter it, each once.
std::vector<const Ball*> Balls(const BallSpawner& spawner) {
    // The pointers are borrowed from the scene and are meant for use within the same frame. A ball
    // found in both lists would otherwise be counted twice and upset the census.
    std::vector<const Ball*> all;
    for (const auto* list : {&spawner.ActiveBalls, &spawner.SpawningBallQueue})
        for (const auto& ref : *list)
            if (const Ball* ball = ref.Get(); ball && std::find(all.begin(), all.end(), ball) == all.end())
                all.push_back(ball);
    return all;
}

} // namespace

TrackReport::TrackReport(const Options& options, std::FILE* out)
    : m_out(out), m_reportSaves(options.reportSaves), m_stats(options.stats) {
    // The handlers capture this object, so each handle is kept for the destructor to remove.
    m_buyHandle = CorvaneSDKSlim::UpgradeManager::OnAddBallClick.Add([this] { ++m_bought; });
    m_mergeHandle = BallSpawner::OnBallMerging.Add([this](const std::vector<Ball*>&) { ++m_merges; });
    using CorvaneSDKSlim::GameManagerV1::GameManagerBase;
    // The level start queues the restored balls; they are counted after the frame it happens in.
    m_startHandle = GameManagerBase::OnLevelStarted.Add([this] { m_startPending = true; });
    // Before the reset that follows puts the track's balls back in the pool.
    m_completeHandle = GameManagerBase::OnLevelCompleted.Add([this] {
        // Until a first track has been counted there is no starting number to compare with.
        if (m_tracks > 0)
            CheckCensus("completed");
    });
}

// The events are static and outlive this object; a handler left behind would write to freed memory
// at the next purchase, merge or level change.
TrackReport::~TrackReport() {
    CorvaneSDKSlim::UpgradeManager::OnAddBallClick.Remove(m_buyHandle);
    BallSpawner::OnBallMerging.Remove(m_mergeHandle);
    CorvaneSDKSlim::GameManagerV1::GameManagerBase::OnLevelStarted.Remove(m_startHandle);
    CorvaneSDKSlim::GameManagerV1::GameManagerBase::OnLevelCompleted.Remove(m_completeHandle);
}

void TrackReport::CheckCensus(const char* when) {
    const int inPlay = BallsInPlay();
    // A merge turns three balls into one, so each takes two away. With 4 restored, 5 bought and 2
    // merges, 4 + 5 - 4 = 5 balls must be in play.
    const long long expected = m_restored + m_bought - 2 * m_merges;
    // The fault is stored as finished text because the counters are reset when the next track
    // starts.
    if (inPlay != expected)
        m_censusFaults.push_back(
            fmt::format("track {} {}: in play {}, restored {} + bought {} - 2 x merges {} = {}", m_tracks,
                        when, inPlay, m_restored, m_bought, m_merges, expected));
}

// Money comes from the storage manager and stays 0 if there is none; the rest is read from the
// preference store. The write count is part of the result, so the comparison after each frame sees
// a new write even when it stored the same values.
TrackReport::Saved TrackReport::ReadSaved() {
    Saved s;
    if (!CorvaneSDKSlim::StorageManager::IsInstanceNull())
        s.money = CorvaneSDKSlim::StorageManager::Instance().CoinsAmount();
    const int balls = engine::Prefs::GetInt(PlayerProgress::k_BallCountData, 0);
    // The loop also stops at the limit for saved balls, so a larger stored count cannot make it
    // run on. A ball without a stored level reads as level 1.
    for (int i = 0; i < balls && i < PlayerProgress::k_MaxSavedBalls; ++i)
        s.levels.push_back(engine::Prefs::GetInt(PlayerProgress::BallLevelKey(i), 1));
    s.platforms = engine::Prefs::GetInt(PlayerProgress::k_PlatformCountData, 0);
    s.writes = engine::Prefs::Store().WriteCount();
    return s;
}

int TrackReport::BallsInPlay() const {
    const BallSpawner* spawner = CorvaneSDKSlim::balls::CurrentSpawner();
    if (!spawner)
        return 0;
    // A merge in flight holds three balls out of both lists; it comes back as one (the save already
    // has it so), and the census counts the merge when it starts.
    const size_t merging = spawner->m_MergingBalls.size() / 3;
    // Example: 7 balls in the lists and 6 in merges make 7 + 6 / 3 = 9. That matches the census,
    // which started from 13 and takes away 2 for each of the two merges.
    return static_cast<int>(Balls(*spawner).size() + merging);
}

// Adding the negated test adds 1 for each bad position. An object that stays bad is counted again
// at every check, so the total is a number of sightings, not of objects.
void TrackReport::CheckPositions() {
    if (const BallSpawner* spawner = CorvaneSDKSlim::balls::CurrentSpawner())
        for (const Ball* ball : Balls(*spawner))
            m_notFinite += !Finite(ball->transform().Position());
    if (CorvaneSDKSlim::PlatformParent* set = BallSpawner::m_LevelPlatforms())
        for (const auto& platform : set->ActivePlatformList())
            if (platform)
                m_notFinite += !Finite(platform->transform().Position());
}

void TrackReport::OnTrackStarted(engine::World& world) {
    const long long frame = world.Time().FrameCount();
    ++m_tracks;
    // The count becomes the base of the census, so purchases and merges must restart from zero at
    // the same moment. Doing only one of the two would report a mismatch on a healthy track.
    m_restored = BallsInPlay();
    m_bought = 0;
    m_merges = 0;
    if (m_reportSaves) {
        std::vector<int> levels;
        if (const BallSpawner* spawner = CorvaneSDKSlim::balls::CurrentSpawner())
            for (const Ball* ball : Balls(*spawner))
                levels.push_back(ball->BallLevel());
        std::string positions;
        int platforms = 0;
        if (CorvaneSDKSlim::PlatformParent* set = BallSpawner::m_LevelPlatforms())
            for (const auto& platform : set->ActivePlatformList())
                if (platform) {
                    const engine::Vec3 p = platform->transform().Position();
                    // The counter doubles as the test for the separator: the first platform gets
                    // no comma. The plain format prints as many digits as are needed to read the
                    // same number back, so places can be compared exactly.
                    positions += (platforms++ ? "," : "") + fmt::format("{}@{}:{}", platform->ID(), p.x, p.y);
                }
        std::fprintf(m_out, "restored: frame=%lld balls=%zu levels=%s platforms=%d positions=%s\n", frame,
                     levels.size(), Join(levels).c_str(), platforms,
                     positions.empty() ? "-" : positions.c_str());
        // Without the flush, a process killed soon afterwards could take the buffered line with
        // it.
        std::fflush(m_out);
    }
}

void TrackReport::AfterFrame(engine::World& world) {
    const long long frame = world.Time().FrameCount();
    // The flag was set by an event during the frame; by now the restored balls are in the
    // spawner's lists. This runs before the saved line, so a track's restored line comes first.
    if (m_startPending) {
        m_startPending = false;
        OnTrackStarted(world);
    }
    // Only what is on disk counts as saved: while saving fails, the values held in memory are not.
    if (m_reportSaves && engine::Prefs::Store().UnsavedCount() == 0) {
        const Saved now = ReadSaved();
        // The separate flag makes the first readable state print even if it equals an empty one.
        // After that a line appears only when a field has changed.
        if (!m_anySaved || !(now == m_lastSaved)) {
            m_anySaved = true;
            m_lastSaved = now;
            std::fprintf(m_out, "saved: frame=%lld money=%d balls=%zu levels=%s platforms=%d writes=%lld\n",
                         frame, now.money, now.levels.size(), Join(now.levels).c_str(), now.platforms,
                         now.writes);
            std::fflush(m_out);
        }
    }
    if (m_stats) {
        // Every game second is often enough to catch a position that has gone bad and stays so.
        const int fps = std::max(1, world.Time().TargetFrameRate());
        if (frame % fps == 0)
            CheckPositions();
        const double hours = world.Time().TimeAsDouble() / 3600;
        // The number of samples is also the next hour due: with none the first frame takes one,
        // and with two the next waits for hour 2. The small addition absorbs rounding at the full
        // hour.
        if (hours + 1e-9 >= static_cast<double>(m_rssKiB.size()))
            m_rssKiB.push_back(ResidentKiB());
    }
}

// Call it once, at the end: the census check in here adds to the stored faults, so a second call
// could list the same fault twice. It has to run before the printing so that the verdict includes
// it.
bool TrackReport::PrintStats(engine::World&) {
    const int inPlay = BallsInPlay();
    const long long expected = m_restored + m_bought - 2 * m_merges;
    if (m_tracks > 0)
        CheckCensus("at the end");
    std::fprintf(m_out,
                 "balls: tracks %d; at the end in play %d, restored %d, bought %lld, merges %lld, "
                 "expected %lld; %s\n",
                 m_tracks, inPlay, m_restored, m_bought, m_merges, expected,
                 m_censusFaults.empty() ? "none lost" : "MISMATCH");
    for (const std::string& fault : m_censusFaults)
        std::fprintf(m_out, "balls: %s\n", fault.c_str());
    std::fprintf(m_out, "positions: %lld not finite\n", m_notFinite);
    std::string hours;
    // The samples are in KiB, so dividing by 1024 gives MiB: 20480 prints as 20.0. Position in the
    // list is the game hour, starting at 0.
    for (size_t i = 0; i < m_rssKiB.size(); ++i)
        hours += fmt::format("{}{:.1f}", i ? " " : "", static_cast<double>(m_rssKiB[i]) / 1024);
    // Cleared first, so the peak reads 0.0 if the call does not fill it in.
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::fprintf(m_out, "memory: peak %.1f MiB; resident MiB at each game hour from 0: %s\n",
                 static_cast<double>(usage.ru_maxrss) / 1024, hours.empty() ? "-" : hours.c_str());
    // The result follows the census faults and the position count alone; memory is reported but
    // does not affect it.
    return m_censusFaults.empty() && m_notFinite == 0;
}

} // namespace app
