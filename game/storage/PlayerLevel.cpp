/*
 * Looks up the stored level, checking that the manager exists before asking it.
 */
#include "game/storage/PlayerLevel.h"

#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim {

int PlayerLevel() {
    return StorageManager::IsInstanceNull() ? 1 : StorageManager::Instance().CurrentLevel();
}

} // namespace CorvaneSDKSlim
