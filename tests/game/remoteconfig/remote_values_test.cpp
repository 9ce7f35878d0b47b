// The remote values: keys, types and defaults, how stored values read, the derived policy and the
// device flush of the start-up operation.
#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/PrefsStore.h"
#include "game/remoteconfig/FirebaseRemoteConfig.h"

namespace {

using namespace CorvaneSDKSlim;
using engine::Prefs;

// The remote values are typed views over the preferences: a read takes the stored entry if there
// is one and the default otherwise, and a write goes straight to the store. Each test gets an
// empty in-memory store that is installed before the body runs, so a configuration starts out on
// its defaults. Several tests write through the preferences and read through the configuration, or
// the other way round, to show that both see the same data. The last one starts several
// configurations in turn on one store, as successive launches of the game would.
struct RemoteValuesTest : ::testing::Test {
    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::OpenInMemory();
    RemoteValuesTest() { Prefs::Use(store.get()); }
    // The destructor body runs before the members are destroyed, so the preferences let go of the
    // store while it still exists.
    ~RemoteValuesTest() override { Prefs::Use(nullptr); }
};

TEST_F(RemoteValuesTest, EveryValueHasItsKeyTypeAndDefaultInFieldOrder) {
    const FirebaseRemoteConfig config;
    const std::vector<std::tuple<std::string, std::string, std::string>> expected = {
        {"ConfigVersion", "string", "0.1"},
        {"MaxContinueAmount", "int", "1"},
        {"ABTestVersion", "string", ""},
        {"IsAdsEnabled", "bool", "true"},
        {"IsBannerEnabled", "bool", "false"},
        {"IsInterstitialEnabled", "bool", "false"},
        {"IsRewardVideosEnabled", "bool", "true"},
        {"InterstitalSessionStartEnabled", "bool", "false"},
        {"InterstitialLevelCompleteCounter", "int", "0"},
        {"InterstitialLevelFailedCounter", "int", "0"},
        {"InterstitialMinLevel", "int", "0"},
        {"RewardVideoCoolDown", "int", "0"},
        {"InterstitialCoolDown", "int", "0"},
        {"IsTestSuiteEnabled", "bool", "false"},
        {"IsRateUsEnabled", "bool", "true"},
    };
    std::vector<std::tuple<std::string, std::string, std::string>> actual;
    for (const FirebaseValueBase* v : config.RemoteValues()) {
        // Key, type and text are gathered in the order RemoteValues yields them, so the single
        // comparison below also fails when two fields swap places.
        actual.emplace_back(v->Key, std::string(v->TypeName()), v->ValueText());
        EXPECT_EQ(v->ValueText(), v->DefaultText()) << v->Key;
        EXPECT_FALSE(v->IsStored()) << v->Key;
    }
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(config.FetchTimeSpanHours, 6);
    EXPECT_EQ(config.FlushDeviceConfig, "1");
}

TEST_F(RemoteValuesTest, AllDefaultsMeanNoBannersNoInterstitialsRewardedOnOneContinueRateUsAllowed) {
    const FirebaseRemoteConfig config;
    EXPECT_FALSE(config.IsBannerEnabled.Value());
    EXPECT_FALSE(config.IsInterstitialEnabled.Value());
    EXPECT_TRUE(config.IsRewardVideosEnabled.Value());
    EXPECT_TRUE(config.IsAdsEnabled.Value());
    EXPECT_EQ(config.MaxContinueAmount.Value(), 1);
    EXPECT_TRUE(config.IsRateUsEnabled.Value());
    // Both cool-downs default to 0, and 0 does not count as time-based.
    EXPECT_FALSE(config.IsInterstitialTimeBased());
    // One of the two being off is enough: rewarded videos are on, but interstitials are not.
    EXPECT_TRUE(config.IsInterstitialOrRewardVideoDisabled());
}

TEST_F(RemoteValuesTest, ABoolReadsTrueOnlyForAStoredOne) {
    const FirebaseRemoteConfig config;
    // A bool is kept as an int and only exactly 1 reads as true, so 2 and -1 are false, unlike in
    // a C++ conversion.
    for (const auto& [stored, reads] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
        Prefs::SetInt("IsRateUsEnabled", stored);
        EXPECT_EQ(config.IsRateUsEnabled.Value(), reads) << "stored " << stored;
    }
}

TEST_F(RemoteValuesTest, APositiveCoolDownMakesTheInterstitialPolicyTimeBased) {
    FirebaseRemoteConfig config;
    struct Case {
        int interstitial;
        int rewarded;
        bool timeBased;
    };
    // Either cool-down is enough on its own, as 0 and 30 show, but it must be above zero: -5
    // behaves like 0.
    for (const Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{90, 0, true}, Case{-5, 0, false},
                         Case{0, 30, true}, Case{-1, -1, false}}) {
        config.InterstitialCoolDown.Value(c.interstitial);
        config.RewardVideoCoolDown.Value(c.rewarded);
        EXPECT_EQ(config.IsInterstitialTimeBased(), c.timeBased) << c.interstitial << ", " << c.rewarded;
    }
}

