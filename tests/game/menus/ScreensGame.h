#pragma once
// The shipped game with its HUD, upgrade buttons and screens at 540 x 960, on a fresh in-memory
// save, with a scripted ads manager (videos available) in place of the scene's: the menu tests tap through
// it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"
#include "game/boot/Managers.h"
#include "game/core/GlobalEvents.h"
#include "game/core/LevelManager.h"
#include "game/menus/Button_ClaimMoney_RV.h"
#include "game/menus/MenuManager.h"
#include "game/menus/Screen_LevelCompleted.h"
#include "game/storage/StorageManager.h"
#include "tests/game/boot/TrackWorld.h"
#include "tests/game/ui/ScriptedAds.h"

namespace bt_test {

using namespace CorvaneSDKSlim;

struct ScreensGame : bt_test::TrackWorld {
    engine::InputSystem* input = nullptr;
    ScriptedAds* ads = nullptr;
    int switches = 0;
    engine::EventHandle switchCount;

    ScreensGame() {
        EXPECT_TRUE(Loaded()) << Faults();
        GameWorldOptions options;
        options.screen = {{540, 960}};
        world = BuildGameWorld(content.Startup(), options);
        input = world->GetSystem<engine::InputSystem>();
        // The ads manager of the scene makes way for the scripted one.
        world->GetScene().Destroy(AdsManager::Instance().gameObject());
        world->GetScene().FlushDestroyed();
        ads = world->GetScene().CreateGameObject("Scripted Ads").AddComponent<ScriptedAds>();
        ads->loaded = true;
        Managers::Instance().Ads = ads;
        EXPECT_EQ(&AdsManager::Instance(), ads);
        switchCount = GlobalEvents::OnStartSwitching.Add([this] { ++switches; });
        world->Frames(3);
    }
    ~ScreensGame() { GlobalEvents::OnStartSwitching.Remove(switchCount); }

    static MenuManager& Menus() { return MenuManager::Instance(); }
    static int Money() { return StorageManager::Instance().CoinsAmount(); }
    static bool Opened(const char* screen) { return Menus().IsScreenOpened(screen); }
    void Seconds(float s) { world->Frames(static_cast<int>(s * 60) + 1); }

    engine::GameObject& Find(const char* name) {
        engine::GameObject* found = nullptr;
        for (const auto& root : world->GetScene().Roots())
            if (!found)
                found = root->Name() == name ? root.get() : root->FindDeepChild(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    engine::GameObject& In(const char* screen, const char* name) {
        engine::GameObject* found = Find(screen).FindDeepChild(name);
        EXPECT_NE(found, nullptr) << screen << " / " << name;
        return *found;
    }
    // A mouse press and release over the middle of an interface object, a frame each.
    void Tap(engine::GameObject& object) {
        engine::Vec3 corners[4];
        object.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        const engine::Vec2 middle{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        input->PushPointerButton(true, middle);
        world->Frame();
        input->PushPointerButton(false, middle);
        world->Frame();
    }

    // Every platform out, then the next track bought through its button; the screen has opened.
    void BuyNextTrack() {
        StorageManager::Instance().CoinsAmount(1000000);
        engine::GameObject& platform = Find("PlatformUpgradeLevel");
        while (platform.ActiveInHierarchy())
            Tap(platform);
        level = LevelManager::Instance().CurrentLevel.Get();
        Tap(Find("NextTrackUpgradeLevel"));
        Seconds(0.3f);
        ASSERT_TRUE(Opened("Screen_LevelCompleted"));
        paidForTrack = Money();
    }
    // Runs until the next track has loaded and started (at most `limit` seconds).
    bool NextTrackStarted(float limit = 3) {
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            const LevelManager& levels = LevelManager::Instance();
            if (levels.IsGameStarted && levels.CurrentLevel.Get() != level)
                return true;
            world->Frame();
        }
        return false;
    }
    // Runs while the reward's coins fly, until the money reaches `target` (at most `limit`
    // seconds); every amount the money passed through on the way, in order.
    std::vector<int> MoneyUntil(int target, float limit = 3) {
        std::vector<int> seen{Money()};
        for (int i = 0; i < static_cast<int>(limit * 60) && Money() < target; ++i) {
            world->Frame();
            if (Money() != seen.back())
                seen.push_back(Money());
        }
        return seen;
    }
    Button_ClaimMoney_RV_2& Claim() {
        return *Menus().GetMenuScreen<Screen_LevelCompleted>()->m_ClaimRV.Get();
    }

    const Level* level = nullptr;
    int paidForTrack = 0;
};

} // namespace bt_test
