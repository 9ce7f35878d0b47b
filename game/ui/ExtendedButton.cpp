/*
 * Drives a button through set-up, press feedback, changes of look and reset. Setup goes through
 * BeginSetup, which runs the one-time work and installs the handlers, and then makes the button
 * pressable through SetInteractable, which repaints the graphics with SetAssetsState. Presses and
 * releases go to the engine button first, then to the scale and haptic feedback, then to the
 * handlers. ResetState undoes the set-up so that the next opening can call Setup again. The
 * original colours are recorded only while the look is Normal, and every later tint starts from
 * them.
 */
#include "game/ui/ExtendedButton.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/audio/HapticManager.h"
#include "game/config/GameConfig.h"
#include "game/core/ManagersBase.h"
#include "game/ui/ExtendedButtonModuleBehaviour.h"

namespace CorvaneSDKSlim {
namespace {

// Read at each press, never cached; without a configuration the record's defaults apply (no scale,
// no haptics).
const MenuVariablesEditor& MenuVars() {
    // Static because a reference to it is returned and has to outlive this call.
    static const MenuVariablesEditor defaults;
    const GameConfig* config = GameConfig::Instance();
    return config ? config->Menus : defaults;
}

// An empty callback is not added, because calling an empty std::function throws
// std::bad_function_call.
template <class F>
void Replace(engine::Event<const engine::PointerEventData&>& event, const F& callback) {
    event.Clear();
    if (callback)
        event.Add(callback);
}

} // namespace

void ExtendedButton::m_IsSetup(bool i_Value) {
    IsSetup_ = i_Value;
    if (i_Value)
        firstTimeSetup();
}

void ExtendedButton::Setup(ClickAction i_OnClick, PointerCallback i_OnDownEvent, PointerCallback i_OnUpEvent,
                           PointerCallback i_OnBeginDragEvent, PointerCallback i_OnDragEvent,
                           PointerCallback i_OnEndDragEvent,
                           InteractivityChangedCallback i_OnInteractivityChanged) {
    // Interactivity changes last, when the handlers are in place, so i_OnInteractivityChanged
    // hears of it if the button was unpressable until now. While already set up, the call leaves
    // interactivity alone too.
    if (BeginSetup(std::move(i_OnClick), std::move(i_OnDownEvent), std::move(i_OnUpEvent),
                   std::move(i_OnBeginDragEvent), std::move(i_OnDragEvent), std::move(i_OnEndDragEvent),
                   std::move(i_OnInteractivityChanged)))
        SetInteractable(true);
}

bool ExtendedButton::BeginSetup(ClickAction i_OnClick, PointerCallback i_OnDownEvent,
                                PointerCallback i_OnUpEvent, PointerCallback i_OnBeginDragEvent,
                                PointerCallback i_OnDragEvent, PointerCallback i_OnEndDragEvent,
                                InteractivityChangedCallback i_OnInteractivityChanged) {
    if (m_IsSetup())
        return false;
    // This runs the first-time set-up if Awake has not done so yet, so the scale, the material and
    // the modules are ready before a caller changes the look.
    m_IsSetup(true);
    SetEvents(std::move(i_OnClick), std::move(i_OnDownEvent), std::move(i_OnUpEvent),
              std::move(i_OnBeginDragEvent), std::move(i_OnDragEvent), std::move(i_OnEndDragEvent),
              std::move(i_OnInteractivityChanged));
    return true;
}

void ExtendedButton::SetEvents(ClickAction i_OnClick, PointerCallback i_OnDownEvent,
                               PointerCallback i_OnUpEvent, PointerCallback i_OnBeginDragEvent,
                               PointerCallback i_OnDragEvent, PointerCallback i_OnEndDragEvent,
                               InteractivityChangedCallback i_OnInteractivityChanged) {
    // The click action is added without clearing, so click handlers that other code attached
    // earlier stay. It also means that calling SetEvents twice with a click action leaves both in
    // place.
    if (i_OnClick)
        OnClick.Add(std::move(i_OnClick));
    Replace(OnDownEvent, i_OnDownEvent);
    Replace(OnUpEvent, i_OnUpEvent);
    Replace(OnBeginDragEvent, i_OnBeginDragEvent);
    Replace(OnDragEvent, i_OnDragEvent);
    Replace(OnEndDragEvent, i_OnEndDragEvent);
    OnInteractivityChanged.Clear();
    if (i_OnInteractivityChanged)
        OnInteractivityChanged.Add(std::move(i_OnInteractivityChanged));
}

// Runs once per button, from Awake or from the first set-up, whichever comes first. The order
// matters: the private material copy is made before the modules receive the material, so they get
// the same copy and turn grey along with the main image.
void ExtendedButton::firstTimeSetup() {
    if (m_OneTimeSetup)
        return;
    m_OriginalScale = transform().LocalScale();
    engine::Image* original = m_OriginalImage.Get();
    if (MaterialOverride && original) {
        // A private copy, so greying this button out never greys out others sharing the material.
        MaterialOverride = std::make_shared<engine::Material>(*MaterialOverride);
        original->SetMaterial(MaterialOverride);
    }
    // The modules get the colours as they are now; later changes to the button's own pair are not
    // passed on by this one-time step.
    const ColorBlock colors{NormalColor(), DisabledColor()};
    for (const auto& ref : m_Modules)
        if (ExtendedButtonModuleBehaviour* module = ref.Get())
            module->SetData(MaterialOverride, colors);
    m_OneTimeSetup = true;
}

void ExtendedButton::Awake() {
    firstTimeSetup();
}

void ExtendedButton::OnEnable() {
    engine::Button::OnEnable();
    // Before the first-time set-up m_OriginalScale still holds its default of 1, and applying it
    // would overwrite the scale set in the scene.
    if (m_OneTimeSetup)
        transform().LocalScale(m_OriginalScale);
    OnEnableImpl();
}

void ExtendedButton::OnDisable() {
    engine::Button::OnDisable();
    // A button that hides is reset by default, so its screen has to call Setup again at the next
    // opening. With ResetOnDisable off, the handlers and the set-up mark survive hiding.
    if (m_IsSetup() && ResetOnDisable)
        ResetState();
    OnDisableImpl();
}

engine::TweenSystem* ExtendedButton::Tweens() const {
    return GetWorld().GetSystem<engine::TweenSystem>();
}

engine::GameObject& ExtendedButton::ScaleTarget() const {
    engine::GameObject* scaler = m_ScalerTransform.Get();
    return scaler ? *scaler : gameObject();
}

void ExtendedButton::ResetState() {
    // Clearing the mark first lets a later Setup through; the one-time work is not repeated, since
    // m_OneTimeSetup stays true.
    m_IsSetup(false);
    OnClick.Clear();
    OnDownEvent.Clear();
    OnUpEvent.Clear();
    OnBeginDragEvent.Clear();
    OnDragEvent.Clear();
    OnEndDragEvent.Clear();
    OnInteractivityChanged.Clear();
    // Stops press feedback that is still running, so no tween goes on scaling the object after the
    // reset.
    if (engine::TweenSystem* tweens = Tweens())
        tweens->KillTarget(ScaleTarget().transform());
    // The handlers are gone by now, so none of them hears this change. The Reset reason makes
    // SetInteractable skip the repaint, and the button keeps its look while it closes.
    SetInteractable(false, eButtonInteractivityChangeReason::Reset);
}

void ExtendedButton::SetInteractable(bool i_Value) {
    SetInteractable(i_Value, eButtonInteractivityChangeReason::Manual);
}

// The look is applied on every call except a reset, but the event is raised only when the flag
// really changes: passing true twice repaints twice and notifies at most once.
void ExtendedButton::SetInteractable(bool i_Value, eButtonInteractivityChangeReason i_Reason) {
    const bool was = Interactable();
    Interactable(i_Value);
    if (i_Reason != eButtonInteractivityChangeReason::Reset)
        SetAssetsState(i_Value ? eButtonState::Normal : eButtonState::Disabled);
    if (was != i_Value)
        OnInteractivityChanged.Raise(i_Value, i_Reason);
}

// Changes only the alpha, not whether the button can be pressed. Without a canvas group it does
// nothing.
void ExtendedButton::SetGraphicsVisibility(bool i_Value) {
    if (engine::CanvasGroup* group = m_CanvasGroup.Get())
        group->Alpha(i_Value ? 1.0f : 0.0f);
}

// Paints the modules, the material and the listed graphics for the given state. Each colour is
// computed from its recorded original and not from what is on screen, so repeated calls don't
// darken it further: an original red of 0.5 with a disabled red of 0.8 gives 0.4 each time, and
// Normal brings back 0.5.
void ExtendedButton::SetAssetsState(eButtonState i_ButtonState) {
    for (const auto& ref : m_Modules)
        if (ExtendedButtonModuleBehaviour* module = ref.Get())
            module->SetState(i_ButtonState);
    const bool disabled = i_ButtonState == eButtonState::Disabled;
    if (MaterialOverride)
        MaterialOverride->SetFloat(k_MaterialID_Desaturated, disabled ? 1.0f : 0.0f);
    // Multiplying by white leaves a colour unchanged, so the same loops also restore the normal
    // look.
    const engine::Color tint = disabled ? DisabledColor() : engine::Color{1, 1, 1, 1};
    // This tests the state before the call. Colours changed by other code while the button looks
    // normal thus become the new originals, and tinted ones are never recorded.
    const bool capture = m_CurrState == eButtonState::Normal;
    // The captured lists follow the graphic lists, which content may have changed since the last look.
    m_ImagesOriginalColors.resize(m_Images.size());
    m_TextsOriginalColors.resize(m_Texts.size());
    m_RichTextsOriginalColors.resize(m_RichTexts.size());
    m_RichTextsOutlineOriginalColors.resize(m_RichTexts.size());

    const engine::Image* original = m_OriginalImage.Get();
    for (size_t i = 0; i < m_Images.size(); ++i) {
        engine::Image* image = m_Images[i].Get();
        if (!image)
            continue;
        if (capture)
            m_ImagesOriginalColors[i] = image->GetColor();
        // The main image is recorded but not tinted, as its disabled look comes from the
        // desaturated material.
        if (image != original)
            image->SetColor(Multiply(m_ImagesOriginalColors[i], tint));
    }
    for (size_t i = 0; i < m_Texts.size(); ++i) {
        engine::Text* text = m_Texts[i].Get();
        if (!text)
            continue;
        if (capture)
            m_TextsOriginalColors[i] = text->GetColor();
        text->SetColor(Multiply(m_TextsOriginalColors[i], tint));
    }
    for (size_t i = 0; i < m_RichTexts.size(); ++i) {
        engine::Text* text = m_RichTexts[i].Get();
        if (!text)
            continue;
        if (capture) {
            m_RichTextsOriginalColors[i] = text->GetColor();
            m_RichTextsOutlineOriginalColors[i] = text->OutlineColor();
        }
        text->SetColor(Multiply(m_RichTextsOriginalColors[i], tint));
        text->OutlineColor(Multiply(m_RichTextsOutlineOriginalColors[i], tint));
    }
    // Updated last because the capture test above needs the previous state.
    m_CurrState = i_ButtonState;
}

// Scaling needs an interactable button, its own switch, the configured switch and a tween system;
// the haptic has its own pair of switches and plays on presses only.
void ExtendedButton::DoInputFeedback(bool i_Down) {
    engine::GameObject& target = ScaleTarget();
    m_DummyTransform = &target;
    const MenuVariablesEditor& vars = MenuVars();
    const bool interactable = IsInteractable();
    engine::TweenSystem* tweens = Tweens();
    if (interactable && CanDoScaleAnim && vars.ExtendedButtonCanDoScaleAnim && tweens) {
        engine::Transform& t = target.transform();
        // Drops what an earlier press or release left running, so two tweens never pull on the
        // same scale.
        tweens->KillTarget(t);
        const bool punch = vars.ExtendedButtonScaleAnimType == eButtonScaleAnim::Punch;
        engine::Vec3 scale = CustomScale;
        if (ScaleSizeType == eButtonScaleSizeType::Default) {
            // A punch is given the configured amount itself, a plain scale the final size: with
            // 0.1 the punch gets 0.1 and the scale gets 1.1. CustomScale is passed unchanged in
            // both cases, so its values must suit the configured animation type.
            const float p = punch ? vars.ExtendedButtonPunchScale : 1 + vars.ExtendedButtonPunchScale;
            scale = engine::Vec3(p, p, p);
        }
        const float duration = vars.ExtendedButtonPunchScaleDuration;
        if (punch) {
            if (i_Down)
                tweens->PunchScale(t, scale, duration, vars.ExtendedButtonPunchScaleVibrato,
                                   vars.ExtendedButtonPunchScaleElasticity);
            else
                t.LocalScale(engine::Vec3(1, 1, 1));
        } else if (i_Down) {
            engine::Tween tween = tweens->Scale(t, scale, duration);
            if (vars.ExtendedButtonPunchScaleEaseIn)
                tween.SetEase(*vars.ExtendedButtonPunchScaleEaseIn);
        } else {
            engine::Tween tween = tweens->Scale(t, engine::Vec3(1, 1, 1), duration);
            if (vars.ExtendedButtonPunchScaleEaseOut)
                tween.SetEase(*vars.ExtendedButtonPunchScaleEaseOut);
        }
    }
    // The null test has to come before Managers::Instance() is used.
    if (i_Down && interactable && CanDoHaptics && vars.ExtendedButtonCanDoHaptics &&
        !Managers::IsInstanceNull())
        if (HapticManager* haptics = Managers::Instance().HapticManager.Get())
            haptics->Haptic(HapticType, false, true);
}

// Only the feedback checks interactability. The event and onDown run regardless, so handlers that
// care must check for themselves.
void ExtendedButton::OnPointerDown(engine::PointerEventData& data) {
    engine::Button::OnPointerDown(data);
    DoInputFeedback(true);
    OnDownEvent.Raise(data);
    if (onDown)
        onDown();
}

void ExtendedButton::OnPointerUp(engine::PointerEventData& data) {
    engine::Button::OnPointerUp(data);
    DoInputFeedback(false);
    OnUpEvent.Raise(data);
    if (onUp)
        onUp();
}

void ExtendedButton::OnBeginDrag(engine::PointerEventData& data) {
    OnBeginDragEvent.Raise(data);
}

void ExtendedButton::OnDrag(engine::PointerEventData& data) {
    OnDragEvent.Raise(data);
}

void ExtendedButton::OnEndDrag(engine::PointerEventData& data) {
    OnEndDragEvent.Raise(data);
}

} // namespace CorvaneSDKSlim
