#pragma once
// The money-per-second estimate the HUD shows. Every earning a ball reports is counted; once per
// real second the count becomes a sample, and the mean of the last ten samples is shown: the
// income of the last ten real seconds, long enough to hold a few loops of the balls, which earn in
// bursts with quiet seconds between. Every sample counts, repeats and quiet seconds too (a window
// of distinct values keeps one zero among many bursts and reads several times the real income).
// A new track starts an empty window, so the old track's figure never stands for the new one.
// Real time keeps the figure honest under the tap speed-up: a faster game earns more per second.
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "game/core/Singleton.h"

namespace CorvaneSDKSlim {

class PlatformParent;

class IncomeRate : public Singleton<IncomeRate> {
    BT_COMPONENT(IncomeRate)
public:
    static constexpr int k_MaxIncomes = 10;
    static constexpr double k_SampleSeconds = 1;

    // Raised with the shown mean after every sample; the HUD writes it into its income text.
    static inline engine::Event<float> OnIncomeRateUpdated;

    engine::Ref<PlatformParent> m_PlatformParent;
    int platformCount = 0;
    float totalEarningsFromBalls = 0;
    float updateTime = 0;
    float speedActual = 0;
    float earnings = 1;
    float earnings2 = 5;
    float timeline = 0.5f;
    float totaltime = 0;
    float lastIncomePerSecond = 0;
    float earningLerp = 0;
    bool calibrating = false;
    std::vector<float> incomes;

    IncomeRate() { incomes.reserve(10); }

    void onBallEarn(float i_amount);
    // Recounts the active platforms and the per-trigger earning of the balls handed out.
    void CalculateIncomeRate();
    void onLevelLoaded();

    // The last mean shown (0 before the first sample) and its text as the HUD puts it.
    float ShownIncome() const { return m_ShownIncome; }
    std::string IncomeText() const { return FormatIncome(m_ShownIncome); }
    // "$" + the value with at most two decimals + "/s", in the current culture.
    static std::string FormatIncome(float i_IncomeValue);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Sampling();
    void TakeSample();

    float m_ShownIncome = 0;
};

} // namespace CorvaneSDKSlim
