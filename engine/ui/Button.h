#pragma once
// A pressable control. It takes the press, the release (always, wherever the pointer is then),
// the click (a release over the control that took the press) and the drag of a pointer that went
// down on it. A control that is not interactable (itself or through a canvas group) still takes
// the pointer, so nothing under it is pressed, but raises nothing. Its target graphic is tinted
// with the normal or the disabled colour.
//
// Subclasses override the handlers and call the base to keep the events.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IBeginDragHandler,
               public IDragHandler,
               public IEndDragHandler {
    BT_COMPONENT(Button)
public:
    bool Interactable() const { return m_interactable; }
    void Interactable(bool i);
    // Interactable itself and allowed by every canvas group above it.
    bool IsInteractable() const;
    bool IsPressed() const { return m_pressed; }

    // The graphic tinted by the colours below (the image on the same object when not set).
    Graphic* TargetGraphic() const;
    void TargetGraphic(Graphic* g) { m_target = g; }
    Color NormalColor() const { return m_normalColor; }
    void NormalColor(Color c) { m_normalColor = c; }
    Color DisabledColor() const { return m_disabledColor; }
    void DisabledColor(Color c) { m_disabledColor = c; }

    Event<> OnClick;
    Event<const PointerEventData&> OnPointerDownEvent;
    Event<const PointerEventData&> OnPointerUpEvent;
    Event<const PointerEventData&> OnBeginDragEvent;
    Event<const PointerEventData&> OnDragEvent;
    Event<const PointerEventData&> OnEndDragEvent;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    void OnEnable() override { ApplyColor(); }
    void OnDisable() override { m_pressed = false; }
    // Follows canvas-group changes of interactability.
    void LateUpdate() override { ApplyColor(); }

protected:
    void ApplyColor();

private:
    bool m_interactable = true;
    bool m_pressed = false;
    Ref<Graphic> m_target;
    Color m_normalColor{1, 1, 1, 1};
    Color m_disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

} // namespace engine
