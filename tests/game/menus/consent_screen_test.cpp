// The consent request and its screen on the shipped layout: asked only where the game requires it
// and the service does not rule it out, accepted once and stored, its links opened through the
// address opener, the store scheme the settings name. Also the video confirmation in front of the
// revive, and layouts missing a named child refused with the file and the JSON path.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/device/UrlOpener.h"
#include "engine/ui/Text.h"
#include "game/boot/GameComponents.h"
#include "game/config/GameConfig.h"
#include "game/consent/ConsentRequest.h"
#include "game/core/GameManager.h"
#include "game/hud/UiLayoutCheck.h"
#include "game/menus/Screen_GDPR.h"
#include "game/menus/Screen_LevelFailedwithRevive.h"
#include "game/ui/ExtendedButton_RV.h"
#include "tests/game/menus/ScreensGame.h"

namespace {

using namespace CorvaneSDKSlim;
using bt_test::ScreensGame;
namespace fs = std::filesystem;

// The game is the first member, so it is already running when the reference to the consent
// settings is taken. That reference reaches the live configuration, not a copy, which is how a
// test can change a setting before it opens the screen.
struct ConsentTest : ::testing::Test {
    ScreensGame g;
    engine::UrlRecorder links;
    GDPRData& consent = GameConfig::Instance()->Menus.GDPR;
    int accepted = 0;
    engine::EventHandle acceptance;

