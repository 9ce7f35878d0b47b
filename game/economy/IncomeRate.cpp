/*
 * Turns ball earnings into a money-per-second figure. Each reported earning adds to a running
 * count, which the sampling routine moves into a window once per real second before raising the
 * window's mean. Loading a level empties both count and window. The platform and ball totals are
 * recounted separately and do not feed that mean.
 */
#include "game/economy/IncomeRate.h"

#include <algorithm>
#include <numeric>

#include "game/balls/Ball.h"
#include "game/balls/BallPool.h"
#include "game/config/GameConfig.h"
#include "game/core/Culture.h"
#include "game/core/GameManagerBase.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/track/PlatformParent.h"

namespace CorvaneSDKSlim {
namespace {

using GameEvents = GameManagerV1::GameManagerBase;

} // namespace

void IncomeRate::OnEnable() {
    earnings = 0;
    // Replaces the header's starting value of 5, so the first sample holds only reported earnings.
    earnings2 = 0;
    calibrating = true;
    Ball::OnBallEarn.Add(this, &IncomeRate::onBallEarn);
    GameEvents::OnLevelLoaded.Add(this, &IncomeRate::onLevelLoaded);
    StartRoutine(Sampling());
}

void IncomeRate::OnDisable() {
    Ball::OnBallEarn.Remove(this, &IncomeRate::onBallEarn);
    GameEvents::OnLevelLoaded.Remove(this, &IncomeRate::onLevelLoaded);
}

void IncomeRate::onBallEarn(float i_amount) {
    earnings += i_amount;
    earnings2 += i_amount;
}

void IncomeRate::onLevelLoaded() {
    Level* level = LevelManager::IsInstanceNull() ? nullptr : LevelManager::Instance().CurrentLevel.Get();
    m_PlatformParent = level ? level->LevelPlatformHolder : nullptr;
    // The new track's income is measured from its own first second.
    incomes.clear();
    // Drops what the old track earned since its last sample, which would otherwise enter the new
    // window.
    earnings2 = 0;
    calibrating = true;
}

void IncomeRate::CalculateIncomeRate() {
    PlatformParent* platforms = m_PlatformParent.Get();
    platformCount = platforms ? platforms->ActivePlatformCount() : 0;
    // Zeroed before the guard, so a return without amounts leaves 0 and not an older total.
    totalEarningsFromBalls = 0;
    const GameConfig* config = GameConfig::Instance();
    // An empty list is refused when the configuration loads; the guard only keeps a bad run from
    // reading past it.
    if (!config || config->GamePlay.EarningAmount.empty())
        return;
    const std::vector<int>& amounts = config->GamePlay.EarningAmount;
    for (const auto& ball : BallPool::Instance().m_ActiveBallList) {
        if (!ball)
            continue;
        // Levels count from 1 and the list from 0. With three amounts, level 0 reads the first
        // entry and level 5 the third.
        const size_t level = static_cast<size_t>(std::max(ball->m_ballLevel, 1));
        totalEarningsFromBalls += static_cast<float>(amounts[std::min(level, amounts.size()) - 1]);
    }
}

std::string IncomeRate::FormatIncome(float i_IncomeValue) {
    return "$" + Culture::FormatNumber(i_IncomeValue, "0.##") + "/s";
}

engine::Routine IncomeRate::Sampling() {
    for (;;) {
        co_await engine::WaitRealSeconds(k_SampleSeconds);
        TakeSample();
    }
}

void IncomeRate::TakeSample() {
    totaltime += 1;
    const float sample = earnings2;
    // Makes room before the push, so the window never exceeds k_MaxIncomes.
    if (static_cast<int>(incomes.size()) >= k_MaxIncomes)
        incomes.erase(incomes.begin());
    incomes.push_back(sample);
    earnings2 = 0;
    calibrating = false;
    const float sum = std::accumulate(incomes.begin(), incomes.end(), 0.0f);
    // Divides by the samples held, not by ten: 10, 0 and 20 give 10 after three seconds.
    m_ShownIncome = sum / static_cast<float>(incomes.size());
    OnIncomeRateUpdated.Raise(m_ShownIncome);
}

} // namespace CorvaneSDKSlim
