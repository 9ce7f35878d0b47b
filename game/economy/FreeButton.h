#pragma once
// The "free" offer on an upgrade button: a rewarded-video button that, once the video has been
// watched to the end, buys its upgrade without payment.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace CorvaneSDKSlim {

class ExtendedButton_RV;
class UpgradeBase;

class FreeButton : public engine::Component {
    BT_COMPONENT(FreeButton)
public:
    // Both set in the scene.
    engine::Ref<UpgradeBase> m_MyButton;
    engine::Ref<ExtendedButton_RV> m_ExtendedButton;

    void claimRewardSuccess();

    void OnLoaded(engine::LoadContext& context) override;
    void OnEnable() override;
};

} // namespace CorvaneSDKSlim
