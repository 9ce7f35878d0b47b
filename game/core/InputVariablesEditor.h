/*
 * Groups drag and joystick defaults into records whose Fields() tables describe them for
 * configuration.
 */
#pragma once
// Touch input and joystick tuning.
#include "game/core/ConfigSchema.h"

namespace CorvaneSDKSlim {

struct JoystickData {
    bool IsShowVisuals = false;
    bool IsStatic = false;
    bool IsResetDirection = false;
    float Radius = 120;
    float HandleRadiusMultiplier = 0.25f;
    static const config::Schema<JoystickData>& Fields();
};

class InputVariablesEditorBase {
public:
    Vec2 DragSensitivity{1, 1};
    bool IsUseJoystick = false;
    JoystickData Joystick;
    bool CalculateMultiTouch = false;
    static const config::Schema<InputVariablesEditorBase>& Fields();
};

// Adds no members; the inherited Fields() still describes the base type.
class InputVariablesEditor : public InputVariablesEditorBase {};

} // namespace CorvaneSDKSlim
