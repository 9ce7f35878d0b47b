/*
 * Stores the state and switches the two images' objects to match; a missing image is skipped.
 */
#include "game/ui/ImageToggle.h"

#include "engine/scene/GameObject.h"

namespace CorvaneSDKSlim {

void ImageToggle::Set(bool i_State) {
    m_State = i_State;
    if (engine::Image* off = OffImage.Get())
        off->gameObject().SetActive(!i_State);
    if (engine::Image* on = OnImage.Get())
        on->gameObject().SetActive(i_State);
}

} // namespace CorvaneSDKSlim
