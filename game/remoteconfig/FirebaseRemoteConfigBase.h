#pragma once
// The remote configuration values of the game: ad switches and frequencies, the number of
// continues, the rate-us switch. Readers go through the value objects at each use, so every read
// sees the stored value of that moment.
//
// The start-up operation snapshots the values and, when the device-flush text differs from the
// stored one, deletes every stored remote value once (a release that changes FlushDeviceConfig
// resets them on every device; a fresh install always flushes).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "game/remoteconfig/FirebaseValues.h"

namespace CorvaneSDKSlim {

class RemoteConfigFetchClient;

// The update result: whether a fetch brought new values; false when the wait timed out.
using FirebaseRemoteConfigUpdatedEvent = engine::Event<bool>;
using FirebaseRemoteConfigCompletion = std::function<void(bool i_UpdateResult)>;

class FirebaseRemoteConfigBase {
public:
    using FirebaseBoolValue = CorvaneSDKSlim::FirebaseBoolValue;
    using FirebaseIntValue = CorvaneSDKSlim::FirebaseIntValue;
    using FirebaseFloatValue = CorvaneSDKSlim::FirebaseFloatValue;
    using FirebaseStringValue = CorvaneSDKSlim::FirebaseStringValue;

    // The stored device-flush text; absent on a fresh install.
    static constexpr std::string_view kFlushDeviceConfigKey = "FlushDeviceConfig";
    static constexpr std::string_view kNoFlushYet = "-1";

    FirebaseRemoteConfigBase() = default;
    // The values point into their own object: not copied.
    FirebaseRemoteConfigBase(const FirebaseRemoteConfigBase&) = delete;
    FirebaseRemoteConfigBase& operator=(const FirebaseRemoteConfigBase&) = delete;
    virtual ~FirebaseRemoteConfigBase() = default;

    // Hours between fetches (production 6, test mode 0); the time of the last good fetch is stored.
    int FetchTimeSpanHours = 6;
    std::string FlushDeviceConfig = "1";

    FirebaseStringValue ConfigVersion{"ConfigVersion", "0.1"};
    FirebaseIntValue MaxContinueAmount{"MaxContinueAmount", 1};
    FirebaseStringValue ABTestVersion{"ABTestVersion", ""};
    FirebaseBoolValue IsAdsEnabled{"IsAdsEnabled", true};
    FirebaseBoolValue IsBannerEnabled{"IsBannerEnabled", false};
    FirebaseBoolValue IsInterstitialEnabled{"IsInterstitialEnabled", false};
    FirebaseBoolValue IsRewardVideosEnabled{"IsRewardVideosEnabled", true};
    FirebaseBoolValue InterstitalSessionStartEnabled{"InterstitalSessionStartEnabled", false};
    FirebaseIntValue InterstitialLevelCompleteCounter{"InterstitialLevelCompleteCounter", 0};
    FirebaseIntValue InterstitialLevelFailedCounter{"InterstitialLevelFailedCounter", 0};
    FirebaseIntValue InterstitialMinLevel{"InterstitialMinLevel", 0};
    FirebaseIntValue RewardVideoCoolDown{"RewardVideoCoolDown", 0};
    FirebaseIntValue InterstitialCoolDown{"InterstitialCoolDown", 0};
    FirebaseBoolValue IsTestSuiteEnabled{"IsTestSuiteEnabled", false};
    FirebaseBoolValue IsRateUsEnabled{"IsRateUsEnabled", true};

    // Key -> value, taken by SetDefaults.
    std::map<std::string, RemoteValueBox> ConfigDefaults;

    // Time-based interstitials when either cool-down is positive.
    bool IsInterstitialTimeBased() const;
    bool IsInterstitialOrRewardVideoDisabled() const;

    // The start-up operation: SetDefaults, then the device flush.
    virtual void Init();
    virtual void SetDefaults();
    virtual void OnFirebaseInitialized() {}
    virtual void ReflectPropertiesSafe() {}

    // Fetches the values with the fetch client, writes what the service returns and then calls the
    // completion with the update result. Without a client nothing happens (no completion either).
    // When the last good fetch is younger than FetchTimeSpanHours, nothing is asked and the
    // completion runs at once with false: the stored values stand.
    void Fetch(FirebaseRemoteConfigCompletion i_CompletionHandler);
    // The client Fetch uses (not owned); null: none.
    void FetchClient(RemoteConfigFetchClient* client) { m_fetchClient = client; }
    RemoteConfigFetchClient* FetchClient() const { return m_fetchClient; }

    // Every remote value, in field order.
    std::vector<FirebaseValueBase*> RemoteValues();
    std::vector<const FirebaseValueBase*> RemoteValues() const;

private:
    RemoteConfigFetchClient* m_fetchClient = nullptr;
};

} // namespace CorvaneSDKSlim
