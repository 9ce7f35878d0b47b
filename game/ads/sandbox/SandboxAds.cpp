/*
 * Looks for a MAXMediation on its object or its children, inactive ones included, and hands it a
 * SandboxNetwork built from the game settings, or from default sandbox settings when none are
 * loaded.
 */
#include "game/ads/sandbox/SandboxAds.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"
#include "game/ads/mediation/MAXMediation.h"
#include "game/ads/sandbox/SandboxNetwork.h"
#include "game/config/GameSettings.h"

namespace CorvaneSDKSlim {

void SandboxAds::Start() {
    MAXMediation* network = gameObject().GetComponentInChildren<MAXMediation>(true);
    // An adapter that already has a client keeps it, so a client set before Start wins over the
    // sandbox.
    if (!network || network->Client())
        return;
    const GameSettings* settings = GameSettings::Instance();
    const AdsSandboxSettings sandbox = settings ? settings->AdsMediation.Sandbox : AdsSandboxSettings{};
    ISandboxPresenter* presenter = nullptr;
    network->UseClient(
        std::make_unique<SandboxNetwork>(sandbox, GetWorld().Dispatcher(), GetWorld().Time(), presenter));
}

} // namespace CorvaneSDKSlim
