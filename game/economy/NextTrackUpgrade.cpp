/*
 * Sells the move to the next track. The inherited click takes the price, and Upgrade then
 * completes the level and hides the button. Enabling runs the shared set-up and grows the button
 * from nothing to its full size. The price follows the stored level number, not this button's own
 * purchase count.
 */
#include "game/economy/NextTrackUpgrade.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/GameManagerBase.h"
#include "game/core/LevelManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/economy/UpgradePrices.h"
#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim {
namespace {

using GameManagerV1::GameManagerBase;

} // namespace

void NextTrackUpgrade::Upgrade() {
    NextTrack();
    gameObject().SetActive(false);
}

int NextTrackUpgrade::GetUpgradeCost() const {
    return NextTrackPrice(UpgradeVars(), StorageManager::Instance().CurrentLevel());
}

void NextTrackUpgrade::UpdateButtonStatus() {
    UpgradeBase::UpdateButtonStatus();
}

void NextTrackUpgrade::NextTrack() {
    UpgradeManager::Instance().NextTrack();
    // The level-completed screen opens; the switch to the next track starts when it has closed.
    LevelManager::Instance().LevelComplete();
}

void NextTrackUpgrade::onGameReset() {
    gameObject().SetActive(false);
}

void NextTrackUpgrade::OnEnable() {
    GameManagerBase::OnGameReset.Add(this, &NextTrackUpgrade::onGameReset);
    // Has to run before the scale is zeroed: the base sets the full scale at once and would undo
    // the start of the pop-in.
    UpgradeBase::OnEnable();
    engine::Transform& t = transform();
    t.LocalScale({0, 0, 0});
    // Without a tween system nothing would bring the scale back from zero.
    if (auto* tweens = GetWorld().GetSystem<engine::TweenSystem>())
        tweens->Scale(t, {k_Scale, k_Scale, k_Scale}, k_ScaleInDuration).SetEase(engine::Ease::OutBack);
    else
        t.LocalScale({k_Scale, k_Scale, k_Scale});
}

void NextTrackUpgrade::OnDisable() {
    GameManagerBase::OnGameReset.Remove(this, &NextTrackUpgrade::onGameReset);
    UpgradeBase::OnDisable();
}

} // namespace CorvaneSDKSlim
