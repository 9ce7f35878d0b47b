/*
 * Switches between two states, moving a knob to a marker object and telling OnToggle. SetState is
 * the one route for a change: Set, OnEnable and a click all go through it. The slide carries this
 * component's id, so a later change can stop it.
 */
#include "game/ui/ToggleButton.h"

#include "engine/reflect/LoadContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"

namespace CorvaneSDKSlim::UI {

namespace {
constexpr float kSlideDuration = 0.25f;
}

void ToggleButton::SetRefs() {
    m_Button = gameObject().GetComponentInChildren<engine::Button>(true);
    m_Title = gameObject().FindDeepChild<engine::Text>("Title");
    m_ToggleImage = gameObject().GetComponentInChildren<ImageToggle>(true);
    m_OffPosition = gameObject().FindDeepChild("offPosition");
    m_OnPosition = gameObject().FindDeepChild("onPosition");
}

void ToggleButton::OnLoaded(engine::LoadContext& context) {
    SetRefs();
    // The title is not required; Set skips it when it is missing.
    if (!m_Button || !m_ToggleImage || !m_OffPosition || !m_OnPosition)
        context.Fail("ToggleButton needs a Button, an ImageToggle and the children \"offPosition\" and "
                     "\"onPosition\" on its object or below it");
}

void ToggleButton::Set(const std::string& i_Title, bool i_State, ToggleCallback i_Callback) {
    if (engine::Text* title = m_Title.Get())
        title->SetText(i_Title);
    SetState(i_State, false);
    // Removes every handler on OnToggle, including ones added directly.
    OnToggle.Clear();
    if (i_Callback)
        OnToggle.Add(std::move(i_Callback));
}

void ToggleButton::SetState(bool i_SetTrue, bool i_Animate) {
    engine::TweenSystem* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    // A slide still running would otherwise keep moving the knob after it has been placed.
    if (tweens)
        tweens->Kill(engine::IdOf(*this));
    m_DummyTransform = i_SetTrue ? m_OnPosition : m_OffPosition;
    ImageToggle* knob = m_ToggleImage.Get();
    if (knob && m_DummyTransform) {
        engine::Transform& t = knob->transform();
        // Local positions are copied as they are, so the knob and both markers must share the same
        // parent space.
        const engine::Vec3 target = m_DummyTransform->transform().LocalPosition();
        if (i_Animate && tweens)
            tweens->MoveLocal(t, target, kSlideDuration)
                .SetEase(engine::Ease::OutCirc)
                .SetId(engine::IdOf(*this));
        else
            t.LocalPosition(target);
    }
    // The image changes at once, while the knob may still be sliding.
    if (knob)
        knob->Set(i_SetTrue);
    m_isOn = i_SetTrue;
    // Raised even when the state is the same, so handlers also hear it each time the component is
    // enabled.
    OnToggle.Raise(i_SetTrue);
}

void ToggleButton::OnEnable() {
    if (engine::Button* button = m_Button.Get())
        button->OnClick.Add(this, &ToggleButton::OnButtonDown);
    // Puts the knob right at its end, even if disabling interrupted a slide.
    SetState(m_isOn, false);
}

void ToggleButton::OnDisable() {
    if (engine::Button* button = m_Button.Get())
        button->OnClick.Clear();
}

void ToggleButton::OnButtonDown() {
    if (engine::TweenSystem* tweens = GetWorld().GetSystem<engine::TweenSystem>())
        tweens->Kill(engine::IdOf(*this));
    // The state already holds the slide's goal, so a click halfway towards on turns back to off.
    SetState(!m_isOn, true);
}

} // namespace CorvaneSDKSlim::UI
