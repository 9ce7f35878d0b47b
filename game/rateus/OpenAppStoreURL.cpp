#include "game/rateus/OpenAppStoreURL.h"

#include "engine/device/UrlOpener.h"
#include "engine/net/HttpClient.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/config/GameSettings.h"

namespace CorvaneSDKSlim {

void OpenAppStoreURL() {
    const GameSettings* settings = GameSettings::Instance();
    if (!settings || settings->General.GooglePlayId.empty())
        return;
    const std::string& id = settings->General.GooglePlayId;
    // Encoded, so that a store id from the settings can only ever be the query's value.
    engine::UrlOpener::Open("market://details?id=" + engine::UrlEncode(id));
    if (!AnalyticsManager::IsInstanceNull())
        AnalyticsManager::Instance().LogEvent("OpenStoreURL", id, "None", 0);
}

} // namespace CorvaneSDKSlim
