// The rate-us pop-up of the shipped game: shown on a configured level at the configured moment,
// once per level, never after yes or no, never with the remote switch off; five stars and yes
// open the store page; every answer reaches analytics.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/device/UrlOpener.h"
#include "engine/prefs/PrefsStore.h"
#include "game/ads/InterstitialHandler.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/AnalyticsOutbox.h"
#include "game/hud/HUDManager.h"
#include "game/rateus/RateUsPopUp.h"
#include "game/storage/PlayerLevel.h"
#include "game/storage/StorageManager.h"
#include "tests/game/boot/TrackWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using engine::Prefs;

class RateUsTest : public ::testing::Test {
protected:
    bt_test::TrackWorld game;
    engine::UrlRecorder opened;
    RateUsPopUp* popup = nullptr;

    void SetUp() override {
        ASSERT_TRUE(game.Loaded()) << game.Faults();
        GameSettings& settings = *GameSettings::Instance();
        settings.RateUs.RateUsLevels = {1, 3, 11};
        settings.RateUs.RateUsPopupMode = ePopupMode::LevelComplete;
        settings.General.GooglePlayId = "com.example.bouncetrack";
        engine::UrlOpener::Use(&opened);
        engine::UrlOpener::StoreScheme("market");
        game.world = BuildGameWorld(game.content.Startup(), {});
        game.world->Frame();
        // The pop-up belongs to the world, so this pointer is only borrowed; it is looked up after
        // the first frame has run.
        popup = RateUsPopUp::Current();
        ASSERT_NE(popup, nullptr) << "the shipped content carries the pop-up";
    }
    void TearDown() override {
        // The opener holds a bare pointer to the recorder, so it is detached before the fixture's
        // members are destroyed.
        engine::UrlOpener::Use(nullptr);
        engine::UrlOpener::StoreScheme("");
    }

    AnalyticsManager& Analytics() { return AnalyticsManager::Instance(); }
    bool Shown() const { return popup->CanvasRoot->ActiveSelf(); }
    // Completes the track the HUD shows as "LEVEL <level>", as game flow does: the level is the
    // stored one, the one the player has been playing.
    void CompleteLevel(int level) {
        StorageManager::Instance().CurrentLevel(level);
        HUDManager::Instance().UpdateCurrentLevelText();
        ASSERT_EQ(HUDManager::Instance().m_LevelText->GetText(), "LEVEL " + std::to_string(level));
        Analytics().LevelCompleted();
    }
    std::vector<nlohmann::json> RateUsEvents() {
        std::vector<nlohmann::json> out;
        for (const OutboxEvent& e : Analytics().Outbox()->Oldest("AppMetrica", 1000)) {
            auto event = nlohmann::json::parse(e.body);
            if (event["event"] == "rate_us")
                out.push_back(event["params"]);
        }
        return out;
    }
};

TEST_F(RateUsTest, ShownOnAConfiguredLevelOnceAndNeverAfterAnAnswer) {
    EXPECT_FALSE(Shown());
    Analytics().LevelLoaded(); // level 1, but not the configured moment
    EXPECT_FALSE(Shown());

    CompleteLevel(1);
    EXPECT_TRUE(Shown());
    popup->ButtonLater->OnClick.Raise();
    EXPECT_FALSE(Shown());
    CompleteLevel(1);
    EXPECT_FALSE(Shown()) << "a level shows it once";
    CompleteLevel(2);
    EXPECT_FALSE(Shown()) << "not a configured level";

    // "_1_" in the list does not stand for 11.
    CompleteLevel(11);
    EXPECT_TRUE(Shown());
    popup->ButtonNo->OnClick.Raise();
    EXPECT_EQ(Prefs::GetString(RateUsPopUp::kBlackListKey), "_1__11_");
    EXPECT_EQ(Prefs::GetInt(RateUsPopUp::kIsAllowedToShowKey), 0);
    CompleteLevel(3);
    EXPECT_FALSE(Shown()) << "never again after no";
    EXPECT_EQ(RateUsEvents(), (std::vector<nlohmann::json>{{{"level", 1}, {"rate_result", "Later"}},
                                                           {{"level", 11}, {"rate_result", "No"}}}));
    EXPECT_TRUE(opened.Opened().empty());
}

