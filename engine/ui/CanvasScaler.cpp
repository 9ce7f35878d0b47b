/*
 * Each change of a setting marks the canvas beside this component dirty, while the factor itself
 * is computed afresh from the screen size passed in.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::Changed() {
    if (auto* canvas = gameObject().GetComponent<Canvas>())
        canvas->MarkDirty();
}

float CanvasScaler::ComputeScaleFactor(Vec2 screen) const {
    if (m_mode == ScaleMode::ConstantPixelSize || screen.x <= 0 || screen.y <= 0 || m_reference.x <= 0 ||
        m_reference.y <= 0)
        return m_constant;
    // Blending logarithms balances opposite ratios: twice the reference width and half its height
    // at match 0.5 give exp2(0) = 1.
    const float logW = std::log2(screen.x / m_reference.x);
    const float logH = std::log2(screen.y / m_reference.y);
    return std::exp2(math::LerpUnclamped(logW, logH, m_match));
}

} // namespace engine
