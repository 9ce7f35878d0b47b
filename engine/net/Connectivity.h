#pragma once
// Whether the device is online, and a class-wide event when that changes. This build has no network
// probe: the status stays online unless something (a test, a platform layer) sets it.
#include "engine/events/Event.h"

namespace engine {

class Connectivity {
public:
    static bool IsOnline() { return s_online; }
    // Raises OnlineStatusChanged only when the status really changes.
    static void SetOnline(bool online) {
        if (s_online == online)
            return;
        s_online = online;
        OnlineStatusChanged.Raise(online);
    }

    static inline Event<bool> OnlineStatusChanged;

private:
    static inline bool s_online = true;
};

} // namespace engine
