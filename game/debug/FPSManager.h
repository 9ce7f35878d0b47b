#pragma once
// The frame-rate meter. It counts frames over windows of 1 / m_UpdatesPerSecond seconds of game
// (scaled) time; FPSAverageLastUpdate is the reading of the last window, and the per-level average
// FPSAveragePreviousLevel averages the windows that ended while the level was being played (reset at
// each level start). The analytics of a level read these class-wide values. It measures in every
// build, whatever the debug switches.
#include "engine/scene/Component.h"

namespace CorvaneSDKSlim {

class FPSManager : public engine::Component {
    BT_COMPONENT(FPSManager)
public:
    static inline int FPSAverageLastUpdate = 0;
    static inline int FPSTicksLastUpdate = 0;
    static inline int FPSAveragePreviousLevel = 0;
    static inline int FPSTickPreviousLevel = 0;

    float m_UpdatesPerSecond = 5;
    float m_LastTime = 0;
    float m_DeltaTime = 0;
    float m_DeltaTimeSum = 0;
    float m_FPSSumPreviousLevel = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnLevelStarted();
};

// Nearest integer, halves to even.
int RoundHalfToEven(double value);

} // namespace CorvaneSDKSlim
