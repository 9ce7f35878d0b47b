#pragma once
// Every pressable control of the game. On top of the engine button's click it gives press feedback
// (a scale punch or scale-in/out and a haptic), raw press, release and drag events, a set-up/reset
// cycle driven by the screen that shows it, interactivity changes that say why they happened, and a
// disabled look that tints its graphics, greys out its main image and restyles its modules.
//
// A button starts unset-up. Setup wires its handlers and makes it pressable; a second Setup before a
// ResetState is ignored, so handlers are never added twice. ResetState drops every handler (those
// other code added too) and makes it unpressable while keeping its look.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/HapticTypes.h"
#include "game/ui/ButtonTypes.h"

namespace engine {
class TweenSystem;
}

namespace CorvaneSDKSlim {

class ExtendedButtonModuleBehaviour;

class ExtendedButton : public engine::Button {
    BT_COMPONENT(ExtendedButton)
public:
    using InteractivityChangedCallback =
        std::function<void(bool i_Value, eButtonInteractivityChangeReason i_Reason)>;
    using PointerCallback = std::function<void(const engine::PointerEventData&)>;
    using ClickAction = std::function<void()>;

    static constexpr std::string_view k_MaterialID_Desaturated = engine::Material::kDesaturate;

    // Any argument may be left out (or empty). Ignored while the button is set up.
    void Setup(ClickAction i_OnClick = {}, PointerCallback i_OnDownEvent = {},
               PointerCallback i_OnUpEvent = {}, PointerCallback i_OnBeginDragEvent = {},
               PointerCallback i_OnDragEvent = {}, PointerCallback i_OnEndDragEvent = {},
               InteractivityChangedCallback i_OnInteractivityChanged = {});
    // Adds the click action; replaces the five pointer events and the interactivity event with the
    // given ones (an empty one leaves the event without handlers).
    void SetEvents(ClickAction i_OnClick = {}, PointerCallback i_OnDownEvent = {},
                   PointerCallback i_OnUpEvent = {}, PointerCallback i_OnBeginDragEvent = {},
                   PointerCallback i_OnDragEvent = {}, PointerCallback i_OnEndDragEvent = {},
                   InteractivityChangedCallback i_OnInteractivityChanged = {});

    virtual void ResetState();
    virtual void SetInteractable(bool i_Value);
    virtual void SetInteractable(bool i_Value, eButtonInteractivityChangeReason i_Reason);
    virtual void SetGraphicsVisibility(bool i_Value);
    virtual void SetAssetsState(eButtonState i_ButtonState);

    // Set up for the current opening. Setting it to true also runs the first-time set-up.
    bool m_IsSetup() const { return IsSetup_; }
    void m_IsSetup(bool i_Value);
    eButtonState CurrState() const { return m_CurrState; }
    const engine::Vec3& OriginalScale() const { return m_OriginalScale; }
    // What the press feedback scales: m_ScalerTransform's object, or the button's own.
    engine::GameObject& ScaleTarget() const;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Press and release events. The drag events are the engine button's OnBeginDragEvent,
    // OnDragEvent and OnEndDragEvent, raised here whatever the interactability.
    engine::Event<const engine::PointerEventData&> OnDownEvent;
    engine::Event<const engine::PointerEventData&> OnUpEvent;
    engine::Event<bool, eButtonInteractivityChangeReason> OnInteractivityChanged;
    // Run on every press and release, after the events.
    std::function<void()> onDown;
    std::function<void()> onUp;

    // Per button, set in the scene.
    bool CanDoScaleAnim = true;
    eButtonScaleSizeType ScaleSizeType = eButtonScaleSizeType::Default;
    engine::Vec3 CustomScale{1, 1, 1};
    bool CanDoHaptics = true;
    eHapticTypes HapticType = eHapticTypes::Selection;
    bool ResetOnDisable = true;
    std::shared_ptr<engine::Material> MaterialOverride;
    std::vector<engine::Ref<ExtendedButtonModuleBehaviour>> m_Modules;
    engine::Ref<engine::GameObject> m_ScalerTransform;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::Image> m_OriginalImage;
    std::vector<engine::Ref<engine::Image>> m_Images;
    std::vector<engine::Ref<engine::Text>> m_Texts;
    std::vector<engine::Ref<engine::Text>> m_RichTexts;

    // Captured while the look is Normal, one per graphic.
    std::vector<engine::Color> m_ImagesOriginalColors;
    std::vector<engine::Color> m_TextsOriginalColors;
    std::vector<engine::Color> m_RichTextsOriginalColors;
    std::vector<engine::Color> m_RichTextsOutlineOriginalColors;

protected:
    virtual void OnEnableImpl() {}
    virtual void OnDisableImpl() {}
    virtual void firstTimeSetup();
    // The set-up shared by every variant: false (and nothing done) while already set up; else marks
    // the button set up (which runs the first-time set-up) and installs the events.
    bool BeginSetup(ClickAction i_OnClick, PointerCallback i_OnDownEvent, PointerCallback i_OnUpEvent,
                    PointerCallback i_OnBeginDragEvent, PointerCallback i_OnDragEvent,
                    PointerCallback i_OnEndDragEvent, InteractivityChangedCallback i_OnInteractivityChanged);
    void DoInputFeedback(bool i_Down);
    engine::TweenSystem* Tweens() const;

    bool m_OneTimeSetup = false;
    eButtonState m_CurrState = eButtonState::Normal;
    engine::Vec3 m_OriginalScale{1, 1, 1};
    engine::Ref<engine::GameObject> m_DummyTransform;

private:
    bool IsSetup_ = false;
};

} // namespace CorvaneSDKSlim
