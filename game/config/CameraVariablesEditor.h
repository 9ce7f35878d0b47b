#pragma once
// Camera zoom and the level-switch camera moves.
#include <array>

#include "game/config/ConfigTypes.h"

namespace CorvaneSDKSlim {

// A set of flags: content lists the ones that are on, ["Dolly", "Perspective"].
enum class eCameraZoomType : int { Dolly = 1, Ortho = 2, Perspective = 4 };
constexpr auto EnumNames(eCameraZoomType) {
    using enum eCameraZoomType;
    return std::array{engine::EnumName{Dolly, "Dolly"}, engine::EnumName{Ortho, "Ortho"},
                      engine::EnumName{Perspective, "Perspective"}};
}
constexpr bool IsFlagEnum(eCameraZoomType) {
    return true;
}

struct CameraZoomData {
    float Sensitivity = 0;
    Vec2 Limits{0, 0};
    CameraZoomData() = default;
    CameraZoomData(float sensitivity, Vec2 limits) : Sensitivity(sensitivity), Limits(limits) {}
    static void Fields(engine::FieldList<CameraZoomData>& f);
};

// The camera manager's switch record. The camera manager names it CameraManager::Config.
struct CameraManager_Config {
    float StartXTarget = 0;
    float StartDuration = 0;
    OptionalEase StartEase;
    float EndXTarget = 0;
    float EndDuration = 0;
    OptionalEase EndEase;
    static void Fields(engine::FieldList<CameraManager_Config>& f);
};

class CameraVariablesEditorBase {
public:
    // No flag set: pinch zoom is off.
    eCameraZoomType ZoomType = static_cast<eCameraZoomType>(0);
    CameraZoomData ZoomDolly{1, {-5, 5}};
    CameraZoomData ZoomOrtho{1, {2, 5}};
    CameraZoomData ZoomPerspective{20, {25, 90}};
    bool HasZoomType(eCameraZoomType flag) const {
        return (static_cast<int>(ZoomType) & static_cast<int>(flag)) != 0;
    }
    // Described for the game subclass that is read (R derives from this record).
    template <class R>
    static void Fields(engine::FieldList<R>& f);
};

class CameraVariablesEditor : public CameraVariablesEditorBase {
public:
    float CameraDragSensivity = 0;
    CameraManager_Config SwitchConfig;
    static void Fields(engine::FieldList<CameraVariablesEditor>& f);
};

} // namespace CorvaneSDKSlim
