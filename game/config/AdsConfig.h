#pragma once
// The ad records of the configuration: the dummy-ads switch and the interstitial start cooldown.
#include <string>
#include <string_view>

#include "engine/events/Event.h"
#include "game/config/ConfigTypes.h"
#include "game/config/DebugVariablesEditor.h"

namespace CorvaneSDKSlim {

// The remote values the ads record passes through, by key. The configuration records include
// nothing of the game, so the remote side is bound at start-up (AdsMediation::BindRemote); unbound,
// reads give the construction defaults of the remote values and writes are dropped.
class IAdsRemoteValues {
public:
    virtual ~IAdsRemoteValues() = default;
    virtual bool GetBool(std::string_view i_Key, bool i_Unbound) const = 0;
    virtual int GetInt(std::string_view i_Key, int i_Unbound) const = 0;
    // Sets the value's default and its stored value.
    virtual void SetBool(std::string_view i_Key, bool i_Value) = 0;
    virtual void SetInt(std::string_view i_Key, int i_Value) = 0;
};

class AdsMediation {
public:
    std::string dummyText;
    bool m_UseDummyAdsOnDevice = false;
    // The shipped defaults (seconds) of the remote cool-downs, applied to the remote values'
    // defaults at start-up: a fetched or stored remote value still decides.
    int DefaultInterstitialCoolDown = 0;
    int DefaultRewardVideoCoolDown = 0;

    // Pass-through properties: each reads the remote value of the same name at the moment of use;
    // writing one sets both its default and its stored value.
    bool IsAdsEnabled() const { return Bool("IsAdsEnabled", true); }
    void IsAdsEnabled(bool i_Value) { SetBool("IsAdsEnabled", i_Value); }
    bool IsBannerEnabled() const { return Bool("IsBannerEnabled", false); }
    void IsBannerEnabled(bool i_Value) { SetBool("IsBannerEnabled", i_Value); }
    bool IsInterstitialEnabled() const { return Bool("IsInterstitialEnabled", false); }
    void IsInterstitialEnabled(bool i_Value) { SetBool("IsInterstitialEnabled", i_Value); }
    bool IsRewardVideosEnabled() const { return Bool("IsRewardVideosEnabled", true); }
    void IsRewardVideosEnabled(bool i_Value) { SetBool("IsRewardVideosEnabled", i_Value); }
    int InterstitialMinLevel() const { return Int("InterstitialMinLevel"); }
    void InterstitialMinLevel(int i_Value) { SetInt("InterstitialMinLevel", i_Value); }
    int RewardVideoCoolDown() const { return Int("RewardVideoCoolDown"); }
    void RewardVideoCoolDown(int i_Value) { SetInt("RewardVideoCoolDown", i_Value); }
    int InterstitialCoolDown() const { return Int("InterstitialCoolDown"); }
    void InterstitialCoolDown(int i_Value) { SetInt("InterstitialCoolDown", i_Value); }

    // Editor-time tools (placing the managers' template, choosing the remote configuration asset);
    // nothing at run time.
    void TryApplyManagersPrefab() {}
    void SelectRemoteConfig() {}

    // Binds the remote values (not owned); null unbinds.
    static void BindRemote(IAdsRemoteValues* i_Remote) { s_Remote = i_Remote; }

    // A release build never uses dummy ads.
    bool UseDummyAdsOnDevice() const { return m_UseDummyAdsOnDevice && kIsDevelopmentBuild; }

    static inline engine::Event<bool> OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent;
    void SetForceUseDummyAdsOnDevice(bool i_Value) {
        m_UseDummyAdsOnDevice = i_Value;
        OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent.Raise(i_Value);
    }
    void ToggleForceUseDummyAdsOnDevice() { SetForceUseDummyAdsOnDevice(!m_UseDummyAdsOnDevice); }

    static void Fields(engine::FieldList<AdsMediation>& f);

private:
    static bool Bool(std::string_view i_Key, bool i_Unbound) {
        return s_Remote ? s_Remote->GetBool(i_Key, i_Unbound) : i_Unbound;
    }
    static int Int(std::string_view i_Key) { return s_Remote ? s_Remote->GetInt(i_Key, 0) : 0; }
    static void SetBool(std::string_view i_Key, bool i_Value) {
        if (s_Remote)
            s_Remote->SetBool(i_Key, i_Value);
    }
    static void SetInt(std::string_view i_Key, int i_Value) {
        if (s_Remote)
            s_Remote->SetInt(i_Key, i_Value);
    }
    static inline IAdsRemoteValues* s_Remote = nullptr;
};

class CustomAdsConfig {
public:
    float InterstetialInitialCooldown = 90;
    // True once the run has lasted longer than the cooldown (real time).
    bool IsInterstetialReady() const;
    static void Fields(engine::FieldList<CustomAdsConfig>& f);
};

} // namespace CorvaneSDKSlim
