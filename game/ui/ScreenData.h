#pragma once
// The physical size of the screen, from its pixel size and the density it reports (320 dots per
// inch when it reports none, as a desktop window does).
#include "engine/core/Math.h"

namespace CorvaneSDKSlim {

class ScreenData {
public:
    static constexpr float kFallbackDpi = 320;

    engine::Vec2 m_OriginalRes{0, 0};
    float m_OriginalDPI = 0;
    float FinalDPI = 0;
    engine::Vec2 m_ScreenSizeInch{0, 0};
    engine::Vec2 m_ScreenSizeCm{0, 0};
    engine::Vec2 m_ScalingVector{1, 1};
    float m_Scaling = 1;

    void CalculateData(bool i_LogData = false);
    engine::Vec2 ScreenSizeInch() const { return m_ScreenSizeInch; }
    float ScreenDiagonalSizeInches();
    // The density the screen reports: a simulated device's, else the display's; 0 when unknown.
    static float ReportedDpi();
};

} // namespace CorvaneSDKSlim
