/*
 * Passes both store ids from the game settings to OpenUrlStore; without settings it does nothing.
 */
#include "game/rateus/OpenAppStoreURL.h"

#include "game/ads/dummy/CrossPromoUrlStore.h"
#include "game/config/GameSettings.h"

namespace CorvaneSDKSlim {

void OpenAppStoreURL() {
    if (const GameSettings* settings = GameSettings::Instance())
        OpenUrlStore(settings->General.GooglePlayId, settings->General.AppStoreId);
}

} // namespace CorvaneSDKSlim
