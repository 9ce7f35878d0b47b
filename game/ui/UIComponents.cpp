/*
 * Pairs each component type with a callback that lists its fields as a name and a way to reach the
 * value. The button types share one template for their common fields, so a field added there
 * reaches all of them, and the RV type appends its own. The strings are the names that content
 * uses, so renaming one affects the files that mention it.
 */
#include "game/ui/UIComponents.h"

#include "engine/render/MaterialCodec.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/ui/ExtendedButton.h"
#include "game/ui/ExtendedButtonModuleBehaviour.h"
#include "game/ui/ExtendedButton_FadeAnim.h"
#include "game/ui/ExtendedButton_RV.h"
#include "game/ui/ImageToggle.h"
#include "game/ui/ToggleButton.h"
#include "game/ui/ToggleButton2.h"
#include "game/ui/VibrationButton.h"

namespace CorvaneSDKSlim {
namespace {

// What every extended button carries: the engine button's flag and colours, then its own settings.
template <class T>
void ButtonFields(engine::FieldList<T>& f) {
    // These three entries go through accessors instead of member pointers, so writing a value runs
    // the button's setter. The same name reads with no argument and writes with one.
    f.template Property<bool>(
        "interactable", [](const T& b) { return b.Interactable(); },
        [](T& b, const bool& v) { b.Interactable(v); });
    f.template Property<engine::Color>(
        "normalColor", [](const T& b) { return b.NormalColor(); },
        [](T& b, const engine::Color& v) { b.NormalColor(v); });
    f.template Property<engine::Color>(
        "disabledColor", [](const T& b) { return b.DisabledColor(); },
        [](T& b, const engine::Color& v) { b.DisabledColor(v); });
    // Named through T, so a type compiles here only if it has all these members, its own or
    // inherited.
    f.Add("CanDoScaleAnim", &T::CanDoScaleAnim);
    f.Add("ScaleSizeType", &T::ScaleSizeType);
    f.Add("CustomScale", &T::CustomScale);
    f.Add("CanDoHaptics", &T::CanDoHaptics);
    f.Add("HapticType", &T::HapticType);
    f.Add("ResetOnDisable", &T::ResetOnDisable);
    f.Add("MaterialOverride", &T::MaterialOverride);
    f.Add("m_Modules", &T::m_Modules);
    f.Add("m_ScalerTransform", &T::m_ScalerTransform);
    f.Add("m_CanvasGroup", &T::m_CanvasGroup);
    f.Add("m_OriginalImage", &T::m_OriginalImage);
    f.Add("m_Images", &T::m_Images);
    f.Add("m_Texts", &T::m_Texts);
    f.Add("m_RichTexts", &T::m_RichTexts);
}

} // namespace

void RegisterUIComponents(engine::ComponentRegistry& r) {
    // T is deduced from the list's type, so each registration describes its own class and not a
    // common base.
    r.Register<ExtendedButton>([](engine::FieldList<ExtendedButton>& f) { ButtonFields(f); });
    r.Register<ExtendedButton_FadeAnim>(
        [](engine::FieldList<ExtendedButton_FadeAnim>& f) { ButtonFields(f); });
    r.Register<ExtendedButton_RV>([](engine::FieldList<ExtendedButton_RV>& f) {
        ButtonFields(f);
        f.Add("DisableButtonAfterAdShown", &ExtendedButton_RV::DisableButtonAfterAdShown);
        f.Add("DisableVisualOnClick", &ExtendedButton_RV::DisableVisualOnClick);
        f.Add("OpenConfirmationScreen", &ExtendedButton_RV::OpenConfirmationScreen);
    });
    // The disabled sprite of a sprite-swapping module is set by code: sprites are no content field
    // type.
    r.Register<ExtendedButtonModuleBehaviour>([](engine::FieldList<ExtendedButtonModuleBehaviour>& f) {
        using M = ExtendedButtonModuleBehaviour;
        f.Add("m_Type", &M::m_Type);
        f.Add("m_CopyColorStatesFromParent", &M::m_CopyColorStatesFromParent);
        f.Add("m_ColorStates", &M::m_ColorStates);
        f.Add("m_CopyImageMaterialFromParent", &M::m_CopyImageMaterialFromParent);
        f.Add("m_Image", &M::m_Image);
        f.Add("m_Text", &M::m_Text);
        f.Add("m_RichText", &M::m_RichText);
    });
    // Plain member pointers: no setter stands in between to react when a value is written.
    r.Register<ImageToggle>([](engine::FieldList<ImageToggle>& f) {
        f.Add("m_State", &ImageToggle::m_State);
        f.Add("OnImage", &ImageToggle::OnImage);
        f.Add("OffImage", &ImageToggle::OffImage);
    });
    // The toggles and the vibration button gather their parts from their children when read.
    r.Register<UI::ToggleButton>(
        [](engine::FieldList<UI::ToggleButton>& f) { f.Add("m_isOn", &UI::ToggleButton::m_isOn); });
    // A loaded m_isOn reaches the image when OnEnable passes it to SetState.
    r.Register<UI::ToggleButton2>(
        [](engine::FieldList<UI::ToggleButton2>& f) { f.Add("m_isOn", &UI::ToggleButton2::m_isOn); });
    // No field callback: the on/off value lives in StorageManager, so content has nothing to set
    // here.
    r.Register<VibrationButton>();
}

} // namespace CorvaneSDKSlim
