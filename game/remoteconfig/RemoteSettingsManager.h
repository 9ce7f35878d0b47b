#pragma once
// Owns the remote values and raises the update event at most once per run: with the fetch's result
// when the fetch completes, or false when FirebaseRemoteConfigTimeout passes first.
//
// With the service configured (GameSettings "RemoteConfig"), the manager makes the fetch client;
// the fetch starts when the analytics manager says the service is ready (its
// OnFirebaseInitializedEvent, raised in its first frame). Without it there is no client: the
// values come from the store or their defaults and the event is never raised.
#include <memory>

#include "engine/events/Event.h"
#include "game/core/GameEvents.h"
#include "game/core/Singleton.h"
#include "game/remoteconfig/FirebaseRemoteConfig.h"

namespace CorvaneSDKSlim {

class RemoteConfigFetchClient;

class RemoteSettingsManager : public Singleton<RemoteSettingsManager> {
    BT_COMPONENT(RemoteSettingsManager)
public:
    RemoteSettingsManager();
    ~RemoteSettingsManager() override;

    static inline FirebaseRemoteConfigUpdatedEvent OnFirebaseRemotConfigUpdated =
        WithEmptySubscriber<FirebaseRemoteConfigUpdatedEvent>();

    // Seconds of real time to wait for the fetch once the service is ready.
    float FirebaseRemoteConfigTimeout = 3.0f;
    // This build has no editor, so the fetch is never skipped for it.
    bool IgnoreRemoteConfigInEditor = false;
    class FirebaseRemoteConfig FirebaseRemoteConfig;
    bool m_IsFirebaseRemoteCalled = false;

    void SetProductionMode() { FirebaseRemoteConfig.FetchTimeSpanHours = 6; }
    void SetTestMode() { FirebaseRemoteConfig.FetchTimeSpanHours = 0; }
    // Deletes everything in the preferences store: all game data, not only the remote values.
    void ClearPlayerPrefs();

    // The service is ready: fetch, and raise the event with false if the fetch takes too long.
    void OnFirebaseInitialized();

    // The client made from the settings; null when the service is not configured.
    RemoteConfigFetchClient* FetchClient() const { return m_client.get(); }
    // Tests: a client of their own, taking effect at the next first frame.
    void UseFetchClient(std::unique_ptr<RemoteConfigFetchClient> client);

protected:
    void OnAwakeEvent() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void onFirebaseRemotConfigUpdatedCompletion(bool i_IsUpdated);
    void onFirebaseRemotConfigUpdatedCompletionDelayed();

    std::unique_ptr<RemoteConfigFetchClient> m_client;
    engine::EventHandle m_readySubscription{};
};

} // namespace CorvaneSDKSlim
