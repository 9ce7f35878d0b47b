#pragma once
// The registry, with the types of all its members, so Managers::Instance().Storage->... reads.
#include "game/ads/AdsManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/audio/HapticManager.h"
#include "game/core/GameManager.h"
#include "game/core/ManagersBase.h"
#include "game/core/SplashScreenManager.h"
#include "game/input/InteractionManager.h"
#include "game/remoteconfig/RemoteSettingsManager.h"
#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim {

class Managers : public ManagersBase {
    BT_COMPONENT(Managers)
};

} // namespace CorvaneSDKSlim
