#pragma once
// Draws the virtual joystick of the input manager: an outline at the joystick centre and a handle
// at its deflection. Hidden (its object switched off) unless the configuration uses and shows it.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Canvas;
class CanvasScaler;
class Image;
} // namespace engine

namespace CorvaneSDKSlim {

class JoystickUI : public engine::Component {
    BT_COMPONENT(JoystickUI)
public:
    engine::Ref<engine::Image> m_JoystickOutline;
    engine::Ref<engine::Image> m_JoystickHandle;
    engine::Ref<engine::Canvas> m_Canvas;
    engine::Ref<engine::CanvasScaler> m_CanvasScaler;
    float m_CurrentMatchWidthOrHeight = 0;

    // Finds the two images by name and the canvas and scaler among the parents.
    void SetRefs();

    void OnLoaded(engine::LoadContext& context) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static bool IsShown();
    void setSizes();
    void onInputDown(engine::Vec2 i_Position);
    void onInputUp();
    void onScreenChanged(int i_Width, int i_Height);
};

} // namespace CorvaneSDKSlim
