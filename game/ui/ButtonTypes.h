#pragma once
// The small types the pressable controls share: their states, why an interactivity changed, where
// the press scale comes from, how a module restyles, and the colour and sprite sets of a button.
#include <array>
#include <memory>

#include "engine/core/Math.h"
#include "engine/reflect/EnumNames.h"
#include "engine/render/Sprite.h"
#include "game/ads/eRewardVideoCallResult.h"
#include "game/config/MenuVariablesEditor.h" // eButtonScaleAnim lives with its configuration record

namespace engine {
template <class T>
class FieldList;
}

namespace CorvaneSDKSlim {

enum class eButtonState : int { Normal = 0, Disabled = 1 };
enum class eButtonInteractivityChangeReason : int { Manual = 0, Reset = 1, RV_Availability = 2 };
enum class eButtonScaleSizeType : int { Default = 0, CustomScale = 1 };
enum class eExtendedButtonModuleType : int { ColorMultiply = 0, ColorSet = 1, SpriteSwap = 2 };

constexpr auto EnumNames(eButtonState) {
    using enum eButtonState;
    return std::array{engine::EnumName{Normal, "Normal"}, engine::EnumName{Disabled, "Disabled"}};
}
constexpr auto EnumNames(eButtonInteractivityChangeReason) {
    using enum eButtonInteractivityChangeReason;
    return std::array{engine::EnumName{Manual, "Manual"}, engine::EnumName{Reset, "Reset"},
                      engine::EnumName{RV_Availability, "RV_Availability"}};
}
constexpr auto EnumNames(eButtonScaleSizeType) {
    using enum eButtonScaleSizeType;
    return std::array{engine::EnumName{Default, "Default"}, engine::EnumName{CustomScale, "CustomScale"}};
}
constexpr auto EnumNames(eExtendedButtonModuleType) {
    using enum eExtendedButtonModuleType;
    return std::array{engine::EnumName{ColorMultiply, "ColorMultiply"},
                      engine::EnumName{ColorSet, "ColorSet"}, engine::EnumName{SpriteSwap, "SpriteSwap"}};
}

// The normal and the disabled colour of a control (the engine button keeps its own pair; modules
// copy it or carry their own).
struct ColorBlock {
    engine::Color normalColor{1, 1, 1, 1};
    engine::Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    static void Fields(engine::FieldList<ColorBlock>& f);
};

// The sprite a module shows while its button looks disabled.
struct SpriteState {
    std::shared_ptr<engine::Sprite> disabledSprite;
};

inline engine::Color Multiply(const engine::Color& a, const engine::Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

} // namespace CorvaneSDKSlim
