/*
 * Lets a fetch and a timer compete to raise one update event. OnAwakeEvent prepares the values and
 * their client, OnEnable subscribes to the ready event, and that event starts both the fetch and
 * the timer. Both end in onFirebaseRemotConfigUpdatedCompletion, where m_IsFirebaseRemoteCalled
 * lets only the first through.
 */
#include "game/remoteconfig/RemoteSettingsManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "game/analytics/AnalyticsManagerBase.h"
#include "game/config/GameSettings.h"
#include "game/remoteconfig/RemoteConfigFetchClient.h"

namespace CorvaneSDKSlim {
namespace {
// Invoke and CancelInvoke must use the same name, or the timer would not be cancelled.
constexpr const char* kTimeoutCall = "onFirebaseRemotConfigUpdatedCompletionDelayed";
}

// Defined here because the unique_ptr member needs the complete client type, which the header only
// declares.
RemoteSettingsManager::RemoteSettingsManager() = default;
RemoteSettingsManager::~RemoteSettingsManager() = default;

void RemoteSettingsManager::ClearPlayerPrefs() {
    engine::Prefs::DeleteAll();
}

void RemoteSettingsManager::OnAwakeEvent() {
    // Runs before the settings check, so defaults and flush also happen without a service.
    FirebaseRemoteConfig.Init();
    const GameSettings* gameSettings = GameSettings::Instance();
    if (!gameSettings || !gameSettings->RemoteConfig.IsConfigured())
        return;
    const RemoteConfigEditor& settings = gameSettings->RemoteConfig;
    std::string problem;
    m_client = RemoteConfigFetchClient::Make(settings, GetWorld().Dispatcher(), problem);
    if (!m_client)
        engine::log::Error("RemoteSettingsManager: no remote configuration: {}", problem);
    // Also reached when Make failed: the null pointer then turns Fetch into a no-op.
    FirebaseRemoteConfig.FetchClient(m_client.get());
}

void RemoteSettingsManager::UseFetchClient(std::unique_ptr<RemoteConfigFetchClient> client) {
    m_client = std::move(client);
    FirebaseRemoteConfig.FetchClient(m_client.get());
}

void RemoteSettingsManager::OnEnable() {
    if (!m_readySubscription)
        m_readySubscription =
            AnalyticsManagerBase::OnFirebaseInitializedEvent.Add([this] { OnFirebaseInitialized(); });
}

void RemoteSettingsManager::OnDisable() {
    Singleton::OnDisable();
    if (m_readySubscription)
        AnalyticsManagerBase::OnFirebaseInitializedEvent.Remove(m_readySubscription);
    // Cleared so that the next OnEnable subscribes again.
    m_readySubscription = {};
}

void RemoteSettingsManager::OnFirebaseInitialized() {
    FirebaseRemoteConfig.OnFirebaseInitialized();
    FirebaseRemoteConfig.Fetch([this](bool updated) { onFirebaseRemotConfigUpdatedCompletion(updated); });
    // Fetch may complete at once when the last one is recent; the timer is then not needed.
    if (!m_IsFirebaseRemoteCalled)
        Invoke(
            kTimeoutCall, FirebaseRemoteConfigTimeout,
            [this] { onFirebaseRemotConfigUpdatedCompletionDelayed(); }, true);
}

// A reply after the timeout still writes its values but raises no second event.
void RemoteSettingsManager::onFirebaseRemotConfigUpdatedCompletion(bool i_IsUpdated) {
    if (m_IsFirebaseRemoteCalled)
        return;
    m_IsFirebaseRemoteCalled = true;
    CancelInvoke(kTimeoutCall);
    OnFirebaseRemotConfigUpdated.Raise(i_IsUpdated);
}

void RemoteSettingsManager::onFirebaseRemotConfigUpdatedCompletionDelayed() {
    if (!m_IsFirebaseRemoteCalled)
        engine::log::Warn("RemoteConfig: no answer within {} s; the game goes on with the stored and default "
                          "values",
                          FirebaseRemoteConfigTimeout);
    onFirebaseRemotConfigUpdatedCompletion(false);
}

} // namespace CorvaneSDKSlim
