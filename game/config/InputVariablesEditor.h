#pragma once
// Touch input and joystick tuning.
#include "game/config/ConfigTypes.h"

namespace CorvaneSDKSlim {

struct JoystickData {
    bool IsShowVisuals = false;
    bool IsStatic = false;
    bool IsResetDirection = false;
    float Radius = 120;
    float HandleRadiusMultiplier = 0.25f;
    static void Fields(engine::FieldList<JoystickData>& f);
};

class InputVariablesEditorBase {
public:
    Vec2 DragSensitivity{1, 1};
    bool IsUseJoystick = false;
    JoystickData Joystick;
    bool CalculateMultiTouch = false;
    // Described for the game subclass that is read (R derives from this record).
    template <class R>
    static void Fields(engine::FieldList<R>& f);
};

class InputVariablesEditor : public InputVariablesEditorBase {};

} // namespace CorvaneSDKSlim
