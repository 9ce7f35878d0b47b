#include "game/ads/debug/AdsDebugComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/ads/debug/AdsDebugButtons.h"
#include "game/ads/debug/MediationTester.h"

namespace CorvaneSDKSlim {

void RegisterAdsDebugComponents(engine::ComponentRegistry& registry) {
    // Its panel and label are found by name when the template is read.
    registry.Register<AdsDebugButtons>([](engine::FieldList<AdsDebugButtons>& f) {
        f.Add("ClickCounterDefault", &AdsDebugButtons::ClickCounterDefault).AtLeast(1);
        f.Add("AllowedLastClickDeltaTime", &AdsDebugButtons::AllowedLastClickDeltaTime).AtLeast(0);
        f.Add("m_ForceDummyAdsFormat", &AdsDebugButtons::m_ForceDummyAdsFormat);
    });
    // Its buttons and texts are found by name when the template is read.
    registry.Register<MediationTester>(
        [](engine::FieldList<MediationTester>& f) { f.Add("MRecAdUnitId", &MediationTester::MRecAdUnitId); });
}

} // namespace CorvaneSDKSlim
