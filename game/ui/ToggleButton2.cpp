/*
 * Routes clicks, enabling and calls from code through SetState, so the image, the stored state and
 * the OnToggle listeners change together, once loading has found the parts and reported a failure
 * if the button or image is absent.
 */
#include "game/ui/ToggleButton2.h"

#include "engine/reflect/LoadContext.h"
#include "engine/scene/GameObject.h"

namespace CorvaneSDKSlim::UI {

void ToggleButton2::SetRefs() {
    m_Button = gameObject().GetComponentInChildren<ExtendedButton>(true);
    m_Title = gameObject().FindDeepChild<engine::Text>("Title");
    m_ToggleImage = gameObject().GetComponentInChildren<ImageToggle>(true);
}

void ToggleButton2::OnLoaded(engine::LoadContext& context) {
    SetRefs();
    if (!m_Button || !m_ToggleImage)
        context.Fail("ToggleButton2 needs an ExtendedButton and an ImageToggle on its object or below it");
}

void ToggleButton2::Set(const std::string& i_Title, bool i_State, ToggleCallback i_Callback) {
    if (engine::Text* title = m_Title.Get())
        title->SetText(i_Title);
    SetState(i_State);
    OnToggle.Clear();
    if (i_Callback)
        OnToggle.Add(std::move(i_Callback));
}

void ToggleButton2::SetState(bool i_SetTrue) {
    if (ImageToggle* image = m_ToggleImage.Get())
        image->Set(i_SetTrue);
    // Stored before the event is raised, so a handler that asks IsOn() gets the new value.
    m_isOn = i_SetTrue;
    OnToggle.Raise(i_SetTrue);
}

void ToggleButton2::OnEnable() {
    if (ExtendedButton* button = m_Button.Get())
        button->Setup([this] { OnButtonDown(); });
    // Raises OnToggle with the unchanged state too, so handlers also run on each enable.
    SetState(m_isOn);
}

} // namespace CorvaneSDKSlim::UI
