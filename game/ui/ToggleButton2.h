#pragma once
// An on/off switch with a title on an extended button (the settings screen's switches). It has no
// disable step: its button resets itself when disabled and is set up again on the next enable.
#include <string>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "game/ui/ExtendedButton.h"
#include "game/ui/ImageToggle.h"
#include "game/ui/ToggleButton.h"

namespace CorvaneSDKSlim::UI {

class ToggleButton2 : public engine::Component {
    BT_COMPONENT(ToggleButton2)
public:
    // Title, state and then the handler: the previous handler hears the new state, the new one does not.
    void Set(const std::string& i_Title, bool i_State, ToggleCallback i_Callback);
    void SetState(bool i_SetTrue);
    bool IsOn() const { return m_isOn; }

    void SetRefs();
    void OnLoaded(engine::LoadContext& context) override;
    void OnEnable() override;

    engine::Ref<ExtendedButton> m_Button;
    engine::Ref<engine::Text> m_Title;
    engine::Ref<ImageToggle> m_ToggleImage;
    engine::Event<bool> OnToggle;
    bool m_isOn = false;

private:
    void OnButtonDown() { SetState(!m_isOn); }
};

} // namespace CorvaneSDKSlim::UI