// One level number: the shipped levels 3, 8 and 15 are the ones the HUD reads as "LEVEL 3", 8 and
// 15; analytics names the first track "01"; the interstitial minimum level counts the same level.
TEST_F(RateUsTest, TheShippedLevelsAreTheLevelsThePlayerSees) {
    GameSettings::Instance()->RateUs.RateUsLevels = {3, 8, 15};
    EXPECT_EQ(Analytics().LevelLabel(), "01") << "a fresh save plays the first track";
    std::vector<int> shownOn;
    for (int level = 1; level <= 16; ++level) {
        CompleteLevel(level);
        if (Shown()) {
            shownOn.push_back(level);
            popup->ButtonLater->OnClick.Raise();
        }
    }
    EXPECT_EQ(shownOn, (std::vector<int>{3, 8, 15}));
    for (const nlohmann::json& event : RateUsEvents())
        EXPECT_TRUE(event["level"] == 3 || event["level"] == 8 || event["level"] == 15) << event.dump();

    struct NoAds : IInterstitialShower {
        bool IsInterstitialLoaded() const override { return false; }
        void ShowPolicyInterstitial() override {}
        void RequestInterstitialLoad() override {}
    } ads;
    const InterstitialHandler handler(ads);
    StorageManager::Instance().CurrentLevel(4);
    EXPECT_EQ(handler.CurrentLevel(), 4);
    EXPECT_EQ(Analytics().CurrentLevel(), 4);
    EXPECT_EQ(PlayerLevel(), 4);
}

TEST_F(RateUsTest, NeverWithTheRemoteSwitchOff) {
    Prefs::SetInt("IsRateUsEnabled", 0);
    CompleteLevel(1);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(popup->m_IsShownRateUs);
    // A level suppressed by the switch is not used up: the list stays empty.
    EXPECT_EQ(Prefs::GetString(RateUsPopUp::kBlackListKey), "");
}

TEST_F(RateUsTest, FiveStarsAndYesOpenTheStorePageFewerDoNot) {
    struct Case {
        int star; // the star chosen, 0-based; -1: none (first: all lit by default, as the scene has them)
        std::vector<std::string> opened;
        int reported;
    };
    const std::vector<std::string> store{"market://details?id=com.example.bouncetrack"};
    for (const Case& c : {Case{-1, store, 5}, Case{2, {}, 3}, Case{4, store, 5}}) {
        // The previous case's yes cleared the permission and its showing put level 3 on the list;
        // either one would keep the pop-up hidden in the next case.
        Prefs::SetInt(RateUsPopUp::kIsAllowedToShowKey, 1);
        Prefs::DeleteKey(RateUsPopUp::kBlackListKey);
        opened.Clear();
        CompleteLevel(3);
        ASSERT_TRUE(Shown()) << c.star;
        if (c.star >= 0)
            popup->StarsButtons.at(static_cast<std::size_t>(c.star))->OnClick.Raise();
        EXPECT_EQ(popup->NumberOfStars(), c.reported) << c.star;
        popup->ButtonYes->OnClick.Raise();
        EXPECT_FALSE(Shown());
        EXPECT_EQ(opened.Opened(), c.opened) << c.star;
        // The outbox keeps the events of earlier cases, so only the newest one is compared. A yes
        // reports the star count as a number, while Later and No report text.
        EXPECT_EQ(RateUsEvents().back(), (nlohmann::json{{"level", 3}, {"rate_result", c.reported}}))
            << c.star;
        EXPECT_EQ(Prefs::GetInt(RateUsPopUp::kIsAllowedToShowKey), 0);
    }
}

TEST_F(RateUsTest, ChoosingAStarLightsItAndThoseBeforeIt) {
    popup->ChooseStar(2);
    EXPECT_EQ(popup->NumberOfStars(), 3);
    EXPECT_FALSE(popup->IsFiveStars());
    // A lower choice also puts out the stars above it: index 0 after index 2 takes the count from
    // 3 to 1.
    popup->ChooseStar(0);
    EXPECT_EQ(popup->NumberOfStars(), 1);
    popup->ChooseStar(4);
    EXPECT_TRUE(popup->IsFiveStars());
}

TEST_F(RateUsTest, AnEmptyStoreIdOpensNothing) {
    // No star is chosen here, so all five are still lit and yes would open the page; the empty id
    // alone prevents it.
    GameSettings::Instance()->General.GooglePlayId = "";
    CompleteLevel(3);
    popup->ButtonYes->OnClick.Raise();
    EXPECT_TRUE(opened.Opened().empty());
}

} // namespace
