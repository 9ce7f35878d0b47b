/*
 * Keeps the state of one press, of the virtual joystick and of a two-finger zoom, and raises
 * events from them. InputDown sets the start point, FixedUpdate measures drag and joystick against
 * it until InputUp, and Update follows the touches whether or not a press is held. All three share
 * the density in m_ScreenData, which is measured on waking, at Start and at each screen change.
 */
#include "game/input/InputManager.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "game/config/GameConfig.h"
#include "game/core/GameManagerBase.h"

namespace CorvaneSDKSlim {
namespace {

// Below this squared length a vector counts as zero.
constexpr float kZeroSqr = 9.99999944e-11f;

const InputVariablesEditor& InputVars() {
    return GameConfig::Instance()->Input;
}

bool IsZero(engine::Vec2 v) {
    return glm::dot(v, v) < kZeroSqr;
}

} // namespace

engine::InputSystem* InputManager::Input() {
    return engine::World::Current()->GetSystem<engine::InputSystem>();
}

engine::Vec3 InputManager::PointerPixels() const {
    const engine::InputSystem* input = Input();
    // In a world without an input layer the pointer stays at the origin, so a held press there
    // produces no drag.
    return input ? input->PointerPosition3() : engine::Vec3{0, 0, 0};
}

engine::Vec3 InputManager::PointerNormalized() const {
    return PointerPixels() / m_ScreenData.FinalDPI;
}

void InputManager::OnAwakeEvent() {
    m_ScreenData.CalculateData(LogScreenData);
    if (LogScreenData)
        engine::log::Info("ScreenData: dpi {}, {} x {} inches", m_ScreenData.FinalDPI,
                          m_ScreenData.m_ScreenSizeInch.x, m_ScreenData.m_ScreenSizeInch.y);
    // Gives the touch lists a common starting point before the first Update.
    resetTouchLists();
}

// The host attaches its input layer (and with it the display's density) after the start-up scene
// has woken, so the first frame measures again.
void InputManager::Start() {
    m_ScreenData.CalculateData(false);
}

void InputManager::OnEnable() {
    GameManagerV1::GameManagerBase::OnLevelStarted.Add(this, &InputManager::onLevelStarted);
    GameManagerV1::GameManagerBase::OnScreenChanged.Add(this, &InputManager::onScreenChanged);
}

void InputManager::OnDisable() {
    GameManagerV1::GameManagerBase::OnLevelStarted.Remove(this, &InputManager::onLevelStarted);
    GameManagerV1::GameManagerBase::OnScreenChanged.Remove(this, &InputManager::onScreenChanged);
}

void InputManager::onLevelStarted() {
    // With IsResetDirection off, resetJoystick carries the old direction into the next press;
    // clearing it here keeps a deflection from the previous level out of the new one.
    m_JoystickDirection = {0, 0};
    m_JoystickPosition = {0, 0};
    m_JoystickHandleLocalPosition = {0, 0};
}

void InputManager::onScreenChanged(int /*i_Width*/, int /*i_Height*/) {
    m_ScreenData.CalculateData(false);
}

void InputManager::resetValues() {
    m_Drag = {0, 0};
    m_DeltaDrag = {0, 0};
    m_InitTouchListNormalized.clear();
    m_LastTouchListNormalized.clear();
}

// Start and last position are set to the same point, so the first drag step is measured from the
// press. The event comes last, when listeners can already read the new state. It carries pixels,
// while the stored positions are in inches.
void InputManager::InputDown() {
    resetValues();
    resetJoystick();
    m_IsInputDown = true;
    const engine::Vec3 p = PointerNormalized();
    m_InputDownPosNormalized = p;
    m_LastInputPosNormalized = p;
    const engine::Vec3 pixels = PointerPixels();
    OnInputDown.Raise({pixels.x, pixels.y});
}

// Drag values are zeroed and the flag is cleared before the event, so a listener that reads Drag()
// or IsInputDown() sees the press as over.
void InputManager::InputUp() {
    resetValues();
    resetJoystick();
    m_IsInputDown = false;
    OnInputUp.Raise();
}

void InputManager::FixedUpdate() {
    if (!m_IsInputDown)
        return;
    const engine::Vec3 p = PointerNormalized();
    const engine::Vec2 sensitivity = InputVars().DragSensitivity;
    m_Drag = (engine::Vec2(p) - engine::Vec2(m_InputDownPosNormalized)) * sensitivity;
    m_DeltaDrag = (engine::Vec2(p) - engine::Vec2(m_LastInputPosNormalized)) * sensitivity;
    // m_Drag is the whole way from the press, so this repeats at every physics step while the
    // pointer is held away from its start, even when it rests. The delta event below needs
    // movement since the last step.
    if (!IsZero(m_Drag))
        OnDrag.Raise(m_Drag);
    if (!IsZero(m_DeltaDrag))
        OnDragDelta.Raise(m_DeltaDrag);
    m_LastInputPosNormalized = p;
    if (InputVars().IsUseJoystick)
        computeJoystick(p);
}

void InputManager::computeJoystick(engine::Vec3 i_Normalized) {
    const JoystickData& joystick = InputVars().Joystick;
    const float dpi = m_ScreenData.FinalDPI;
    // The centre is kept in pixels but Radius is in inches, hence the division. At 200 dpi, with
    // the centre at 400 pixels, the pointer at 3 inches and a radius of 0.5, this gives (3 - 2) /
    // 0.5 = 2, which is then cut to length 1.
    m_JoystickDirection = (engine::Vec2(i_Normalized) - m_JoystickPosition / dpi) / joystick.Radius;
    if (glm::length(m_JoystickDirection) > 1) {
        m_JoystickDirection = glm::normalize(m_JoystickDirection);
        // A joystick that is not static trails the pointer at one radius. In the same example the
        // centre moves to 600 - 1 * 0.5 * 200 = 500 pixels.
        if (!joystick.IsStatic)
            m_JoystickPosition = engine::Vec2(PointerPixels()) - m_JoystickDirection * joystick.Radius * dpi;
    }
    m_JoystickHandleLocalPosition = m_JoystickDirection;
}

void InputManager::resetJoystick() {
    if (!InputVars().IsUseJoystick)
        return;
    const JoystickData& joystick = InputVars().Joystick;
    const engine::Vec2 pixels(PointerPixels());
    if (joystick.IsResetDirection) {
        if (IsZero(m_JoystickDirection)) {
            m_JoystickDirection = {0, 0};
            m_JoystickPosition = pixels;
            m_JoystickHandleLocalPosition = pixels;
        } else {
            m_JoystickDirection = glm::normalize(m_JoystickDirection) * 0.05f;
            m_JoystickPosition = pixels - m_JoystickDirection;
            m_JoystickHandleLocalPosition = pixels - m_JoystickDirection;
        }
    } else {
        // Places the centre so that the old direction survives the press: direction 0.5, radius 1
        // and 100 dpi with the pointer at 300 pixels put it at 250, and computeJoystick gets (3 -
        // 2.5) / 1 = 0.5 again.
        m_JoystickPosition = pixels - m_JoystickDirection * joystick.Radius * m_ScreenData.FinalDPI;
        m_JoystickHandleLocalPosition = m_JoystickDirection;
    }
    computeJoystick(PointerNormalized());
}

// Copies the current list, so that list must be filled first. Both baselines then have its size,
// which calculateMultiTouch relies on when it indexes them.
void InputManager::resetTouchLists() {
    m_TouchZoom = 0;
    m_TouchZoomDelta = 0;
    m_InitTouchListNormalized = m_CurrTouchListNormalized;
    m_LastTouchListNormalized = m_CurrTouchListNormalized;
}

void InputManager::Update() {
    if (InputVars().CalculateMultiTouch)
        calculateMultiTouch();
}

void InputManager::calculateMultiTouch() {
    m_CurrTouchListNormalized.clear();
    if (const engine::InputSystem* input = Input()) {
        for (const engine::Touch& touch : input->Touches()) {
            // A lifted finger is left out at once, so the count changes and the zoom starts
            // afresh.
            if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)
                continue;
            engine::Touch normalized = touch;
            normalized.position /= m_ScreenData.FinalDPI;
            m_CurrTouchListNormalized.push_back(normalized);
        }
    }
    // Also catches the first pass after a press or release, as resetValues empties both baselines.
    if (m_CurrTouchListNormalized.size() != m_InitTouchListNormalized.size())
        resetTouchLists();
    if (m_CurrTouchListNormalized.size() < 2)
        return;
    const TouchList& init = m_InitTouchListNormalized;
    const TouchList& curr = m_CurrTouchListNormalized;
    // The count can stay the same while one finger replaces another; measuring across different
    // fingers would make the zoom jump.
    if (init[0].fingerId != curr[0].fingerId || init[1].fingerId != curr[1].fingerId) {
        resetTouchLists();
        return;
    }
    // Fingers that began 1.0 inch apart, were 1.4 apart last time and are 1.5 apart now give a
    // zoom of 0.5 and a delta of 0.1.
    const float now = glm::distance(curr[0].position, curr[1].position);
    m_TouchZoom = now - glm::distance(init[0].position, init[1].position);
    m_TouchZoomDelta =
        now - glm::distance(m_LastTouchListNormalized[0].position, m_LastTouchListNormalized[1].position);
    m_LastTouchListNormalized = m_CurrTouchListNormalized;
    if (m_TouchZoomDelta != 0) {
        OnTouchZoom.Raise(m_TouchZoom);
        OnTouchZoomDelta.Raise(m_TouchZoomDelta);
    }
}

} // namespace CorvaneSDKSlim
