#pragma once
// Upgrade buttons built in code on the core test world: the storage manager holds the money, the
// upgrade manager takes it, and each button carries its ExtendedButton, a "Cost Text" and a hidden
// "Free" offer, as the content lays them out. Prices: add ball 20 + [5, 10, 20], platform 20 + [10],
// merge 20 + 3 per merge, next track 50000 on level 1.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/economy/UpgradeBase.h"
#include "game/economy/UpgradeManager.h"
#include "game/storage/StorageManager.h"
#include "game/ui/ExtendedButton.h"
#include "tests/game/core/CoreTestWorld.h"

namespace bt_test {

struct UpgradeTestWorld : CoreTestWorld {
    UpgradeTestWorld() {
        config->GamePlay.AddBallCostIncreaseRate = {5, 10, 20};
        config->GamePlay.PlatformCostIncreaseRate = {10};
        config->HUD.IsUseCollectables = true; // as shipped: the money is the coin collectable
        Scene().CreateGameObject("StorageManager").AddComponent<CorvaneSDKSlim::StorageManager>();
        Scene().CreateGameObject("UpgradeManager").AddComponent<CorvaneSDKSlim::UpgradeManager>();
    }

    // A button of kind T under the object name `key` (its preference key), enabled unless `active`
    // is false.
    template <class T>
    T& Button(const std::string& key, bool active = true) {
        engine::GameObject& object = Scene().CreateGameObject(key);
        object.SetActive(false);
        object.AddComponent<CorvaneSDKSlim::ExtendedButton>();
        T& upgrade = *object.AddComponent<T>();
        Scene().CreateGameObject("Cost Text", &object).AddComponent<engine::Text>();
        Scene().CreateGameObject("Free", &object).SetActive(false);
        prepare(upgrade);
        upgrade.SetRefs();
        object.SetActive(active);
        return upgrade;
    }

    static void Money(int coins) { CorvaneSDKSlim::StorageManager::Instance().CoinsAmount(coins); }
    static int Money() { return CorvaneSDKSlim::StorageManager::Instance().CoinsAmount(); }
    static std::string Cost(const CorvaneSDKSlim::UpgradeBase& u) { return u.m_RequiredMoneyText->GetText(); }
    static bool Pressable(const CorvaneSDKSlim::UpgradeBase& u) {
        return u.m_UpgradeButton->IsInteractable();
    }
    static bool FreeShown(const CorvaneSDKSlim::UpgradeBase& u) { return u.m_Free->ActiveSelf(); }
    // A tap on the button: nothing happens while it is greyed out.
    static void Click(CorvaneSDKSlim::UpgradeBase& u) {
        engine::PointerEventData data;
        u.m_UpgradeButton->OnPointerClick(data);
    }
    static void RewardVideo(bool available) {
        CorvaneSDKSlim::AdsManager::OnRewardVideoAvailabilityChange.Raise(available);
    }
    void Frame() { world->Frame(); }

    // Runs on each button before its references are gathered (a test may add a next-track link).
    std::function<void(CorvaneSDKSlim::UpgradeBase&)> prepare = [](CorvaneSDKSlim::UpgradeBase&) {};
};

} // namespace bt_test
