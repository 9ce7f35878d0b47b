#pragma once
// Opens another game's store page and reports it. The store page is Google Play's
// "market://details?id=<id>"; the App Store id travels along but no store of this build uses it.
#include <string>

namespace CorvaneSDKSlim {

// Nothing when the Google Play id is empty; otherwise opens its page and logs the analytics event
// "OpenCrossPromoUrlStore" with the id as its action and the label "None".
void OpenCrossPromoUrlStore(const std::string& i_GooglePlayId, const std::string& i_AppStoreId);
// The same for the game's own page, logged as "OpenStoreURL".
void OpenUrlStore(const std::string& i_GooglePlayId, const std::string& i_AppStoreId);
// The cross-promotion's play button: the store app's page on Android, the store's web page
// ("https://play.google.com/store/apps/details?id=<id>") elsewhere, where no handler for the store's
// own scheme exists. Reported as OpenCrossPromoUrlStore does; nothing for an empty id.
void OpenCrossPromoPage(const std::string& i_GooglePlayId, const std::string& i_AppStoreId);
std::string CrossPromoPageFor(const std::string& i_GooglePlayId);

} // namespace CorvaneSDKSlim
