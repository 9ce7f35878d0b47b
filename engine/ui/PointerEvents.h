#pragma once
// Pointer events of the UI and the handler interfaces a component implements to receive them. The
// UI system sends each event to the nearest object, from the hit element up through its parents,
// that has an active and enabled component implementing the matching interface.
#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = -1;  // -1 the mouse, otherwise the finger id
    Vec2 position{0, 0}; // screen pixels, origin bottom-left
    Vec2 delta{0, 0};    // since the previous event of this pointer
    Vec2 pressPosition{0, 0};
    Ref<GameObject> pointerEnter; // the element hit under the pointer at this event
    Ref<GameObject> pointerPress; // the object that took the press
    Ref<GameObject> pointerDrag;  // the object that takes the drag
    bool dragging = false;
    bool eligibleForClick = false;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

} // namespace engine
