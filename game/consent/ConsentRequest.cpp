/*
 * Opens the consent screen when the configuration, the stored consent and the advertising
 * service's answer all call for it.
 */
#include "game/consent/ConsentRequest.h"

#include "game/config/GameConfig.h"
#include "game/menus/MenuManager.h"
#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim {

bool ConsentRequest::IsNeeded(eConsentDialogState i_State, bool i_IsEditor) {
    const GameConfig* config = GameConfig::Instance();
    if (!config || !config->Menus.GDPR.IsGDPRRequired)
        return false;
    if (StorageManager::Instance().IsGDPRConsentGiven())
        return false;
    // DoesNotApply is the one state that rules the dialog out; any other still asks, and the
    // editor ignores even that one.
    return i_IsEditor || i_State != eConsentDialogState::DoesNotApply;
}

bool ConsentRequest::RequestIfNeeded(eConsentDialogState i_State, bool i_IsEditor) {
    if (!IsNeeded(i_State, i_IsEditor))
        return false;
    MenuManager::Instance().OpenMenuScreen("Screen_GDPR");
    return true;
}

} // namespace CorvaneSDKSlim
