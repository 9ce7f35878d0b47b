#pragma once
// The app-wide ad listeners the ads manager puts on the app-wide holders at start-up: the analytics
// manager's ad hooks and the development ad log. Every request's holder reaches them.
namespace CorvaneSDKSlim::AdsAppWideListeners {

void Add();
void Remove();

} // namespace CorvaneSDKSlim::AdsAppWideListeners
