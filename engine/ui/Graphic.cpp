/*
 * Looks the box and the canvas up on every call, so a reparented element holds no stale pointer.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* Graphic::Rect() const {
    return gameObject().GetComponent<RectTransform>();
}
Canvas* Graphic::GetCanvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

} // namespace engine
