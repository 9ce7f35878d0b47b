/*
 * Snapshots the remote values at start-up, deletes their stored copies when the flush text has
 * changed, and hands fetches to whichever client was set. Snapshot, flush and fetch work on the
 * same value objects, which read and write the preferences store. RemoteValues is the list they
 * share: a value left out of it would be neither snapshotted, flushed nor fetched.
 */
#include "game/remoteconfig/FirebaseRemoteConfigBase.h"

#include "engine/prefs/PrefsStore.h"
#include "game/remoteconfig/RemoteConfigFetchClient.h"

namespace CorvaneSDKSlim {

bool FirebaseRemoteConfigBase::IsInterstitialTimeBased() const {
    return RewardVideoCoolDown.Value() > 0 || InterstitialCoolDown.Value() > 0;
}

// Not the opposite of IsInterstitialTimeBased: with cool-downs of 30 and 0 both return true.
bool FirebaseRemoteConfigBase::IsInterstitialOrRewardVideoDisabled() const {
    return RewardVideoCoolDown.Value() <= 0 || InterstitialCoolDown.Value() <= 0;
}

void FirebaseRemoteConfigBase::Init() {
    SetDefaults();
    const std::string stored = engine::Prefs::GetString(kFlushDeviceConfigKey, kNoFlushYet);
    if (stored == FlushDeviceConfig)
        return;
    // Once this text is stored, the next start finds a match and returns above, so values fetched
    // in between survive.
    engine::Prefs::SetString(kFlushDeviceConfigKey, FlushDeviceConfig);
    for (const auto& [key, value] : ConfigDefaults)
        engine::Prefs::DeleteKey(key);
    // try_emplace keeps an entry that exists, so without this clear the second snapshot would
    // still hold the values read before the deletion.
    ConfigDefaults.clear();
    SetDefaults();
}

void FirebaseRemoteConfigBase::SetDefaults() {
    for (const FirebaseValueBase* v : RemoteValues())
        ConfigDefaults.try_emplace(v->Key, v->Boxed());
}

void FirebaseRemoteConfigBase::Fetch(FirebaseRemoteConfigCompletion i_CompletionHandler) {
    if (!m_fetchClient)
        return;
    if (!m_fetchClient->IsFetchDue(*this)) {
        if (i_CompletionHandler)
            i_CompletionHandler(false);
        return;
    }
    m_fetchClient->Fetch(*this, [done = std::move(i_CompletionHandler)](const RemoteConfigFetchResult& r) {
        if (done)
            done(r.Updated());
    });
}

std::vector<FirebaseValueBase*> FirebaseRemoteConfigBase::RemoteValues() {
    return {&ConfigVersion,
            &MaxContinueAmount,
            &ABTestVersion,
            &IsAdsEnabled,
            &IsBannerEnabled,
            &IsInterstitialEnabled,
            &IsRewardVideosEnabled,
            &InterstitalSessionStartEnabled,
            &InterstitialLevelCompleteCounter,
            &InterstitialLevelFailedCounter,
            &InterstitialMinLevel,
            &RewardVideoCoolDown,
            &InterstitialCoolDown,
            &IsTestSuiteEnabled,
            &IsRateUsEnabled};
}

std::vector<const FirebaseValueBase*> FirebaseRemoteConfigBase::RemoteValues() const {
    // The cast lets both overloads share one list; the pointers are handed out as const again.
    const auto all = const_cast<FirebaseRemoteConfigBase*>(this)->RemoteValues();
    return {all.begin(), all.end()};
}

} // namespace CorvaneSDKSlim
