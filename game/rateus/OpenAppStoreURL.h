#pragma once
// The store link of the game settings: opens the game's page in the platform's store,
// "market://details?id={GooglePlayId}", and reports it to analytics. Nothing opens and nothing is
// reported while the store id is empty.
namespace CorvaneSDKSlim {

void OpenAppStoreURL();

} // namespace CorvaneSDKSlim
