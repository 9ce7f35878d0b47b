#include "game/config/RemoteConfigSettings.h"

#include <string_view>

namespace CorvaneSDKSlim {
namespace {

// The API key travels in the URL: plain HTTP is allowed only to this machine.
bool IsLoopback(std::string_view url) {
    for (const std::string_view host : {"http://127.0.0.1", "http://localhost", "http://[::1]"})
        if (url.starts_with(host) &&
            (url.size() == host.size() || url[host.size()] == ':' || url[host.size()] == '/'))
            return true;
    return false;
}

} // namespace

std::string ServiceUrlProblem(const std::string& url) {
    if (url.empty() || url.starts_with("https://") || IsLoopback(url))
        return {};
    return "expected an https:// address (plain http only to 127.0.0.1 or localhost), found \"" + url + "\"";
}

std::string RemoteConfigEditor::Problem() const {
    if (!IsConfigured())
        return "RemoteConfig/Url is empty: no remote configuration service is set";
    if (auto problem = ServiceUrlProblem(Url); !problem.empty())
        return "RemoteConfig/Url: " + problem;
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
    f.Add("Namespace", &R::Namespace);
}

} // namespace CorvaneSDKSlim
