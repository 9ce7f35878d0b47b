/*
 * Listens to the button on its own object while enabled and passes press and release to the input
 * manager. The event data is dropped, because the manager reads the pointer itself.
 */
#include "game/input/InputSurface.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/input/InputManager.h"

namespace CorvaneSDKSlim {

void InputSurface::OnEnable() {
    // Without a Button nothing is registered, and the surface stays silent without reporting it.
    if (engine::Button* button = gameObject().GetComponent<engine::Button>()) {
        button->OnPointerDownEvent.Add(this, &InputSurface::InputDown);
        button->OnPointerUpEvent.Add(this, &InputSurface::InputUp);
    }
}

void InputSurface::OnDisable() {
    if (engine::Button* button = gameObject().GetComponent<engine::Button>()) {
        button->OnPointerDownEvent.Remove(this, &InputSurface::InputDown);
        button->OnPointerUpEvent.Remove(this, &InputSurface::InputUp);
    }
}

void InputSurface::InputDown(const engine::PointerEventData& /*i_Data*/) {
    InputManager::Instance().InputDown();
}

void InputSurface::InputUp(const engine::PointerEventData& /*i_Data*/) {
    InputManager::Instance().InputUp();
}

} // namespace CorvaneSDKSlim
