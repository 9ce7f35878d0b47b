/*
 * Lists the upgrade buttons a player could press or see right now, by combining scene state with a
 * UI raycast. Each candidate must be active and must be what a press at its middle hits, so
 * covered buttons drop out. An upgrade that cannot be pressed may be listed as its free offer
 * instead, which passes a raycast of its own. Without a UI system the list is empty.
 */
#include "game/qa/UpgradeOffers.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/economy/UpgradeBase.h"
#include "game/ui/ExtendedButton.h"

namespace CorvaneSDKSlim {

std::vector<UpgradeOffer> VisibleUpgradeOffers(engine::World& i_World) {
    std::vector<UpgradeOffer> offers;
    auto* ui = i_World.GetSystem<engine::UISystem>();
    if (!ui)
        return offers;
    std::vector<UpgradeBase*> upgrades;
    i_World.GetScene().FindObjectsOfType(upgrades);
    for (UpgradeBase* upgrade : upgrades) {
        const ExtendedButton* button = upgrade->m_UpgradeButton.Get();
        const auto* rect = upgrade->gameObject().GetComponent<engine::RectTransform>();
        if (!button || !rect || !upgrade->gameObject().ActiveInHierarchy())
            continue;
        engine::Vec3 corners[4];
        rect->GetWorldCorners(corners);
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 40) and
        // (300, 100) give (200, 70).
        const engine::Vec2 middle{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        // Only what the player can see and reach: the button must be what a press there hits.
        const engine::GameObject* hit = ui->Raycast(middle);
        // The ray may land on a child such as a label, so the owner is looked up through the
        // parents and compared with this upgrade.
        if (!hit || hit->GetComponentInParent<UpgradeBase>() != upgrade)
            continue;
        UpgradeOffer offer{upgrade->gameObject().Name(), upgrade->GetUpgradeCost(), button->IsInteractable(),
                           middle};
        // A free offer shown over a button the player cannot afford: a video pays for it.
        const engine::GameObject* free = upgrade->m_Free.Get();
        const auto* freeButton = free ? free->GetComponent<ExtendedButton>() : nullptr;
        const auto* freeRect = free ? free->GetComponent<engine::RectTransform>() : nullptr;
        if (!offer.pressable && free->ActiveInHierarchy() && freeButton && freeButton->IsInteractable() &&
            freeRect) {
            // Reuses the corner array; the upgrade's own middle is already stored in the offer.
            freeRect->GetWorldCorners(corners);
            const engine::Vec2 at{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
            // If something else covers the free button, the offer stays as the paid, unpressable
            // one.
            if (const engine::GameObject* over = ui->Raycast(at);
                over && over->GetComponentInParent<ExtendedButton>() == freeButton)
                offer = {offer.name, 0, true, at, true};
        }
        offers.push_back(std::move(offer));
    }
    return offers;
}

} // namespace CorvaneSDKSlim
