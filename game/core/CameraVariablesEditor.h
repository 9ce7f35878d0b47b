/*
 * Declares the camera's zoom and level-switch settings with their defaults. ZoomType is a set of
 * flags, and the three zoom modes have separate sensitivity and limits, so enabling one leaves the
 * others' tuning alone. The schema returned by a record's Fields() lets the reader in
 * ConfigSchema.h lay JSON over these defaults.
 */
#pragma once
// Camera zoom and the level-switch camera moves.
#include "game/core/ConfigSchema.h"

namespace CorvaneSDKSlim {

// Powers of two, so that modes combine: Dolly and Perspective together are 1 | 4 = 5. A further
// mode needs an unused bit, such as 8.
enum class eCameraZoomType : int { Dolly = 1, Ortho = 2, Perspective = 4 };

struct CameraZoomData {
    float Sensitivity = 0;
    Vec2 Limits{0, 0};
    // Must be declared because the constructor below suppresses the implicit one.
    CameraZoomData() = default;
    CameraZoomData(float sensitivity, Vec2 limits) : Sensitivity(sensitivity), Limits(limits) {}
    static const config::Schema<CameraZoomData>& Fields();
};

// The camera manager's switch record. The camera manager names it CameraManager::Config.
struct CameraManager_Config {
    float StartXTarget = 0;
    float StartDuration = 0;
    Ease StartEase = Ease::Unset;
    float EndXTarget = 0;
    float EndDuration = 0;
    Ease EndEase = Ease::Unset;
    static const config::Schema<CameraManager_Config>& Fields();
};

class CameraVariablesEditorBase {
public:
    // No flag set: pinch zoom is off.
    eCameraZoomType ZoomType = static_cast<eCameraZoomType>(0);
    CameraZoomData ZoomDolly{1, {-5, 5}};
    CameraZoomData ZoomOrtho{1, {2, 5}};
    CameraZoomData ZoomPerspective{20, {25, 90}};
    bool HasZoomType(eCameraZoomType flag) const {
        // With ZoomType at 5, Ortho gives 5 & 2 = 0, so false, and Perspective gives 5 & 4 = 4, so
        // true.
        return (static_cast<int>(ZoomType) & static_cast<int>(flag)) != 0;
    }
    static const config::Schema<CameraVariablesEditorBase>& Fields();
};

class CameraVariablesEditor : public CameraVariablesEditorBase {
public:
    float CameraDragSensivity = 0;
    CameraManager_Config SwitchConfig;
    // Hides the base's Fields(), so the base's settings are read for this class only if this
    // schema includes or lists them.
    static const config::Schema<CameraVariablesEditor>& Fields();
};

} // namespace CorvaneSDKSlim
