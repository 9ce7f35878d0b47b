// Loading the configuration: defaults, good files over them, and every kind of broken file refused
// with the file, the JSON path and what was expected.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "game/config/ConfigLoader.h"

namespace {

using namespace CorvaneSDKSlim;
namespace fs = std::filesystem;

// Checks configuration records at three depths: freshly constructed, read from JSON text in
// memory, and loaded from files through LoadConfiguration or LoadRecordFile. Faults are collected
// in a list whose entries carry file, JSON path and message, and the tests compare those parts
// separately. Paths start from the BT_SOURCE_DIR macro, so the data is found whatever the working
// directory is. The closing test is independent of loading and checks how a price curve is built
// from a base price and its increments.
const fs::path kData = fs::path(BT_SOURCE_DIR) / "tests/data/config";

TEST(ConfigDefaultsTest, AFreshConfigurationHoldsEveryRecordWithItsDefaults) {
    // No loader is involved here, so these values come from the records' own initialisers. They
    // are also what a field keeps when a file leaves it out, so changing a default alters the
    // result of loading such a file.
    const GameConfig c;
    EXPECT_FLOAT_EQ(c.GamePlay.PlatfoemDragSpeed, 20);
    EXPECT_EQ(c.GamePlay.PlatformDragOffset, Vec3(0, 2.5f, 0));
    EXPECT_EQ(c.GamePlay.NextTrackInitialCost, 50000);
    EXPECT_TRUE(c.GamePlay.EarningAmount.empty())
        << "arrays, lists and curves are absent until content sets them";
    EXPECT_TRUE(c.GamePlay.BallLevelMaterial.empty());
    EXPECT_TRUE(c.GamePlay.UnstackTween.ScaleCurve.Empty());
    EXPECT_TRUE(c.GamePlay.InitialMaterial.Empty());
    EXPECT_TRUE(c.Levels.Levels.empty());
    EXPECT_FLOAT_EQ(c.Player.BallConfig.Scale, 0.36f);
    EXPECT_EQ(c.Menus.ExtendedButtonScaleAnimType, eButtonScaleAnim::Punch);
    EXPECT_EQ(c.Menus.ShowNoThanksEase, Ease::InOutQuad);
    EXPECT_EQ(c.Menus.GDPR.Text.AgreeConditionText, "By tapping \"Accept\" you agree to them");
    EXPECT_FLOAT_EQ(c.Menus.ScreenFadeOutDuration, 0.15f);
    EXPECT_EQ(c.Input.DragSensitivity, Vec2(1, 1));
    EXPECT_FLOAT_EQ(c.Input.Joystick.Radius, 120);
    EXPECT_EQ(c.Camera.ZoomPerspective.Limits, Vec2(25, 90));
    EXPECT_FALSE(c.Camera.HasZoomType(eCameraZoomType::Ortho)) << "pinch zoom off";
    EXPECT_EQ(c.HUD.EarnObject.EarningCompleteHaptics, eHapticTypes::MediumImpact);
    EXPECT_FLOAT_EQ(c.HUD.AnimationData.Haptics.HapticsCooldown, 0.05f);
    EXPECT_FLOAT_EQ(c.CustomAdsConfig.InterstetialInitialCooldown, 90);
    EXPECT_TRUE(c.ResolutionsData.IsDebugEnabled);

    const GameSettings s;
    EXPECT_TRUE(s.General.SetSpecificCulture);
    EXPECT_EQ(s.General.CultureName, "en-US");
    // An identifier that was not filled in holds placeholder text, so testing for an empty string
    // does not reveal that it is unset.
    EXPECT_EQ(s.AdsMediation.MAXBannerAdUnitIdAndroid, "[Please Set]");
    EXPECT_EQ(s.AdsMediation.IronSourceAppleID, "None");
    EXPECT_TRUE(s.AdsMediation.MAXSDKKey.empty()) << "no key is built in";
}

TEST(ConfigDebugTest, AReleaseBuildReadsEveryDebugPropertyFalseAndCreatesNoOverlay) {
    DebugVariablesEditor d;
    // The raw switches are all turned on first, so that a false reading afterwards can only come
    // from the build kind passed to Effective.
    d.m_DebugMode = d.m_GodMode = d.m_EmulateLowFPS = d.m_ShowFPSCounter = true;
    d.m_ShowGameLoopButtons = d.m_ShowMediationTester = true;
    const auto release = d.Effective(false);
    EXPECT_FALSE(release.DebugMode || release.GodMode || release.EmulateLowFPS || release.ShowFPSCounter ||
                 release.ShowGameLoopButtons || release.ShowMediationTester || release.ShowAdsDebugButtons);
    EXPECT_TRUE(d.TemplatesToCreate(false).empty());

    const auto dev = d.Effective(true);
    // ShowAdsDebugButtons was not switched on above and still reads true in a development build.
    EXPECT_TRUE(dev.DebugMode && dev.GodMode && dev.ShowAdsDebugButtons);
    // The vector holds pointers, so this compares which references are returned and in what order,
    // not what they contain.
    EXPECT_EQ(d.TemplatesToCreate(true),
              (std::vector<const AssetRef*>{&d.FPSCounterPrefab, &d.GameLoopButtonsPrefab,
                                            &d.MediationTesterPrefab, &d.AdsDebugButtonsPrefab}));
    // The other raw switches stay on, so only the master switch can be what turns the frame
    // counter off.
    d.m_DebugMode = false;
    EXPECT_FALSE(d.Effective(true).ShowFPSCounter) << "every switch needs debug mode too";
    EXPECT_EQ(d.DebugMode(), false);
    d.ShowGameLoopButtons(false);
    EXPECT_FALSE(d.m_ShowGameLoopButtons) << "the setter writes the raw switch";
}

// Guards the real content directory, so an edit there that breaks a loading rule fails here. The
// checks after loading cover content that the defaults leave empty, such as the earnings and the
// level list.
TEST(ConfigLoadTest, TheShippedContentLoads) {
    const auto loaded = LoadConfiguration(fs::path(BT_SOURCE_DIR) / "content");
    ASSERT_TRUE(loaded.Ok()) << loaded.Describe();
    EXPECT_TRUE(loaded.config->HUD.IsUseCollectables) << "money is the collectable Coin";
    EXPECT_FALSE(loaded.config->GamePlay.EarningAmount.empty());
    EXPECT_FALSE(loaded.config->Levels.Levels.empty());
    EXPECT_TRUE(loaded.config->GamePlay.BallLayer.Contains(6));
    // Only a difference between the two values is required; which of them is larger is not
    // checked.
    EXPECT_NE(loaded.config->GamePlay.BallCountControl.x, loaded.config->GamePlay.BallCountControl.y);
}

TEST(ConfigLoadTest, GivenFieldsOverrideAndAbsentOnesKeepTheirDefaults) {
    const auto loaded = LoadConfiguration(kData / "good");
    ASSERT_TRUE(loaded.Ok()) << loaded.Describe();
    const GameConfig& c = *loaded.config;
    // MaxSpeed comes from the file, while SpeedDuration in the same record is absent from it.
    // Records are thus filled field by field, and naming one field does not reset its siblings.
    EXPECT_FLOAT_EQ(c.GamePlay.MaxSpeed, 3);
    EXPECT_FLOAT_EQ(c.GamePlay.SpeedDuration, 0.5f) << "a sibling left out keeps its default";
    EXPECT_EQ(c.GamePlay.EarningAmount, (std::vector<int>{1, 2, 4}));
    EXPECT_TRUE(c.GamePlay.BallLayer.Contains(6) && c.GamePlay.BallLayer.Contains(12));
    // Layer 7 lies between the two layers that are set, so its absence shows that the list is read
    // as separate layers and not as a range.
    EXPECT_FALSE(c.GamePlay.BallLayer.Contains(7));
    EXPECT_EQ(c.GamePlay.TapVfxPosOffset, Vec3(0, 0.5f, -1));
    EXPECT_EQ(c.GamePlay.UnstackTween.JumpEase, Ease::OutBack);
    // The size is asserted, not merely expected, because the next line indexes the second key and
    // must not run on a shorter curve.
    ASSERT_EQ(c.GamePlay.UnstackTween.ScaleCurve.Keys().size(), 2u);
    EXPECT_FLOAT_EQ(c.GamePlay.UnstackTween.ScaleCurve.Keys()[1].inTangent, -1);
    EXPECT_EQ(c.Levels.CycleLevels, (std::vector<std::string>{"B", "C"}));
    // Asserting the count first stops the test with a clear failure; otherwise at() would throw on
    // a missing key.
    ASSERT_EQ(c.HUD.CollectableData.count(eCollectableType::Coin), 1u);
    EXPECT_EQ(c.HUD.CollectableData.at(eCollectableType::Coin).InitialValue, 12);
    EXPECT_EQ(c.HUD.CollectableData.at(eCollectableType::Coin).ParticlesSize, Vec3(1, 1, 1));
    const auto* coins = c.HUD.EarnObject.DefaultEarnObjectUIAnimData();
    // The pointer is dereferenced right below, so a missing animation record has to end the test
    // here.
    ASSERT_NE(coins, nullptr);
    EXPECT_TRUE(coins->isBurstCircularMode());
    EXPECT_FLOAT_EQ(coins->BurstMode.BurstRadius, 80);
    EXPECT_TRUE(c.Menus.GDPR.IsGDPRRequired);
    EXPECT_EQ(c.Menus.GDPR.Text.AcceptButtonText, "Accept");
    EXPECT_FLOAT_EQ(c.Menus.ScreenWinConfig.AutoCloseDelay, 4.5f);
    EXPECT_FLOAT_EQ(c.Menus.TimeToAllowRevive, 10) << "a base field of a derived record";
    // Two flags are set together and the third is checked as absent, so the zoom type is read as a
    // combination and not as a single choice.
    EXPECT_TRUE(c.Camera.HasZoomType(eCameraZoomType::Dolly) &&
                c.Camera.HasZoomType(eCameraZoomType::Perspective));
    EXPECT_FALSE(c.Camera.HasZoomType(eCameraZoomType::Ortho));
    EXPECT_TRUE(c.Debug.m_DebugMode && c.Debug.m_ShowFPSCounter);

    // One call fills two records, and the settings are reached through their own pointer in the
    // result.
    const GameSettings& s = *loaded.settings;
    EXPECT_EQ(s.General.GooglePlayId, "com.example.bouncetrack");
    EXPECT_EQ(s.RateUs.RateUsPopupMode, ePopupMode::LevelComplete);
    ASSERT_EQ(s.Shortcuts.ShortcutsGroups.size(), 1u);
    EXPECT_EQ(s.Shortcuts.ShortcutsGroups[0].Shortcuts[0].Action, "Level Complete");
    EXPECT_EQ(s.AdsMediation.MAXBannerAdUnitIdIOS, "[Please Set]");
}

TEST(ConfigLoadTest, AMissingFileIsAnErrorNamingIt) {
    const auto loaded = LoadConfiguration(kData / "missing_settings");
    // Exactly one error means that the other file of this directory loads without complaint and
    // that the missing one is reported once.
    ASSERT_EQ(loaded.errors.size(), 1u);
    // Only the file name is compared, which keeps the check independent of where the source
    // directory lies.
    EXPECT_EQ(fs::path(loaded.errors[0].file).filename(), "GameSettings.json");
    EXPECT_NE(loaded.errors[0].message.find("cannot be read"), std::string::npos);
}

TEST(ConfigLoadTest, EveryFaultOfAFileIsReported) {
    std::vector<engine::json::Error> errors;
    GameConfig c;
    // Holds three faults at different depths: a string where a number belongs, a negative amount
    // in a list, and a field that does not exist.
    const std::string text = R"({"GamePlay": {"MaxSpeed": "fast", "EarningAmount": [1, -2]}, "Bogus": 1})";
    engine::json::Error parseError;
    // Syntax errors go into an object of their own; the list above receives only the faults found
    // while the values are read.
    const auto json = engine::json::ParseText(text, "inline.json", parseError);
    ASSERT_TRUE(json);
    engine::ReadValue(engine::json::Cursor(*json, "inline.json", errors), c);
    // All three faults come from one pass, so reading goes on after a bad value. The order is part
    // of the check: "Bogus" stands last in the text but is reported first, ahead of the faults
    // inside GamePlay. Path indices count from 0, so the -2 in second place is reported as /1.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].path, "/Bogus");
    EXPECT_EQ(errors[1].path, "/GamePlay/MaxSpeed");
    EXPECT_EQ(errors[2].path, "/GamePlay/EarningAmount/1");
}

TEST(ConfigLoadTest, AnEaseLeftToTheTweenLibraryIsNone) {
    std::vector<engine::json::Error> errors;
    GameConfig c;
    EXPECT_FALSE(c.GamePlay.UnstackTween.JumpEase.has_value()) << "no ease given by default";
    engine::json::Error parseError;
    // Null and absence mean different things for an optional ease: a field left out keeps its
    // default, InOutQuad for ShowNoThanksEase, while null removes it. This holds for optional
    // fields only; a null for the boolean IsIOSATT is among the refused cases further down.
    const auto json = engine::json::ParseText(
        R"({"Menus": {"ShowNoThanksEase": null, "RV_NeedleRotationEase": "OutBack"}})", "inline.json",
        parseError);
    ASSERT_TRUE(json);
    ASSERT_TRUE(engine::ReadValue(engine::json::Cursor(*json, "inline.json", errors), c));
    EXPECT_FALSE(c.Menus.ShowNoThanksEase.has_value()) << "null clears the named default";
    EXPECT_EQ(c.Menus.RV_NeedleRotationEase, Ease::OutBack);
}

// One broken file and the first error it must produce. The path has to match exactly, whereas the
// expected text may be any part of the message, so rewording around the phrase does not break a
// case.
struct BrokenCase {
    const char* file;
    const char* path;    // JSON path of the fault
    const char* expects; // a phrase of the message
    // Picks the record type the file is read into: GameSettings when true, otherwise GameConfig.
    // The default lets the more common GameConfig rows leave it out.
    bool settings = false;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the same
// namespace as BrokenCase. Failures then show the file name instead of the raw bytes of the
// struct.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.file;
}

class BrokenConfigTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenConfigTest, IsRefusedWithFilePathAndExpectation) {
    const BrokenCase& bc = GetParam();
    const fs::path file = kData / "broken" / bc.file;
    std::vector<engine::json::Error> errors;
    // The loader fills a record of a given type, so each branch needs its own object; the checks
    // on the errors are shared below.
    if (bc.settings) {
        GameSettings s;
        EXPECT_FALSE(LoadRecordFile(file, s, errors));
    } else {
        GameConfig c;
        EXPECT_FALSE(LoadRecordFile(file, c, errors));
    }
    // Everything after this reads errors[0], so an empty list must stop the test. Only the first
    // error is examined, and a file may yield more.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].file, file.string());
    EXPECT_EQ(errors[0].path, bc.path);
    EXPECT_NE(errors[0].message.find(bc.expects), std::string::npos) << errors[0].What();
}

