#pragma once
// An on/off switch with a title on a plain engine button: a click slides the knob (the toggle
// image's object) to the other end over 0.25 s and reports the new state. A click during the slide
// starts the new slide from wherever the knob is.
#include <functional>
#include <string>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/ImageToggle.h"

namespace CorvaneSDKSlim::UI {

using ToggleCallback = std::function<void(bool)>;

class ToggleButton : public engine::Component {
    BT_COMPONENT(ToggleButton)
public:
    // Title, state (not animated) and then the handler: the previous handler hears the new state,
    // the new one does not.
    void Set(const std::string& i_Title, bool i_State, ToggleCallback i_Callback);
    void SetState(bool i_SetTrue, bool i_Animate);
    bool IsOn() const { return m_isOn; }

    // Gathers the references from the object and its descendants.
    void SetRefs();
    void OnLoaded(engine::LoadContext& context) override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::Text> m_Title;
    engine::Ref<ImageToggle> m_ToggleImage;
    engine::Ref<engine::GameObject> m_OffPosition;
    engine::Ref<engine::GameObject> m_OnPosition;
    engine::Event<bool> OnToggle;
    bool m_isOn = false;
    engine::Ref<engine::GameObject> m_DummyTransform;

private:
    void OnButtonDown();
};

} // namespace CorvaneSDKSlim::UI
