/*
 * Finds out whether the remote configuration settings are complete enough for a client, and
 * supplies the address check that the QA report settings share.
 */
#include "game/config/RemoteConfigSettings.h"

#include <string_view>

#include "engine/net/ServiceUrl.h"

namespace CorvaneSDKSlim {
// Accepts an empty address, so a caller that needs one must test IsConfigured() first, as both
// Problem() methods do.
std::string ServiceUrlProblem(const std::string& url) {
    // The one host check of every service; it parses the address as the request will.
    return url.empty() ? std::string() : engine::ServiceUrlProblem(url);
}

std::string RemoteConfigEditor::Problem() const {
    if (!IsConfigured())
        return "RemoteConfig/Url is empty: no remote configuration service is set";
    if (auto problem = ServiceUrlProblem(Url); !problem.empty())
        return "RemoteConfig/Url: " + problem;
    // The pairs refer to the members, so no string is copied. Their order decides which fault is
    // named: with ApiKey and AppId both empty, the answer names ApiKey.
    for (const auto& [name, value] : {std::pair<const char*, const std::string&>{"ProjectId", ProjectId},
                                      {"ApiKey", ApiKey},
                                      {"AppId", AppId},
                                      {"Namespace", Namespace}})
        if (value.empty())
            return std::string("RemoteConfig/") + name + " is empty; the service needs it when Url is set";
    return {};
}

void RemoteConfigEditor::Fields(engine::FieldList<RemoteConfigEditor>& f) {
    using R = RemoteConfigEditor;
    f.Add("Url", &R::Url).Check(ServiceUrlProblem);
    f.Add("ProjectId", &R::ProjectId);
    f.Add("ApiKey", &R::ApiKey);
    f.Add("AppId", &R::AppId);
    // Has a default, so Problem() complains about it only when it was explicitly emptied.
    f.Add("Namespace", &R::Namespace);
}

} // namespace CorvaneSDKSlim