// Each row names a file, the path of its fault and a phrase of the message. Text that cannot be
// parsed has no position in a document and so gets an empty path, whereas a root of the wrong kind
// is reported at "/". List positions count from 0, so /GamePlay/EarningAmount/2 is the third
// entry. A new kind of fault needs a file under broken and a row here.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenConfigTest,
    ::testing::Values(
        BrokenCase{"not_json.json", "", "not valid JSON"},
        BrokenCase{"number_overflow.json", "", "number overflow parsing '1e400' at line 3"},
        BrokenCase{"root_not_object.json", "/", "expected an object, found an array"},
        BrokenCase{"unknown_field.json", "/GamePlay/MaxSpeeed", "unknown field \"MaxSpeeed\""},
        BrokenCase{"wrong_type.json", "/Menus/TimeToAllowRevive", "expected a number, found a string"},
        BrokenCase{"null_value.json", "/IsIOSATT", "expected a boolean, found null"},
        BrokenCase{"fractional_price.json", "/GamePlay/InitialAddBallPrice", "expected an integer"},
        BrokenCase{"negative_interval.json", "/GamePlay/SpawnInterval", "at least 0"},
        BrokenCase{"zero_ball_scale.json", "/Player/BallConfig/Scale", "above 0"},
        BrokenCase{"negative_earning.json", "/GamePlay/EarningAmount/2", "at least 0, found -3"},
        BrokenCase{"empty_levels.json", "/Levels/Levels", "non-empty"},
        BrokenCase{"unknown_ease.json", "/Menus/ShowNoThanksEase", "found \"Wobbly\""},
        BrokenCase{"short_vector.json", "/GamePlay/TapVfxPosOffset", "an array of 3 numbers"},
        BrokenCase{"curve_out_of_order.json", "/GamePlay/UnstackTween/ScaleCurve/keys/1/time", "ascending"},
        BrokenCase{"unknown_collectable.json", "/HUD/CollectableData/Gem", "expected one of \"Coin\""},
        BrokenCase{"layer_out_of_range.json", "/GamePlay/BallLayer/1", "layer number from 0 to 31"},
        BrokenCase{"colour_out_of_range.json",
                   "/HUD/AnimationData/EarnMessageAnim/Default/SimpleTextAnimMode/PanelColor/3",
                   "colour channel from 0 to 1"},
        BrokenCase{"limits_reversed.json", "/Camera/ZoomOrtho/Limits", "lower <= upper"},
        BrokenCase{"unknown_zoom_flag.json", "/Camera/ZoomType/1", "found \"Fisheye\""},
        BrokenCase{"settings_unknown_culture.json", "/General/CultureName", "en-US", true},
        BrokenCase{"settings_bad_store_scheme.json", "/General/StoreScheme", "found \"javascript:alert\"",
                   true},
        BrokenCase{"settings_enum_as_number.json", "/RateUs/RateUsPopupMode",
                   "expected one of \"LevelLoad\", \"LevelComplete\"", true}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
        // Test names may hold only letters, digits and underscores, so the extension is dropped
        // and hyphens are replaced. The results must also be unique, so two files may not differ
        // only in a hyphen against an underscore.
        std::string name = fs::path(info.param.file).stem().string();
        for (char& ch : name)
            if (ch == '-')
                ch = '_';
        return name;
    });

} // namespace

namespace {

// The increments add up along the curve: starting at 20, the steps 5 and 10 give 20, 25 and 35 at
// times 0, 1 and 2. There is one key more than there are steps, so an empty list still yields a
// single key for the base price.
TEST(EconomyCurveTest, OneKeyPerPurchaseStepFromTheBasePrice) {
    const auto curve = CorvaneSDKSlim::EconomyCurve::VisulizeInCurve(20, {5, 10});
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.Keys()[0].time, 0);
    EXPECT_EQ(curve.Keys()[0].value, 20);
    EXPECT_EQ(curve.Keys()[2].time, 2);
    EXPECT_EQ(curve.Keys()[2].value, 35);
    EXPECT_EQ(CorvaneSDKSlim::EconomyCurve::VisulizeInCurve(7, {}).Keys().size(), 1u);
}

} // namespace
