#pragma once
// The registry with the types of all its members, for code that reaches every manager through it.
#include "game/ads/AdsManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/audio/HapticManager.h"
#include "game/core/GameManager.h"
#include "game/core/ManagersBase.h"
#include "game/core/SplashScreenManager.h"
#include "game/input/InteractionManager.h"
#include "game/remoteconfig/RemoteSettingsManager.h"
#include "game/storage/StorageManager.h"
