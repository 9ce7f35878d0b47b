#include "game/menus/ScreenParts.h"

#include "game/config/GameConfig.h"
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

void SendRewardCoins(int i_Amount, const std::function<void()>& i_OnArrived) {
    StorageManager::Instance().AddCollectable(eCollectableType::Coin, i_Amount);
    if (i_OnArrived)
        i_OnArrived();
}

} // namespace CorvaneSDKSlim
