#pragma once
// Where the remote configuration service is: GameSettings "RemoteConfig". With Url empty (as
// shipped) the game has no client and makes no request; its remote values then come from the
// preferences store or their defaults.
#include <string>

#include "engine/reflect/FieldList.h"

namespace CorvaneSDKSlim {

// Why a service address cannot be used, or empty (an empty address is fine): keys travel with the
// requests, so only https, or plain http to this machine.
std::string ServiceUrlProblem(const std::string& url);

struct RemoteConfigEditor {
    // The service's base address, "https://firebaseremoteconfig.googleapis.com".
    std::string Url;
    std::string ProjectId;
    // Sent as the request's "key" parameter; never logged.
    std::string ApiKey;
    std::string AppId;
    std::string Namespace = "firebase";

    bool IsConfigured() const { return !Url.empty(); }
    // Why a client cannot be made from these settings (names the setting), or empty.
    std::string Problem() const;
    static void Fields(engine::FieldList<RemoteConfigEditor>& f);
};

} // namespace CorvaneSDKSlim
