/*
 * Flips a stored value on a click and shows or hides the check graphic to match, before the base
 * button handles the click.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::IsOn(bool on) {
    if (on == m_isOn)
        return;
    // Stored and shown before the event, so listeners find the new state in place.
    m_isOn = on;
    Show();
    OnValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    Show();
}

void Toggle::Show() {
    if (Graphic* g = m_graphic.Get())
        g->Enabled(m_isOn);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    IsOn(!m_isOn);
    Button::OnPointerClick(data);
}

} // namespace engine
