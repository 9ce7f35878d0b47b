#pragma once
// The HUD's coin counter: follows the money from the moment it is enabled.
#include "game/feedback/CoinContainer.h"

namespace CorvaneSDKSlim::UI {

class CoinUpdater : public CoinContainer {
    BT_COMPONENT(CoinUpdater)
public:
    bool AutoPopAnimation = true;

    virtual void CoinsChanged(int i_Value);

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace CorvaneSDKSlim::UI
