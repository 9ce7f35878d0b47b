#pragma once
// An on/off control: a click flips it, and its graphic (a check mark) shows while it is on.
#include "engine/events/Event.h"
#include "engine/ui/Button.h"

namespace engine {

class Toggle : public Button {
    BT_COMPONENT(Toggle)
public:
    bool IsOn() const { return m_isOn; }
    // Raises OnValueChanged when the value changes.
    void IsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // Shown while on; may be absent.
    Graphic* CheckGraphic() const { return m_graphic.Get(); }
    void CheckGraphic(Graphic* g) {
        m_graphic = g;
        Show();
    }

    Event<bool> OnValueChanged;

    void OnPointerClick(PointerEventData& data) override;
    void OnEnable() override {
        Button::OnEnable();
        Show();
    }

private:
    void Show();
    bool m_isOn = false;
    Ref<Graphic> m_graphic;
};

} // namespace engine