    ConsentTest() {
        engine::UrlOpener::Use(&links);
        consent.IsGDPRRequired = true;
        consent.PrivacyPolicyURL = "https://example.org/privacy";
        consent.TermsOfServiceURL = "https://example.org/terms";
        consent.Text.TitleText = "New terms";
        // The handler checks the stored flag at the moment the event is raised; a check after the
        // tap could not tell which of the two came first.
        acceptance = Screen_GDPR::OnAcceptButtonPressed.Add([this] {
            EXPECT_TRUE(StorageManager::Instance().IsGDPRConsentGiven()) << "stored before the event";
            ++accepted;
        });
    }
    // The event and the opener both outlive the fixture. The handler holds this and the opener
    // holds the address of links, so both are detached here, while the members still exist.
    ~ConsentTest() override {
        Screen_GDPR::OnAcceptButtonPressed.Remove(acceptance);
        engine::UrlOpener::Use(nullptr);
    }
    std::string Shown(const char* name) {
        return g.In("Screen_GDPR", name).GetComponent<engine::Text>()->GetText();
    }
};

// Each of the three conditions can stop the request. A state of Unknown still asks, and
// DoesNotApply stops it only outside the editor, as the last two rows show.
TEST_F(ConsentTest, TheRequestOpensOnlyWhereRequiredNotGivenAndNotRuledOut) {
    const struct {
        bool required, given;
        eConsentDialogState state;
        bool editor, expected;
    } rows[] = {
        {false, false, eConsentDialogState::Applies, false, false},
        {false, false, eConsentDialogState::Unknown, true, false},
        {true, true, eConsentDialogState::Applies, false, false},
        {true, false, eConsentDialogState::Applies, false, true},
        {true, false, eConsentDialogState::Unknown, false, true},
        {true, false, eConsentDialogState::DoesNotApply, false, false},
        {true, false, eConsentDialogState::DoesNotApply, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << "required " << row.required << ", given " << row.given << ", state "
                     << static_cast<int>(row.state) << ", editor " << row.editor);
        // Both the setting and the stored flag are written for each row, so no row depends on the
        // one before it.
        consent.IsGDPRRequired = row.required;
        StorageManager::Instance().IsGDPRConsentGiven(row.given);
        EXPECT_EQ(ConsentRequest::IsNeeded(row.state, row.editor), row.expected);
    }
}

TEST_F(ConsentTest, AcceptedOnceTheConsentIsStoredAndNeverAskedAgain) {
    ASSERT_TRUE(ConsentRequest::RequestIfNeeded(eConsentDialogState::Unknown));
    // Time for the screen to open: Seconds(0.4f) runs 0.4 x 60 + 1 = 25 frames.
    g.Seconds(0.4f);
    ASSERT_TRUE(g.Opened("Screen_GDPR"));
    EXPECT_EQ(Shown("Title"), "New terms");
    // The fixture replaces only the title, so this line and the next check the texts the
    // configuration already holds.
    EXPECT_EQ(Shown("AgreeCondition"), "By tapping \"Accept\" you agree to them");
    EXPECT_EQ(Shown("Accept"), "Accept");

    g.Tap(g.In("Screen_GDPR", "TermsOfServiceButton"));
    g.Tap(g.In("Screen_GDPR", "PrivacyPolicyButton"));
    // Comparing the whole list checks the order of the presses and also that each tap opened its
    // link once.
    EXPECT_EQ(links.Opened(),
              (std::vector<std::string>{consent.TermsOfServiceURL, consent.PrivacyPolicyURL}));
    EXPECT_FALSE(StorageManager::Instance().IsGDPRConsentGiven()) << "following a link is no consent";

    g.Tap(g.In("Screen_GDPR", "AcceptButton"));
    EXPECT_EQ(accepted, 1);
    EXPECT_TRUE(StorageManager::Instance().IsGDPRConsentGiven());
    // Reads the preference by its key, past the storage manager, so a renamed key fails here
    // instead of silently losing consents already saved.
    EXPECT_EQ(engine::Prefs::GetInt("IsGDPRConsentGiven"), 1);
    g.Seconds(0.4f);
    EXPECT_FALSE(g.Opened("Screen_GDPR"));
    g.Tap(g.In("Screen_GDPR", "AcceptButton"));
    EXPECT_EQ(accepted, 1) << "a closed screen takes no press";

    // Applies with no consent given would ask, as the table above shows, so only the stored
    // consent can make this false.
    EXPECT_FALSE(ConsentRequest::RequestIfNeeded(eConsentDialogState::Applies));
    g.Seconds(0.4f);
    EXPECT_FALSE(g.Opened("Screen_GDPR"));
}

// The screen is opened directly, so the result does not depend on whether a request is needed. The
// address is set before opening, and the recorder must stay empty after the tap.
TEST_F(ConsentTest, ALinkThatIsNotHttpsIsRefused) {
    consent.PrivacyPolicyURL = "file:///etc/passwd";
    MenuManager::Instance().OpenMenuScreen("Screen_GDPR");
    g.Seconds(0.4f);
    g.Tap(g.In("Screen_GDPR", "PrivacyPolicyButton"));
    EXPECT_TRUE(links.Opened().empty());
}

// A link with no address is not offered at all: a button that does nothing when pressed.
TEST_F(ConsentTest, ALinkWithNoAddressIsNotShown) {
    // Cleared before the screen opens, as the button's visibility is checked right after opening.
    // The privacy link keeps its address, to show that hiding one button leaves the other working.
    consent.TermsOfServiceURL.clear();
    MenuManager::Instance().OpenMenuScreen("Screen_GDPR");
    g.Seconds(0.4f);
    EXPECT_FALSE(g.In("Screen_GDPR", "TermsOfServiceButton").ActiveSelf());
    EXPECT_TRUE(g.In("Screen_GDPR", "PrivacyPolicyButton").ActiveSelf());
    g.Tap(g.In("Screen_GDPR", "PrivacyPolicyButton"));
    EXPECT_EQ(links.Opened(), (std::vector<std::string>{consent.PrivacyPolicyURL}));
}

TEST(StoreSchemeTest, TheSchemeOfTheSettingsIsInstalledWhenTheGameStarts) {
    // The scheme is static and outlives a test, so it is overwritten first: the value read below
    // can then only come from starting the game. For that reason this test builds its own game
    // instead of using the fixture.
    engine::UrlOpener::StoreScheme("");
    ScreensGame g;
    EXPECT_EQ(engine::UrlOpener::StoreScheme(), "market");
    EXPECT_TRUE(engine::UrlOpener::IsAllowed("market://details?id=com.example.game"));
}

// Goes through the question twice, first cancelling and then accepting. The video may be requested
// only on the second pass, and the game resumes only after that video is answered as watched.
TEST(RVConfirmationTest, TheReviveAsksFirstAndACancelResumesTheCountdown) {
    ScreensGame g;
    auto& revive = *ScreensGame::Menus().GetMenuScreen<Screen_LevelFailedwithRevive>();
    revive.m_ReviveButton->OpenConfirmationScreen = true;
    GameManager::Instance().MaxContinueAmount(1);
    GameManager::Instance().GameOver(false);
    g.Seconds(0.3f);
    g.Tap(g.In("Screen_LevelFailedwithRevive", "Revive Button"));
    g.Seconds(0.4f);
    ASSERT_TRUE(g.Opened("Screen_RVConfirmation"));
    EXPECT_TRUE(g.ads->placements.empty()) << "no video before the player accepts";
    // Taken with the question already open, so it is the paused value: it must be unchanged a
    // second later and lower once the cancel lets the countdown run.
    const float left = revive.m_CurrReviveDuration;
    g.Seconds(1);
    EXPECT_FLOAT_EQ(revive.m_CurrReviveDuration, left) << "paused while the question is up";

    g.Tap(g.In("Screen_RVConfirmation", "CloseButton"));
    g.Seconds(0.5f);
    EXPECT_FALSE(g.Opened("Screen_RVConfirmation"));
    EXPECT_LT(revive.m_CurrReviveDuration, left) << "running again";
    EXPECT_TRUE(g.ads->placements.empty());

    g.Tap(g.In("Screen_LevelFailedwithRevive", "Revive Button"));
    g.Seconds(0.4f);
    g.Tap(g.In("Screen_RVConfirmation", "Accept Button"));
    EXPECT_EQ(g.ads->placements, (std::vector<std::string>{"LevelFailedRevive_ReviveRV"}));
    ASSERT_TRUE(g.ads->Answer(true));
    g.Seconds(0.4f);
    EXPECT_EQ(GameManager::Instance().GameState, eGameState::Playing);
}

// The shipped screens with one named child renamed, read as the game reads them.
TEST(ScreensLayoutTest, AMissingNamedChildIsRefusedWithTheFileAndThePath) {
    // The file is kept as raw text because the search below relies on its exact spacing, a single
    // space after the colon of "name".
    const fs::path shipped = bt_test::ContentDir() / kScreensFile;
    std::ifstream in(shipped);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const struct {
        const char* screen;
        const char* child;
    } rows[] = {{"Screen_LevelCompleted", "Normal Amount to Receive"},
                {"Screen_LevelCompleted", "Reward Arrow"},
                {"Screen_LevelFailedwithRevive", "RV Circle"},
                {"Screen_LevelFailed", "Tap To Restart"},
                {"Screen_RVConfirmation", "Accept Button"},
                {"Screen_GDPR", "AcceptButton"},
                {"Screen_Welcome", "Tap To Start Button"}};
    engine::ComponentRegistry registry;
    RegisterGameComponents(registry);
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.screen) + " / " + row.child);
        // The first object of that name after the screen's own name.
        const std::string name = "\"name\": \"" + std::string(row.child) + "\"";
        // Several screens may use the same child name, so the search starts at the screen's own
        // name. If the screen is not found, the inner search gives npos, the outer one then does
        // too, and the assertion stops the test.
        const size_t at = text.find(name, text.find("\"name\": \"" + std::string(row.screen) + "\""));
        ASSERT_NE(at, std::string::npos);
        std::string broken = text;
        // Only the name changes, so the text stays valid JSON and the refusal comes from the
        // missing child, not from a parse error.
        broken.replace(at, name.size(), "\"name\": \"Renamed\"");
        const fs::path file = fs::path(testing::TempDir()) / "Screens.json";
        // The temporary stream is closed at the end of this statement, so the file is fully
        // written before it is loaded.
        std::ofstream(file) << broken;
        std::vector<std::string> faults;
        EXPECT_FALSE(LoadUiLayout(file, registry, "MenuScreensRefs", faults).has_value());
        // The fault that names the child says where: the file, then the JSON path of the component.
        const std::string quoted = std::string("\"") + row.child + "\"";
        const auto fault = std::find_if(faults.begin(), faults.end(), [&](const std::string& f) {
            return f.find(quoted) != std::string::npos;
        });
        ASSERT_NE(fault, faults.end()) << (faults.empty() ? "no fault" : faults.front());
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the fault begins with the file and the path.
        EXPECT_EQ(fault->rfind(file.string() + ": /objects/0/children/", 0), 0u) << *fault;
        fs::remove(file);
    }
}

} // namespace
