/*
 * Sizes the two images against the canvas's reference resolution, then in each Update places them
 * from the joystick state that InputManager computes. m_CurrentMatchWidthOrHeight holds the
 * scaler's last seen match value, which weighs width against height in both the sizing and the
 * scale, so a change of it triggers a new sizing.
 */
#include "game/input/JoystickUI.h"

#include "engine/reflect/LoadContext.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/config/GameConfig.h"
#include "game/core/GameManagerBase.h"
#include "game/input/InputManager.h"

namespace CorvaneSDKSlim {
namespace {

engine::RectTransform* RectOf(engine::Image* image) {
    return image ? image->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

} // namespace

void JoystickUI::SetRefs() {
    m_JoystickOutline = gameObject().FindDeepChild<engine::Image>("Joystick Outline");
    m_JoystickHandle = gameObject().FindDeepChild<engine::Image>("Joystick Handle");
    // Canvas and scaler may be absent: OnLoaded asks only for the images, setSizes then does
    // nothing without a scaler, and Update takes a canvas scale of 1.
    m_Canvas = gameObject().GetComponentInParent<engine::Canvas>();
    m_CanvasScaler = gameObject().GetComponentInParent<engine::CanvasScaler>();
}

void JoystickUI::OnLoaded(engine::LoadContext& context) {
    SetRefs();
    if (!m_JoystickOutline || !m_JoystickHandle)
        context.Fail(
            "JoystickUI needs the images \"Joystick Outline\" and \"Joystick Handle\" among its children");
}

bool JoystickUI::IsShown() {
    const InputVariablesEditor& input = GameConfig::Instance()->Input;
    return input.IsUseJoystick && input.Joystick.IsShowVisuals;
}

void JoystickUI::OnEnable() {
    InputManager::OnInputDown.Add(this, &JoystickUI::onInputDown);
    InputManager::OnInputUp.Add(this, &JoystickUI::onInputUp);
    GameManagerV1::GameManagerBase::OnScreenChanged.Add(this, &JoystickUI::onScreenChanged);
    // The three registrations come before this check, so OnDisable has the same three to remove on
    // either path.
    if (!IsShown()) {
        gameObject().SetActive(false);
        return;
    }
    // Must be stored before setSizes, which uses it as the blend weight.
    if (m_CanvasScaler)
        m_CurrentMatchWidthOrHeight = m_CanvasScaler->MatchWidthOrHeight();
    setSizes();
}

void JoystickUI::OnDisable() {
    InputManager::OnInputDown.Remove(this, &JoystickUI::onInputDown);
    InputManager::OnInputUp.Remove(this, &JoystickUI::onInputUp);
    GameManagerV1::GameManagerBase::OnScreenChanged.Remove(this, &JoystickUI::onScreenChanged);
}

void JoystickUI::setSizes() {
    engine::RectTransform* outline = RectOf(m_JoystickOutline.Get());
    engine::RectTransform* handle = RectOf(m_JoystickHandle.Get());
    if (!outline || !handle || !m_CanvasScaler)
        return;
    const engine::Vec2 reference = m_CanvasScaler->ReferenceResolution();
    // With a reference of 1080 x 1920, a match of 0 gives a side of 1080, 1 gives 1920 and 0.5
    // gives 1500.
    const float side = engine::math::LerpUnclamped(reference.x, reference.y, m_CurrentMatchWidthOrHeight);
    outline->SizeDelta(engine::Vec2{1, 1} * side);
    handle->SizeDelta(outline->SizeDelta() * GameConfig::Instance()->Input.Joystick.HandleRadiusMultiplier);
}

void JoystickUI::onScreenChanged(int /*i_Width*/, int /*i_Height*/) {
    setSizes();
}

void JoystickUI::Update() {
    if (m_CanvasScaler && m_CanvasScaler->MatchWidthOrHeight() != m_CurrentMatchWidthOrHeight) {
        m_CurrentMatchWidthOrHeight = m_CanvasScaler->MatchWidthOrHeight();
        setSizes();
    }
    engine::RectTransform* outline = RectOf(m_JoystickOutline.Get());
    engine::RectTransform* handle = RectOf(m_JoystickHandle.Get());
    if (!IsShown() || !outline || !handle)
        return;
    const InputManager& input = InputManager::Instance();
    const engine::Vec2 inches = input.GetScreenData().ScreenSizeInch();
    const float across = engine::math::LerpUnclamped(inches.x, inches.y, m_CurrentMatchWidthOrHeight);
    // Brings the outline to twice the joystick radius in real inches. At match 0 on a screen 3
    // inches wide, a radius of 0.5 gives 1 / 3 * 0.5 * 2, one third, so the outline is one inch
    // across. An unknown screen size of 0 falls back to 1 rather than dividing by zero.
    const float scale = across > 0 ? 1 / across * GameConfig::Instance()->Input.Joystick.Radius * 2 : 1;
    outline->transform().LocalScale(engine::Vec3{scale, scale, scale});
    const float canvasScale = m_Canvas ? m_Canvas->ScaleFactor() : 1;
    // The joystick centre is in screen pixels; dividing by the canvas scale turns it into canvas
    // units.
    outline->AnchoredPosition(input.JoystickPosition() / canvasScale);
    // The direction is at most 1 long, so the handle's offset ends at half the outline's height: a
    // height of 1080 and a direction of 0.5 give 270.
    handle->AnchoredPosition(input.JoystickHandleLocalPosition() * outline->Height() * 0.5f);
}

void JoystickUI::onInputDown(engine::Vec2 /*i_Position*/) {
    // Only press and release switch the outline; before the first press it is as the content left
    // it.
    if (IsShown() && m_JoystickOutline)
        m_JoystickOutline->gameObject().SetActive(true);
}

void JoystickUI::onInputUp() {
    if (IsShown() && m_JoystickOutline)
        m_JoystickOutline->gameObject().SetActive(false);
}

} // namespace CorvaneSDKSlim
