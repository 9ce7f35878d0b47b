#pragma once
// Full-screen stand-ins for interstitials and rewarded videos while dummy ads are on (development
// builds): an ad request makes the adapter report the ad opened at once, which brings up the
// matching screen; its buttons drive the adapter's simulation operations, so the whole ad flow
// (callbacks, reward, analytics, cool-downs) runs as with a real ad. A button hides its screen.
//
// Its children, found by name: "InterstitialScreen" with "InterstitialCloseButton", and
// "RewardVideoScreen" with "RewardVideoCloseButton" (watched: reward) and "RewardVideoFailButton".
// Any of them may be missing.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
}

namespace CorvaneSDKSlim {

class AdsScreensDummy : public engine::Component {
    BT_COMPONENT(AdsScreensDummy)
public:
    engine::Ref<engine::GameObject> InterstitialScreen, RewardVideoScreen;
    engine::Ref<engine::Button> InterstitialScreenCloseButton;
    engine::Ref<engine::Button> RewardVideoScreenCloseButton;
    engine::Ref<engine::Button> RewardVideoScreenFailButton;
    bool m_IsAdsScreensDummyEnabledEditor = false;
    bool m_OriginalUseDummyAdsOnDeviceValue = false;

    bool m_IsAdsScreensDummyEnabled() const;

    void SetRefs();
    void OnLoaded(engine::LoadContext& context) override;
    void Awake() override;
    void OnDestroy() override;

    void OnInterstitialOpened(const std::string& i_Placement);
    void OnRewardVideoOpened(const std::string& i_Placement);

private:
    void Register();
    void Unregister();
    void OnDummySwitchChanged(bool i_Value);
    void OnInterstitialClose();
    void OnRewardVideoClose();
    void OnRewardVideoFail();

    bool m_Registered = false;
};

} // namespace CorvaneSDKSlim
