#pragma once
// Remote settings: the value and the update event that the game flow uses. This build fetches
// nothing, so each value is its default or what was written in memory, and the event is never raised.
#include <string>
#include <utility>

#include "engine/events/Event.h"
#include "game/core/Singleton.h"

namespace CorvaneSDKSlim {

// An int remote value: its default until written.
class FirebaseIntValue {
public:
    FirebaseIntValue(std::string key, int defaultValue) : Key(std::move(key)), m_DefaultValue(defaultValue) {}

    int Value() const { return m_written ? m_value : m_DefaultValue; }
    void Value(int value) {
        m_value = value;
        m_written = true;
    }
    void SetToDefaultValue(int i_DefaultValue, bool i_UpdateValue) {
        m_DefaultValue = i_DefaultValue;
        if (i_UpdateValue)
            Value(i_DefaultValue);
    }

    std::string Key;
    int m_DefaultValue;

private:
    int m_value = 0;
    bool m_written = false;
};

class FirebaseRemoteConfig {
public:
    FirebaseIntValue MaxContinueAmount{"MaxContinueAmount", 1};
};

using FirebaseRemoteConfigUpdatedEvent = engine::Event<bool>;

class RemoteSettingsManager : public Singleton<RemoteSettingsManager> {
    BT_COMPONENT(RemoteSettingsManager)
public:
    static inline FirebaseRemoteConfigUpdatedEvent OnFirebaseRemotConfigUpdated = [] {
        FirebaseRemoteConfigUpdatedEvent e;
        e.Add([](bool) {});
        return e;
    }();

    class FirebaseRemoteConfig FirebaseRemoteConfig;
};

} // namespace CorvaneSDKSlim
