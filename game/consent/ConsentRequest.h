#pragma once
// When the player is asked for consent: once the advertising service has started, if the game asks
// for consent at all, the consent is not stored yet and the service does not rule the dialog out
// for this user. The ad adapter reports the service's answer; inside the editor it is ignored.
#include "game/config/AdsSandboxSettings.h"

namespace CorvaneSDKSlim {

class ConsentRequest {
public:
    // Whether "Screen_GDPR" should open now.
    static bool IsNeeded(eConsentDialogState i_State, bool i_IsEditor = false);
    // Opens "Screen_GDPR" when it is needed; true if it did.
    static bool RequestIfNeeded(eConsentDialogState i_State, bool i_IsEditor = false);
};

} // namespace CorvaneSDKSlim
