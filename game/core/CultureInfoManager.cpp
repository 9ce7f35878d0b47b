#include "game/core/CultureInfoManager.h"

#include "game/core/Culture.h"
#include "game/core/GameSettings.h"

namespace CorvaneSDKSlim {

void CultureInfoManager::Awake() {
    const GameSettings* settings = GameSettings::Instance();
    if (settings && settings->General.SetSpecificCulture)
        Culture::SetCurrent(settings->General.CultureName);
}

} // namespace CorvaneSDKSlim
