/*
 * Turns game events and once-a-second snapshots into CSV rows and per-track totals. The
 * constructor subscribes handlers that book earnings and purchases on the open track, the last one
 * in the list while it has no completion time; what arrives with no open track is dropped.
 * AfterFrame moves the clock that the start and completion handlers read and, on whole seconds,
 * samples the game and writes a row. CsvHeader and CsvLine must keep the same column order.
 */
#include "game/qa/SimRecorder.h"

#include <algorithm>
#include <fmt/format.h>

#include "game/balls/Ball.h"
#include "game/balls/BallServices.h"
#include "game/balls/BallSpawner.h"
#include "game/config/GameConfig.h"
#include "game/core/GameManagerBase.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/economy/IncomeRate.h"
#include "game/economy/UpgradeManager.h"
#include "game/storage/StorageManager.h"
#include "game/track/PlatformParent.h"

namespace CorvaneSDKSlim {
namespace {

using GameManagerV1::GameManagerBase;

// At least 1, so a row has a slot for balls and the clamp in Sample never gets an upper bound
// below its lower one.
int ConfiguredBallLevels() {
    const auto& earnings = GameConfig::Instance()->GamePlay.EarningAmount;
    return std::max<int>(static_cast<int>(earnings.size()), 1);
}

} // namespace

// A frame rate below 1 becomes 1, because AfterFrame divides by it.
SimRecorder::SimRecorder(std::ostream* i_Csv, int i_FrameRate)
    : m_Csv(i_Csv), m_FrameRate(std::max(i_FrameRate, 1)), m_BallLevels(ConfiguredBallLevels()) {
    m_StartedHandle = GameManagerBase::OnLevelStarted.Add([this] { OnStarted(); });
    m_CompletedHandle = GameManagerBase::OnLevelCompleted.Add([this] { OnCompleted(); });
    m_EarnHandle = Ball::OnBallEarn.Add([this](float i_Amount) {
        if (Track* t = Current())
            t->earned += i_Amount;
    });
    m_BallHandle = UpgradeManager::OnAddBallClick.Add([this] {
        if (Track* t = Current())
            ++t->bought.balls;
    });
    m_PlatformHandle = UpgradeManager::OnAddPlatformClick.Add([this] {
        if (Track* t = Current())
            ++t->bought.platforms;
    });
    m_MergeHandle = UpgradeManager::OnMergeClick.Add([this] {
        if (Track* t = Current())
            ++t->bought.merges;
    });
    if (m_Csv)
        *m_Csv << CsvHeader(m_BallLevels) << std::flush;
}

// The handlers capture this, so each one must be removed here or a later event would call into a
// destroyed recorder.
SimRecorder::~SimRecorder() {
    GameManagerBase::OnLevelStarted.Remove(m_StartedHandle);
    GameManagerBase::OnLevelCompleted.Remove(m_CompletedHandle);
    Ball::OnBallEarn.Remove(m_EarnHandle);
    UpgradeManager::OnAddBallClick.Remove(m_BallHandle);
    UpgradeManager::OnAddPlatformClick.Remove(m_PlatformHandle);
    UpgradeManager::OnMergeClick.Remove(m_MergeHandle);
}

// The pointer goes stale when OnStarted grows the list, so handlers ask for it anew on each event.
SimRecorder::Track* SimRecorder::Current() {
    return m_Tracks.empty() || m_Tracks.back().completed ? nullptr : &m_Tracks.back();
}

void SimRecorder::OnStarted() {
    // A level start after a reset of the same, unfinished track (a restart) goes on counting it.
    if (Current())
        return;
    Track t;
    t.level = StorageManager::IsInstanceNull() ? 0 : StorageManager::Instance().CurrentLevel();
    // The clock stands at the last finished frame: at 60 frames per second, a start during the
    // 91st frame is stamped 90 / 60 = 1.5.
    t.started = m_Now;
    m_Tracks.push_back(t);
}

void SimRecorder::OnCompleted() {
    // A repeated completion finds no open track and is not counted again.
    if (Track* t = Current()) {
        ++t->bought.nextTracks; // the next-track button is the only way a track ends
        t->completed = m_Now;
    }
}

void SimRecorder::AfterFrame(std::int64_t i_Frames) {
    m_Now = static_cast<double>(i_Frames) / m_FrameRate;
    // At 60 frames per second, frame 120 yields the row for second 2, while frame 121 only moves
    // the clock.
    if (i_Frames % m_FrameRate != 0)
        return;
    m_Last = Sample(i_Frames / m_FrameRate);
    if (m_Csv)
        *m_Csv << CsvLine(m_Last) << std::flush;
}

SimRecorder::Row SimRecorder::Sample(std::int64_t i_Second) const {
    Row r;
    r.second = i_Second;
    // Sized before counting, so a row has the header's columns even with no balls in play.
    r.ballsByLevel.assign(static_cast<size_t>(m_BallLevels), 0);
    if (!StorageManager::IsInstanceNull()) {
        r.money = StorageManager::Instance().CoinsAmount();
        r.level = StorageManager::Instance().CurrentLevel();
    }
    if (!IncomeRate::IsInstanceNull())
        r.income = IncomeRate::Instance().ShownIncome();
    if (const BallSpawner* spawner = balls::CurrentSpawner())
        for (const auto& ball : spawner->ActiveBalls)
            if (ball) {
                // Levels outside the configured range go to the nearest column: with 10 columns, a
                // level 12 ball counts as level 10.
                const int level = std::clamp(ball->BallLevel(), 1, m_BallLevels);
                ++r.ballsByLevel[static_cast<size_t>(level - 1)];
            }
    if (!LevelManager::IsInstanceNull())
        if (const Level* level = LevelManager::Instance().CurrentLevel.Get())
            if (const PlatformParent* platforms = level->LevelPlatformParent())
                r.platforms = platforms->ActivePlatformCount();
    return r;
}

// Includes the purchases of a track still being played.
SimRecorder::Purchases SimRecorder::TotalBought() const {
    Purchases all;
    for (const Track& t : m_Tracks) {
        all.balls += t.bought.balls;
        all.platforms += t.bought.platforms;
        all.merges += t.bought.merges;
        all.nextTracks += t.bought.nextTracks;
    }
    return all;
}

std::string SimRecorder::CsvHeader(int i_BallLevels) {
    std::string header = "second,money,income";
    for (int level = 1; level <= i_BallLevels; ++level)
        header += fmt::format(",balls_l{}", level);
    return header + ",platforms,level\n";
}

// Second 3, money 120, income 4.5, balls 2 and 0, 5 platforms and level 1 give
// "3,120,4.50,2,0,5,1".
std::string SimRecorder::CsvLine(const Row& i_Row) {
    std::string line = fmt::format("{},{},{:.2f}", i_Row.second, i_Row.money, i_Row.income);
    for (const int n : i_Row.ballsByLevel)
        line += fmt::format(",{}", n);
    return line + fmt::format(",{},{}\n", i_Row.platforms, i_Row.level);
}

} // namespace CorvaneSDKSlim
