// The shipped upgrade buttons (content/ui/UpgradeButtons.json) on the shipped tracks: shown when
// the level starts, bought with a mouse press through the UI, the platform button retiring for the
// next-track button on a full track (also one restored full after a restart), and the next-track
// purchase leading to level 2 with every upgrade back at its first price.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/core/LevelManager.h"
#include "game/economy/UpgradeBase.h"
#include "game/storage/StorageManager.h"
#include "game/track/PlatformParent.h"
#include "game/tutorials/BuyHint.h"
#include "tests/game/boot/TrackWorld.h"

namespace {

using namespace CorvaneSDKSlim;

struct ShippedGame : bt_test::TrackWorld {
    engine::InputSystem* input = nullptr;

    // The levels and the upgrade buttons, with input and UI at the default screen.
    void Start() {
        StartupContent startup;
        startup.levels = &*content.levels;
        startup.upgradeButtons = &*content.upgradeButtons;
        startup.screens = &*content.screens;
        GameWorldOptions options;
        options.screen = {{540, 960}};
        world.reset(); // a restart: the old world goes before the new one wakes
        world = BuildGameWorld(startup, options);
        input = world->GetSystem<engine::InputSystem>();
        world->Frames(3);
    }
    UpgradeBase& Upgrade(const std::string& name) {
        std::vector<UpgradeBase*> all;
        world->GetScene().FindObjectsOfType(all, true);
        for (UpgradeBase* u : all)
            if (u->gameObject().Name() == name)
                return *u;
        ADD_FAILURE() << "no upgrade " << name;
        return *all.front();
    }
    // A mouse press and release over the middle of the button, a frame each.
    void Tap(const std::string& name) {
        engine::Vec3 corners[4];
        Upgrade(name).gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        const engine::Vec2 middle{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        input->PushPointerButton(true, middle);
        world->Frame();
        input->PushPointerButton(false, middle);
        world->Frame();
    }
    static int Money() { return StorageManager::Instance().CoinsAmount(); }
    std::string Cost(const std::string& name) { return Upgrade(name).m_RequiredMoneyText->GetText(); }
    bool Shown(const std::string& name) { return Upgrade(name).gameObject().ActiveInHierarchy(); }
    PlatformParent& Platforms() { return *LevelManager::Instance().CurrentLevel->LevelPlatformParent(); }
};

constexpr const char* kBall = "AddBallUpgradeLevel";
constexpr const char* kPlatform = "PlatformUpgradeLevel";
constexpr const char* kMerge = "MergeUpgradeLevel";
constexpr const char* kNext = "NextTrackUpgradeLevel";

TEST(UpgradeContentTest, TheFirstAffordableButtonPulsesUntilTheFirstPurchaseWhichIsRemembered) {
    ShippedGame g;
    ASSERT_TRUE(g.Loaded()) << g.Faults();
    g.Start();
    BuyHint* hint = g.world->GetScene().FindObjectOfType<BuyHint>();
    ASSERT_NE(hint, nullptr);
    g.world->Frames(20);
    ASSERT_NE(hint->Pulsing(), nullptr) << "the first button is affordable from the start";
    EXPECT_EQ(hint->Pulsing()->Name(), kBall);
    float largest = 0;
    for (int i = 0; i < 40; ++i) {
        g.world->Frame();
        largest = std::max(largest, g.Upgrade(kBall).transform().LocalScale().x);
    }
    EXPECT_GT(largest, UpgradeBase::k_Scale * 1.03f) << "it pulses";

    g.Tap(kBall);
    EXPECT_TRUE(BuyHint::Taught());
    g.world->Frames(30);
    EXPECT_EQ(hint->Pulsing(), nullptr);
    EXPECT_FLOAT_EQ(g.Upgrade(kBall).transform().LocalScale().x, UpgradeBase::k_Scale) << "back at rest";

    g.Start(); // a restart on the same save: taught already
    g.world->Frames(30);
    EXPECT_EQ(g.world->GetScene().FindObjectOfType<BuyHint>()->Pulsing(), nullptr);
}

TEST(UpgradeContentTest, TheButtonsShowWithTheLevelAndAMousePressBuys) {
    ShippedGame g;
    ASSERT_TRUE(g.Loaded()) << g.Faults();
    g.Start();
    EXPECT_TRUE(g.Shown(kBall) && g.Shown(kPlatform) && g.Shown(kMerge));
    EXPECT_FALSE(g.Shown(kNext));
    EXPECT_EQ(g.Cost(kMerge), "MAX");
    ASSERT_EQ(g.Money(), 50);
    g.Tap(kBall);
    EXPECT_EQ(g.Money(), 43);
    EXPECT_EQ(g.Cost(kBall), "$11");
    EXPECT_EQ(engine::Prefs::GetInt(kBall), 1);
    g.Tap(kMerge);
    EXPECT_EQ(g.Money(), 43) << "a greyed button takes the press and does nothing";
}

TEST(UpgradeContentTest, AFullTrackShowsTheNextTrackButtonEvenWhenRestoredFull) {
    ShippedGame g;
    ASSERT_TRUE(g.Loaded()) << g.Faults();
    g.Start();
    StorageManager::Instance().CoinsAmount(1000000);
    const int total = static_cast<int>(g.Platforms().PlatformList.size());
    for (int i = g.Platforms().ActivePlatformCount(); i < total; ++i) {
        ASSERT_TRUE(g.Shown(kPlatform)) << "platform " << i;
        g.Tap(kPlatform);
    }
    EXPECT_EQ(g.Platforms().ActivePlatformCount(), total);
    EXPECT_FALSE(g.Shown(kPlatform));
    EXPECT_TRUE(g.Shown(kNext)) << "in the same moment as the last platform";
    EXPECT_EQ(engine::Prefs::GetInt(kPlatform, -1), 0);

    g.Start(); // a restart on the same save
    EXPECT_EQ(g.Platforms().ActivePlatformCount(), total);
    EXPECT_FALSE(g.Shown(kPlatform)) << "no platform left to sell";
    EXPECT_TRUE(g.Shown(kNext));
}

TEST(UpgradeContentTest, TheNextTrackPurchaseCompletesTheLevelAndLoadsTheNext) {
    ShippedGame g;
    ASSERT_TRUE(g.Loaded()) << g.Faults();
    g.Start();
    StorageManager::Instance().CoinsAmount(1000000);
    g.Tap(kBall);
    while (g.Shown(kPlatform))
        g.Tap(kPlatform);
    ASSERT_TRUE(g.Shown(kNext));
    EXPECT_EQ(g.Cost(kNext), "$350");
    const int before = g.Money();
    const Level* first = LevelManager::Instance().CurrentLevel.Get();
    g.Tap(kNext);
    EXPECT_EQ(g.Money(), before - 350);
    EXPECT_EQ(StorageManager::Instance().CurrentLevel(), 2);
    EXPECT_FALSE(g.Shown(kNext));
    EXPECT_FALSE(g.Shown(kBall)) << "the buttons leave with the completed level";

    // The level-completed screen closes by itself when nobody answers it; then the switch: the
    // camera slides away, the game resets, the next track loads and starts.
    for (int i = 0; i < 60 * 20 && !(LevelManager::Instance().IsGameStarted &&
                                     LevelManager::Instance().CurrentLevel.Get() != first);
         ++i)
        g.world->Frame();
    ASSERT_NE(LevelManager::Instance().CurrentLevel.Get(), first);
    ASSERT_TRUE(LevelManager::Instance().IsGameStarted);
    EXPECT_TRUE(g.Shown(kBall) && g.Shown(kPlatform) && g.Shown(kMerge));
    EXPECT_FALSE(g.Shown(kNext));
    EXPECT_EQ(g.Cost(kBall), "$7") << "prices start over on the next track";
    EXPECT_EQ(g.Cost(kPlatform), "$14");
    EXPECT_EQ(g.Platforms().ActivePlatformCount(), 1);
    EXPECT_EQ(g.Cost(kNext), "$525");
}

} // namespace
