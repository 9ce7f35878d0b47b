#pragma once
// The dummy ads, the cross-promotion window and the video ad players, as content components.
namespace engine {
class ComponentRegistry;
}

namespace CorvaneSDKSlim {

void RegisterDummyAdsComponents(engine::ComponentRegistry& registry);

} // namespace CorvaneSDKSlim
