/*
 * Connects a rewarded-video button to an upgrade. OnLoaded insists on both references, OnEnable
 * registers claimRewardSuccess with the video button, and that callback makes the purchase on the
 * upgrade.
 */
#include "game/economy/FreeButton.h"

#include "engine/reflect/LoadContext.h"
#include "game/economy/UpgradeBase.h"
#include "game/ui/ExtendedButton_RV.h"

namespace CorvaneSDKSlim {

void FreeButton::claimRewardSuccess() {
    if (UpgradeBase* upgrade = m_MyButton.Get())
        upgrade->UpgradeButtonPressedAbsolute();
}

void FreeButton::OnLoaded(engine::LoadContext& context) {
    if (!m_MyButton)
        context.Fail("m_MyButton must name the upgrade this offer buys");
    if (!m_ExtendedButton)
        context.Fail("m_ExtendedButton must name the rewarded-video button of this offer");
}

void FreeButton::OnEnable() {
    // Only the success callback is supplied; the other callback arguments stay empty, so nothing
    // is bought through them.
    if (ExtendedButton_RV* button = m_ExtendedButton.Get())
        button->Setup({}, [this] { claimRewardSuccess(); }, {}, "None", {});
}

} // namespace CorvaneSDKSlim
