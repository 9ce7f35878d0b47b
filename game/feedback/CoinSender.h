#pragma once
// The older coin-only sender, used when the HUD keeps money under its own key rather than as a
// collectable: exactly CoinsNumber coins (EarnCoinUI from the CoinUI pool) fly from its "Coin Icon"
// to the HUD's coin counter, each worth its share, the last also the remainder. Its text counts down
// as coins leave; the haptics come from the HUD record's earn-object settings.
#include "game/config/EarnObjectData.h"
#include "game/feedback/CollectableSenderBase.h"

namespace engine {
class Text;
}

namespace CorvaneSDKSlim::UI {

class CoinContainer;

class CoinSender : public Collectable::CollectableSenderBase {
    BT_COMPONENT(CoinSender)
public:
    eCoinSenderType m_CoinSenderType = eCoinSenderType::Default;
    // Used when the type is Override.
    Animation::EarnObjectUIAnimData m_EarnObjectUIAnimData;
    bool m_IsOverrideTarget = false;
    engine::Ref<CoinContainer> m_CoinsTarget;
    engine::Ref<engine::RectTransform> m_CoinIcon;
    engine::Ref<engine::Text> m_CoinsText;
    bool m_IsDecreaseSendAmount = true;

    void SetCoins(int i_CoinsAmount);
    void SendCoins(std::function<void()> i_CompleteCallback);

    void SetRefs();
    void Awake() override { SetRefs(); }

protected:
    const Collectable::HapticsData& Haptics() const override;

private:
    engine::Routine SendRoutine(Animation::EarnObjectUIAnimData i_Data,
                                engine::Ref<engine::RectTransform> i_Target);
    void ShowAmount(int i_Amount);
    mutable Collectable::HapticsData m_Haptics;
};

} // namespace CorvaneSDKSlim::UI
