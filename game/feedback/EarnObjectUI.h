#pragma once
// The older flying coin icon of the coin-only sender: copies the origin's place and size, then flies
// the linear or burst shape of an earn-object record to the target and reports its landing.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/config/EarnObjectData.h"

namespace engine {
class RectTransform;
}

namespace CorvaneSDKSlim::Animation {

class EarnObjectUI : public engine::Component {
    BT_COMPONENT(EarnObjectUI)
public:
    engine::Ref<engine::RectTransform> m_RectTransform;
    std::function<void(EarnObjectUI*)> m_MoveCompleteCallback;
    engine::Sequence m_AnimSequence;

    // With the default earn-object record of the HUD configuration (its linear or burst part).
    void Animate(const engine::RectTransform& i_Origin, const engine::RectTransform& i_Target,
                 std::function<void(EarnObjectUI*)> i_Callback);
    void Animate(const engine::RectTransform& i_Origin, const engine::RectTransform& i_Target,
                 eEarnObjectSpawnMode i_Mode, std::function<void(EarnObjectUI*)> i_Callback);
    void Animate(const engine::RectTransform& i_Origin, const engine::RectTransform& i_Target,
                 const EarnObjectUIAnimData& i_Data, std::function<void(EarnObjectUI*)> i_Callback);
    // A mode other than Linear or Burst starts nothing.
    void Animate(const engine::RectTransform& i_Origin, const engine::RectTransform& i_Target,
                 eEarnObjectSpawnMode i_Mode, const EarnObjectUIAnimData& i_Data,
                 std::function<void(EarnObjectUI*)> i_Callback);

    virtual void SetRefs();
    void Awake() override { SetRefs(); }

protected:
    virtual void OnAnimComplete();
};

// A coin worth CoinCost: landing credits the money and puts it back in the CoinUI pool.
class EarnCoinUI : public EarnObjectUI {
    BT_COMPONENT(EarnCoinUI)
public:
    int CoinCost = 0;
    void SetCoinCost(int i_CoinCost) { CoinCost = i_CoinCost; }

protected:
    void OnAnimComplete() override;
};

} // namespace CorvaneSDKSlim::Animation
