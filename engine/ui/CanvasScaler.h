#pragma once
// Picks a screen canvas's scale factor. With a constant pixel size the factor is fixed; scaling
// with the screen size blends the width and height ratios to the reference resolution
// logarithmically by `MatchWidthOrHeight` (0 = follow the width, 1 = follow the height).
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
    BT_COMPONENT(CanvasScaler)
public:
    ScaleMode UIScaleMode() const { return m_mode; }
    void UIScaleMode(ScaleMode m) {
        m_mode = m;
        Changed();
    }
    Vec2 ReferenceResolution() const { return m_reference; }
    void ReferenceResolution(Vec2 r) {
        m_reference = r;
        Changed();
    }
    float MatchWidthOrHeight() const { return m_match; }
    void MatchWidthOrHeight(float m) {
        m_match = math::Clamp01(m);
        Changed();
    }
    float ScaleFactor() const { return m_constant; }
    void ScaleFactor(float f) {
        m_constant = f > 0 ? f : 1;
        Changed();
    }

    float ComputeScaleFactor(Vec2 screenSize) const;

private:
    // The canvas on this object is laid out again.
    void Changed();

    ScaleMode m_mode = ScaleMode::ScaleWithScreenSize;
    Vec2 m_reference{1080, 1920};
    float m_match = 0;
    float m_constant = 1;
};

} // namespace engine
