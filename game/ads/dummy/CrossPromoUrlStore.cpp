/*
 * Three openers hand their id to one helper, which ignores an empty id, opens the page prefix plus
 * the encoded id and then logs an event; they differ just in event category and prefix.
 */
#include "game/ads/dummy/CrossPromoUrlStore.h"

#include "engine/device/UrlOpener.h"
#include "engine/net/HttpClient.h"
#include "game/analytics/AnalyticsManager.h"

namespace CorvaneSDKSlim {
namespace {

constexpr const char* kStorePage = "market://details?id=";
constexpr const char* kStoreWebPage = "https://play.google.com/store/apps/details?id=";

#if defined(__ANDROID__)
constexpr bool kOnAndroid = true;
#else
constexpr bool kOnAndroid = false;
#endif

void OpenStorePage(const char* i_Category, const std::string& i_GooglePlayId,
                   const char* i_Page = kStorePage) {
    if (i_GooglePlayId.empty())
        return;
    // Encoded, so that a store id from the settings can only ever be the query's value.
    engine::UrlOpener::Open(i_Page + engine::UrlEncode(i_GooglePlayId));
    // The report comes after the page is opened, so with no analytics manager the store still
    // opens and just the event is dropped.
    if (!AnalyticsManager::IsInstanceNull())
        AnalyticsManager::Instance().LogEvent(i_Category, i_GooglePlayId, "None", 0);
}

} // namespace

void OpenCrossPromoUrlStore(const std::string& i_GooglePlayId, const std::string& /*i_AppStoreId*/) {
    OpenStorePage("OpenCrossPromoUrlStore", i_GooglePlayId);
}

void OpenUrlStore(const std::string& i_GooglePlayId, const std::string& /*i_AppStoreId*/) {
    OpenStorePage("OpenStoreURL", i_GooglePlayId);
}

void OpenCrossPromoPage(const std::string& i_GooglePlayId, const std::string& /*i_AppStoreId*/) {
    OpenStorePage("OpenCrossPromoUrlStore", i_GooglePlayId, kOnAndroid ? kStorePage : kStoreWebPage);
}

std::string CrossPromoPageFor(const std::string& i_GooglePlayId) {
    // Repeats the prefix choice of OpenCrossPromoPage; change both together, or this address stops
    // matching the page that opens. An empty id is not caught here.
    return (kOnAndroid ? kStorePage : kStoreWebPage) + engine::UrlEncode(i_GooglePlayId);
}

} // namespace CorvaneSDKSlim
