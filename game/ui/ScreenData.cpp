/*
 * Derives the screen's size in inches and centimetres from its pixels and density.
 */
#include "game/ui/ScreenData.h"

#include "engine/device/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

namespace CorvaneSDKSlim {

float ScreenData::ReportedDpi() {
    if (engine::Screen::Dpi() > 0)
        return engine::Screen::Dpi();
    // With no current world or no input system the density is 0, meaning unknown.
    const engine::World* world = engine::World::Current();
    const engine::InputSystem* input = world ? world->GetSystem<engine::InputSystem>() : nullptr;
    return input ? input->ReportedDpi() : 0;
}

void ScreenData::CalculateData(bool) {
    m_OriginalRes = {static_cast<float>(engine::Screen::Width()),
                     static_cast<float>(engine::Screen::Height())};
    // The measured density: a simulated device's, else the display's (one figure for both axes).
    m_OriginalDPI = ReportedDpi();
    m_ScalingVector = {1, 1};
    m_Scaling = (m_ScalingVector.x + m_ScalingVector.y) / 2;
    // At 480 dpi, 1080 x 1920 pixels give 2.25 x 4 inches. The fallback also keeps the division
    // below from dividing by zero.
    FinalDPI = m_OriginalDPI != 0 ? ReportedDpi() / m_Scaling : kFallbackDpi;
    m_ScreenSizeInch = m_OriginalRes / FinalDPI;
    m_ScreenSizeCm = m_ScreenSizeInch * 2.54f;
}

float ScreenData::ScreenDiagonalSizeInches() {
    // Recalculated on each call, whereas ScreenSizeInch() returns the last stored result.
    CalculateData();
    return glm::length(m_ScreenSizeInch);
}

} // namespace CorvaneSDKSlim