TEST_F(RemoteValuesTest, WritesGoToTheStoreAtOnceAndSetToDefaultOnlyWritesWhenAsked) {
    FirebaseRemoteConfig config;
    config.MaxContinueAmount.Value(4);
    EXPECT_EQ(Prefs::GetInt("MaxContinueAmount"), 4);
    config.IsBannerEnabled.Value(true);
    EXPECT_EQ(Prefs::GetInt("IsBannerEnabled"), 1);

    // With false the 7 becomes the default in this object only: the value reads 7 because no entry
    // is stored, and the store stays untouched.
    config.InterstitialMinLevel.SetToDefaultValue(7, false);
    EXPECT_FALSE(Prefs::HasKey("InterstitialMinLevel"));
    EXPECT_EQ(config.InterstitialMinLevel.Value(), 7);
    config.ConfigVersion.SetToDefaultValue("2.0", true);
    EXPECT_EQ(Prefs::GetString("ConfigVersion"), "2.0");
}

TEST_F(RemoteValuesTest, TextsAreConvertedByTheValuesTypeAndAWrongTypeWritesNothing) {
    FirebaseRemoteConfig config;
    struct Case {
        FirebaseValueBase* value;
        const char* text;
        bool accepted;
        const char* reads;
    };
    // The rows share one configuration and run in order, so a refused text must leave what the row
    // before it stored. " 5 " is accepted with its blanks and stores 5, and the five refusals
    // after it still read 5; 99999999999 is among them because it does not fit in an int.
    const Case cases[] = {
        {&config.MaxContinueAmount, "3", true, "3"},
        {&config.MaxContinueAmount, " 5 ", true, "5"},
        {&config.MaxContinueAmount, "abc", false, "5"},
        {&config.MaxContinueAmount, "2.5", false, "5"},
        {&config.MaxContinueAmount, "99999999999", false, "5"},
        {&config.MaxContinueAmount, "", false, "5"},
        {&config.IsBannerEnabled, "true", true, "true"},
        {&config.IsBannerEnabled, "FALSE", true, "false"},
        {&config.IsBannerEnabled, "1", true, "true"},
        {&config.IsBannerEnabled, "maybe", false, "true"},
        {&config.ConfigVersion, "any text at all", true, "any text at all"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value->SetFromText(c.text), c.accepted) << c.value->Key << " <- \"" << c.text << "\"";
        EXPECT_EQ(c.value->ValueText(), c.reads) << c.value->Key << " <- \"" << c.text << "\"";
    }

    // This value belongs to no configuration. A text that parses as a float but is not a number is
    // refused, so the 0.25 stays.
    FirebaseFloatValue ratio{"Ratio", 0.5f};
    EXPECT_TRUE(ratio.SetFromText("0.25"));
    EXPECT_FALSE(ratio.SetFromText("nan"));
    EXPECT_FLOAT_EQ(ratio.Value(), 0.25f);
}

TEST_F(RemoteValuesTest, SetDefaultsSnapshotsEveryValueBoxedByItsType) {
    FirebaseRemoteConfig config;
    // Written before the snapshot on purpose: SetDefaults records the current value, 2, and not
    // the built-in default of 1.
    config.MaxContinueAmount.Value(2);
    config.SetDefaults();
    ASSERT_EQ(config.ConfigDefaults.size(), 15u);
    // std::get throws when the box holds another type, so these lines check the boxed type as well
    // as the value.
    EXPECT_EQ(std::get<int>(config.ConfigDefaults.at("MaxContinueAmount")), 2);
    EXPECT_EQ(std::get<bool>(config.ConfigDefaults.at("IsAdsEnabled")), true);
    EXPECT_EQ(std::get<std::string>(config.ConfigDefaults.at("ConfigVersion")), "0.1");
}

TEST_F(RemoteValuesTest, TheDeviceFlushRunsOnAFreshInstallAndWhenItsTextChangesOnly) {
    // A fresh install: the stored text is absent ("-1"), so the first start flushes.
    Prefs::SetInt("MaxContinueAmount", 3);
    // Not a remote value, so it has to survive both flushes below.
    Prefs::SetInt("Coin", 120);
    {
        FirebaseRemoteConfig first;
        // Init compares the stored flush text with the object's own. When they differ it deletes
        // the stored remote values and saves the new text.
        first.Init();
        EXPECT_EQ(first.MaxContinueAmount.Value(), 1);
        EXPECT_FALSE(Prefs::HasKey("MaxContinueAmount"));
        EXPECT_EQ(Prefs::GetString("FlushDeviceConfig"), "1");
        // The snapshot holds 1 and not the old 3, so Init takes it after the flush.
        EXPECT_EQ(std::get<int>(first.ConfigDefaults.at("MaxContinueAmount")), 1);
        // Stored again so that the next start has something to lose if it flushed by mistake.
        first.MaxContinueAmount.Value(3);
    }
    {
        FirebaseRemoteConfig second; // the same release starting again
        second.Init();
        EXPECT_EQ(second.MaxContinueAmount.Value(), 3);
    }
    {
        FirebaseRemoteConfig nextRelease;
        // Set before Init, which makes the comparison: the stored "1" no longer matches "2", so
        // the 3 is deleted and the default 1 returns.
        nextRelease.FlushDeviceConfig = "2";
        nextRelease.Init();
        EXPECT_EQ(nextRelease.MaxContinueAmount.Value(), 1);
        EXPECT_EQ(Prefs::GetString("FlushDeviceConfig"), "2");
    }
    EXPECT_EQ(Prefs::GetInt("Coin"), 120) << "the flush touches remote values only";
}

} // namespace
