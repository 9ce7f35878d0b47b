#include "game/menus/ScreenParts.h"

#include "game/config/GameConfig.h"
#include "game/economy/CoinLedger.h"
#include "game/feedback/CollectableSender.h"
#include "game/feedback/PoolManager.h"
#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim {

void ShowLevelLine(const std::vector<engine::Ref<engine::Text>>& i_Texts) {
    const std::string line = "LEVEL " + std::to_string(StorageManager::Instance().CurrentLevel());
    for (const auto& text : i_Texts)
        if (engine::Text* t = text.Get())
            t->SetText(line);
}

TweenData NoThanksTween() {
    const MenuVariablesEditor& menus = GameConfig::Instance()->Menus;
    TweenData data;
    data.Delay = menus.TimeToShowNoThanks;
    data.Duration = menus.ShowNoThanksDuration;
    data.Ease = menus.ShowNoThanksEase;
    data.LoopCount = 0;
    return data;
}

// A sender can fly its coins only while it runs and has a counter to land on; otherwise the flight
// would never end and neither the money nor the completion would come.
static bool CanFly(const Collectable::CollectableSender* i_Sender) {
    if (!i_Sender || !i_Sender->IsActiveAndEnabled() || PoolManager::IsInstanceNull())
        return false;
    if (i_Sender->m_IsOverrideTarget && i_Sender->m_OverrideTarget)
        return true;
    return Collectable::DefaultSendTarget(i_Sender->m_CollectableType) != nullptr;
}

void SendRewardCoins(Collectable::CollectableSender* i_Sender, int i_Amount,
                     std::function<void()> i_OnArrived) {
    CoinLedger::OnRewarded.Raise(i_Amount);
    if (CanFly(i_Sender)) {
        i_Sender->Set(i_Amount);
        i_Sender->Send(std::move(i_OnArrived));
        return;
    }
    StorageManager::Instance().AddCollectable(eCollectableType::Coin, i_Amount);
    if (i_OnArrived)
        i_OnArrived();
}

} // namespace CorvaneSDKSlim
