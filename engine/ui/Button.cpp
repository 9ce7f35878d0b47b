/*
 * Turns pointer events into button events, gated by interactability, and tints the target graphic
 * to match. The gate is evaluated anew at each event, so a control locked halfway through a drag
 * raises no further drag events.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Button::Interactable(bool i) {
    m_interactable = i;
    ApplyColor();
}

bool Button::IsInteractable() const {
    return m_interactable && CanvasGroup::Combined(gameObject()).interactable;
}

Graphic* Button::TargetGraphic() const {
    if (Graphic* g = m_target.Get())
        return g;
    return gameObject().GetComponent<Graphic>();
}

void Button::ApplyColor() {
    if (Graphic* g = TargetGraphic())
        g->TintColor(IsInteractable() ? m_normalColor : m_disabledColor);
}

void Button::OnPointerDown(PointerEventData& data) {
    if (!IsInteractable())
        return;
    m_pressed = true;
    OnPointerDownEvent.Raise(data);
}

void Button::OnPointerUp(PointerEventData& data) {
    // Cleared before raising, so listeners already see IsPressed() false. An accepted press gets
    // its release even if the control was locked meanwhile, but not after OnDisable dropped the
    // flag.
    const bool was = m_pressed;
    m_pressed = false;
    if (was)
        OnPointerUpEvent.Raise(data);
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable())
        OnClick.Raise();
}

void Button::OnBeginDrag(PointerEventData& data) {
    if (IsInteractable())
        OnBeginDragEvent.Raise(data);
}

void Button::OnDrag(PointerEventData& data) {
    if (IsInteractable())
        OnDragEvent.Raise(data);
}

void Button::OnEndDrag(PointerEventData& data) {
    if (IsInteractable())
        OnEndDragEvent.Raise(data);
}

} // namespace engine
