/*
 * Turns frame times into a reading per window and an average per level, kept in static fields.
 * OnEnable publishes them to the analytics through a callback, and OnDisable withdraws it.
 */
#include "game/debug/FPSManager.h"

#include <cmath>

#include "engine/scene/World.h"
#include "game/analytics/AnalyticsManagerBase.h"
#include "game/core/GameManager.h"

namespace CorvaneSDKSlim {

int RoundHalfToEven(double value) {
    return static_cast<int>(std::nearbyint(value)); // the default rounding mode is to nearest, ties to even
}

void FPSManager::OnEnable() {
    FPSAverageLastUpdate = 0;
    // The level events of the analytics carry these readings.
    AnalyticsManagerBase::FrameRateSource = [] {
        return FrameRateReadings{FPSAverageLastUpdate, FPSTicksLastUpdate, FPSAveragePreviousLevel,
                                 FPSTickPreviousLevel};
    };
    // Starting from the current time keeps a disabled spell from counting as one long frame.
    m_LastTime = GetWorld().Time().Time();
    GameManager::OnLevelStarted.Add(this, &FPSManager::OnLevelStarted);
}

void FPSManager::OnDisable() {
    AnalyticsManagerBase::FrameRateSource = nullptr;
    GameManager::OnLevelStarted.Remove(this, &FPSManager::OnLevelStarted);
}

void FPSManager::OnLevelStarted() {
    // Only the level's totals are cleared; a window already under way runs on into the new level.
    FPSAveragePreviousLevel = 0;
    FPSTickPreviousLevel = 0;
    m_FPSSumPreviousLevel = 0;
}

void FPSManager::Update() {
    const float now = GetWorld().Time().Time();
    const float dt = now - m_LastTime;
    m_DeltaTime = dt;
    if (dt <= 0)
        return;
    m_LastTime = now;
    m_DeltaTimeSum += dt;
    ++FPSTicksLastUpdate;
    // At 5 updates per second a window closes once it passes 0.2 s: 11 frames in 0.22 s read 50.
    if (m_DeltaTimeSum <= 1 / m_UpdatesPerSecond)
        return;
    const float fps = static_cast<float>(FPSTicksLastUpdate) / m_DeltaTimeSum;
    FPSAverageLastUpdate = RoundHalfToEven(fps);
    FPSTicksLastUpdate = 0;
    m_DeltaTimeSum = 0;
    if (GameManager::IsInstanceNull() || GameManager::Instance().GameState != eGameState::Playing)
        return;
    // Windows weigh equally: readings of 60 and 49 average 54.5, which rounds to 54, the even
    // neighbour.
    ++FPSTickPreviousLevel;
    m_FPSSumPreviousLevel += fps;
    FPSAveragePreviousLevel =
        RoundHalfToEven(m_FPSSumPreviousLevel / static_cast<float>(FPSTickPreviousLevel));
}

} // namespace CorvaneSDKSlim
