#pragma once
// Turns the pointer into game events. Presses and releases arrive from the HUD's full-screen
// "Input" surface (InputDown / InputUp); while held, the pointer is sampled once per physics step,
// so drag events come at the physics rate. Drag positions are screen pixels divided by the
// screen's dots per inch, so a drag of 1 means one inch on every screen.
#include <vector>

#include "engine/core/Math.h"
#include "engine/events/Event.h"
#include "engine/input/Touch.h"
#include "game/core/ExecutionOrder.h"
#include "game/core/Singleton.h"
#include "game/ui/ScreenData.h"

namespace engine {
class InputSystem;
}

namespace CorvaneSDKSlim {

class InputManager : public Singleton<InputManager> {
    BT_COMPONENT(InputManager)
    BT_EXECUTION_ORDER(eExecutionOrderBase::InputManager)
public:
    using TouchList = std::vector<engine::Touch>;

    static inline engine::Event<engine::Vec2> OnInputDown;
    static inline engine::Event<> OnInputUp;
    static inline engine::Event<engine::Vec2> OnDragDelta;
    static inline engine::Event<engine::Vec2> OnDrag;
    static inline engine::Event<float> OnTouchZoomDelta;
    static inline engine::Event<float> OnTouchZoom;

    bool LogScreenData = false;

    void InputDown();
    void InputUp();

    const ScreenData& GetScreenData() const { return m_ScreenData; }
    bool IsInputDown() const { return m_IsInputDown; }
    engine::Vec2 DeltaDrag() const { return m_DeltaDrag; }
    engine::Vec2 Drag() const { return m_Drag; }
    float TouchZoomDelta() const { return m_TouchZoomDelta; }
    float TouchZoom() const { return m_TouchZoom; }
    engine::Vec2 JoystickDirection() const { return m_JoystickDirection; }
    engine::Vec2 JoystickPosition() const { return m_JoystickPosition; }
    engine::Vec2 JoystickHandleLocalPosition() const { return m_JoystickHandleLocalPosition; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

protected:
    void OnAwakeEvent() override;

private:
    // The input layer of the running world; absent in worlds built without one.
    static engine::InputSystem* Input();
    engine::Vec3 PointerPixels() const;
    engine::Vec3 PointerNormalized() const;

    void resetValues();
    void resetTouchLists();
    void resetJoystick();
    void computeJoystick(engine::Vec3 i_Normalized);
    void calculateMultiTouch();
    void onLevelStarted();
    void onScreenChanged(int i_Width, int i_Height);

    ScreenData m_ScreenData;
    bool m_IsInputDown = false;
    engine::Vec3 m_InputDownPosNormalized{0, 0, 0};
    engine::Vec3 m_LastInputPosNormalized{0, 0, 0};
    engine::Vec2 m_DeltaDrag{0, 0};
    engine::Vec2 m_Drag{0, 0};
    TouchList m_InitTouchListNormalized;
    TouchList m_LastTouchListNormalized;
    TouchList m_CurrTouchListNormalized;
    float m_TouchZoom = 0;
    float m_TouchZoomDelta = 0;
    engine::Vec2 m_JoystickDirection{0, 0};
    engine::Vec2 m_JoystickPosition{0, 0};
    engine::Vec2 m_JoystickHandleLocalPosition{0, 0};
};

} // namespace CorvaneSDKSlim
