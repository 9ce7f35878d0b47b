#pragma once
// What the banner and consent-screen debug actions reach in the rest of the game: the ads manager's
// banner and the menu manager's consent screen ("Screen_GDPR").
namespace CorvaneSDKSlim::DebugActions {

inline constexpr const char* kConsentScreen = "Screen_GDPR";

void ShowBanner();
void HideBanner();
// Closes the consent screen when it is open, else opens it; nothing when the game has none.
void ToggleConsentScreen();

} // namespace CorvaneSDKSlim::DebugActions
