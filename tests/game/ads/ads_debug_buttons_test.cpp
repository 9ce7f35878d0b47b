// The hidden ad test panel: the taps that open it, the remote switch that allows it, and the
// builds it exists in.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/ads/debug/AdsDebugButtons.h"
#include "game/config/GameConfig.h"
#include "tests/game/ads/CrossPromoWorld.h"

namespace {

using CorvaneSDKSlim::AdsDebugButtons;

struct DebugButtonsWorld : bt_test::CrossPromoWorld {
    AdsDebugButtons* buttons = nullptr;
    engine::Text* label = nullptr;

    // One earlier launch is saved, so this counts as a second run. The panel and its label are
    // created before the component is added to the root, which means the hierarchy is complete
    // when the component arrives.
    DebugButtonsWorld() : CrossPromoWorld(1) {
        auto& root = env.Scene().CreateGameObject("AdsDebugButtons");
        auto& panel = env.Scene().CreateGameObject("Panel", &root);
        label = env.Scene().CreateGameObject("ForceDummyAdsText", &panel).AddComponent<engine::Text>();
        // The {0} is the place where the panel writes True or False, and the text is read back
        // below as "Dummy ads: False".
        label->SetText("Dummy ads: {0}");
        buttons = root.AddComponent<AdsDebugButtons>();
        buttons->ClickCounterDefault = 5;
        buttons->AllowedLastClickDeltaTime = 0.5f;
    }
    static void TestSuite(bool on) {
        CorvaneSDKSlim::RemoteSettingsManager::Instance().FirebaseRemoteConfig.IsTestSuiteEnabled.Value(on);
    }
    // Taps after the given pauses (seconds of real time; the clock runs 60 frames a second).
    void Taps(const std::vector<double>& pauses) {
        for (double pause : pauses) {
            // Adding 0.5 before the cast rounds to the nearest frame: 0.1 s gives 6 frames, 0.5 s
            // gives 30 and 0.6 s gives 36. A pause of 0 runs no frame, so that tap falls in the
            // current one.
            env.world->Frames(static_cast<int>(pause * 60 + 0.5));
            buttons->TryOpenTestSuiteClicked();
        }
    }
};

TEST(AdsDebugButtonsTest, ItOpensAfterTheConfiguredQuickTapsOnly) {
    struct Case {
        const char* name;
        bool testSuite;
        std::vector<double> pauses;
        bool open;
    };
    // In the fourth case taps one to three are quick, and the fourth comes 0.6 s later, over the
    // 0.5 s limit, so it counts as tap one of a new run. Three more make four, one short of
    // opening; the case after it adds the fifth. Pauses of exactly 0.5 s still count as quick.
    const Case cases[] = {
        {"five quick taps", true, {0, 0.1, 0.1, 0.1, 0.1}, true},
        {"four are not enough", true, {0, 0.1, 0.1, 0.1}, false},
        {"the longest allowed pause", true, {0, 0.5, 0.5, 0.5, 0.5}, true},
        {"one pause too long restarts the count at that tap", true, {0, 0.1, 0.1, 0.6, 0.1, 0.1, 0.1}, false},
        {"...which the fifth tap of the new run completes",
         true,
         {0, 0.1, 0.1, 0.6, 0.1, 0.1, 0.1, 0.1},
         true},
        {"remote switch off: no number of taps",
         false,
         {0, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1},
         false},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps taps, the open state and recorded events from leaking
        // into the next.
        DebugButtonsWorld w;
        w.env.world->Frame();
        DebugButtonsWorld::TestSuite(c.testSuite);
        EXPECT_FALSE(w.buttons->IsOpen()) << c.name << ": hidden at wake-up";
        w.Taps(c.pauses);
        // Outside a development build the panel must stay closed even for the cases marked open.
        EXPECT_EQ(w.buttons->IsOpen(), c.open && CorvaneSDKSlim::kIsDevelopmentBuild) << c.name;
        // The expected list follows the panel's actual state: exactly one event if it opened, none
        // if it didn't. Taps that fail to open it must therefore go unreported.
        const std::vector<std::string> events =
            w.buttons->IsOpen() ? std::vector<std::string>{"TestSuite/ShowingAdsDebugButtons/None"}
                                : std::vector<std::string>{};
        EXPECT_EQ(w.analytics->events, events) << c.name;
    }
}

TEST(AdsDebugButtonsTest, OpeningShowsTheDummySwitchAndClosingResetsTheCount) {
    DebugButtonsWorld w;
    w.env.world->Frame();
    DebugButtonsWorld::TestSuite(true);
    w.Taps({0, 0.1, 0.1, 0.1, 0.1});
    ASSERT_TRUE(w.buttons->IsOpen());
    EXPECT_EQ(w.label->GetText(), "Dummy ads: False");
    // The toggle receives the label to rewrite, so the new state shows at once without a frame in
    // between.
    w.buttons->ToggleForceDummyAds(w.label);
    EXPECT_EQ(w.label->GetText(), "Dummy ads: True");
    w.buttons->Close();
    EXPECT_FALSE(w.buttons->IsOpen());
    // Back at `ClickCounterDefault`, so taps from before the close don't count towards the next
    // opening.
    EXPECT_EQ(w.buttons->ClickCounter, 5);
    // The first pause of 1 s is over the 0.5 s limit, so the first tap begins a run of its own,
    // and four quick ones complete it.
    w.Taps({1, 0.1, 0.1, 0.1, 0.1});
    EXPECT_TRUE(w.buttons->IsOpen()) << "the next five quick taps open it again";
}

// The build kind is passed as an argument, so both kinds are checked in the same binary. Debug
// mode and a development build are each tested as missing on their own before the case where both
// hold.
TEST(AdsDebugButtonsTest, OnlyADevelopmentBuildInDebugModeCreatesThePanel) {
    CorvaneSDKSlim::DebugVariablesEditor debug;
    debug.AdsDebugButtonsPrefab = {"templates/AdsDebugButtons"};
    debug.m_DebugMode = false;
    EXPECT_TRUE(debug.TemplatesToCreate(true).empty()) << "debug mode off";
    debug.m_DebugMode = true;
    EXPECT_TRUE(debug.TemplatesToCreate(false).empty()) << "a shipping build";
    const auto created = debug.TemplatesToCreate(true);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]->path, "templates/AdsDebugButtons");
}

} // namespace
