#pragma once
// Teaches the upgrade buttons in the first minute: until the first purchase the first button the
// player can afford pulses gently. The first purchase ends it for good (stored under
// "BuyHintShown", like the other first-run hints).
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace CorvaneSDKSlim {

class BuyHint : public engine::Component {
    BT_COMPONENT(BuyHint)
public:
    static constexpr float k_Amplitude = 0.07f; // the pulse's extra scale
    static constexpr float k_Rate = 1.6f;       // pulses a second

    // The buttons in order of preference (the upgrade buttons' list when empty).
    std::vector<engine::Ref<engine::GameObject>> m_Buttons;

    // The button pulsing now; none when taught or nothing is affordable.
    engine::GameObject* Pulsing() const { return m_Pulsing.Get(); }
    static bool Taught();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnPurchased();
    void Rest();
    engine::GameObject* FirstAffordable() const;

    engine::Ref<engine::GameObject> m_Pulsing;
    float m_Phase = 0;
};

} // namespace CorvaneSDKSlim
