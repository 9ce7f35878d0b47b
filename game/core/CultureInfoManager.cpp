/*
 * Passes the configured culture name to Culture on Awake; without settings, or with
 * SetSpecificCulture off, the current culture stays.
 */
#include "game/core/CultureInfoManager.h"

#include "game/config/GameSettings.h"
#include "game/core/Culture.h"

namespace CorvaneSDKSlim {

void CultureInfoManager::Awake() {
    const GameSettings* settings = GameSettings::Instance();
    if (settings && settings->General.SetSpecificCulture)
        Culture::SetCurrent(settings->General.CultureName);
}

} // namespace CorvaneSDKSlim
