#pragma once
// The ad records of the configuration: the dummy-ads switch and the interstitial start cooldown.
#include <string>

#include "engine/events/Event.h"
#include "game/config/ConfigTypes.h"
#include "game/config/DebugVariablesEditor.h"

namespace CorvaneSDKSlim {

class AdsMediation {
public:
    std::string dummyText;
    bool m_UseDummyAdsOnDevice = false;

    // A release build never uses dummy ads.
    bool UseDummyAdsOnDevice() const { return m_UseDummyAdsOnDevice && kIsDevelopmentBuild; }

    static inline engine::Event<bool> OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent;
    void SetForceUseDummyAdsOnDevice(bool i_Value) {
        m_UseDummyAdsOnDevice = i_Value;
        OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent.Raise(i_Value);
    }
    void ToggleForceUseDummyAdsOnDevice() { SetForceUseDummyAdsOnDevice(!m_UseDummyAdsOnDevice); }

    static void Fields(engine::FieldList<AdsMediation>& f);
};

class CustomAdsConfig {
public:
    float InterstetialInitialCooldown = 90;
    // True once the run has lasted longer than the cooldown (real time).
    bool IsInterstetialReady() const;
    static void Fields(engine::FieldList<CustomAdsConfig>& f);
};

} // namespace CorvaneSDKSlim
