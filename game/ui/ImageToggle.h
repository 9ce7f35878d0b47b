#pragma once
// A two-image on/off indicator: exactly one of its images' objects is active.
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace CorvaneSDKSlim {

class ImageToggle : public engine::Component {
    BT_COMPONENT(ImageToggle)
public:
    void Set(bool i_State);
    void Toggle() { Set(!m_State); }
    bool State() const { return m_State; }

    bool m_State = false;
    engine::Ref<engine::Image> OnImage;
    engine::Ref<engine::Image> OffImage;
};

} // namespace CorvaneSDKSlim
