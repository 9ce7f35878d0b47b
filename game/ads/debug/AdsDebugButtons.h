#pragma once
// The hidden panel of ad test buttons (development builds with debug mode on): opened by
// ClickCounterDefault quick taps on its opening area, each at most AllowedLastClickDeltaTime
// seconds of real time after the last, and only while the remote switch IsTestSuiteEnabled is on.
// Its buttons drive the ads manager and the bound adapter's simulation operations.
//
// Its children, found by name: "OpenArea" (the button taps go to), "Panel" (hidden until opened),
// the dummy-ads label "ForceDummyAdsText" (a Text) and one button per operation (Awake lists them).
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class Text;
}

namespace CorvaneSDKSlim {

class AdsDebugButtons : public engine::Component {
    BT_COMPONENT(AdsDebugButtons)
public:
    int ClickCounterDefault = 5;
    float AllowedLastClickDeltaTime = 0.5f;
    int ClickCounter = -1;
    std::string m_ForceDummyAdsFormat;
    engine::Ref<engine::Text> ForceDummyAds;
    float m_TimeFromLastClick = -1;
    engine::Ref<engine::GameObject> Panel;

    void SetRefs();
    void OnLoaded(engine::LoadContext& context) override;
    void Awake() override;

    bool IsOpen() const;
    void TryOpenTestSuiteClicked();
    void Close();
    void ShowMediationDebugPanel();
    void ToggleForceDummyAds(engine::Text* i_Text);
    // The same for the panel's own label.
    void ToggleForceDummyAdsLabel();
    void TestShowBanner();
    void TestFailBanner();
    void TestHideBanner();
    void TestDestroyBanner();
    void TestLoadInterstitial();
    void TestShowInterstitial();
    void TestFailInterstitial();
    void TestShowRewardVideo();
    void TestFailShowRewardVideo();

private:
    void Open();
    void ShowDummyAdsLabel(engine::Text* i_Text) const;
};

} // namespace CorvaneSDKSlim
