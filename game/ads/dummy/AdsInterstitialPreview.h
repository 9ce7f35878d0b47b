#pragma once
// The short countdown before an interstitial: "3", "2", "1", "0", DelayPerStep seconds of real
// time each. The ad is asked for once "1" has been shown for its step, the overlay closes after
// "0". A new Show restarts the countdown and drops the earlier show-ad action unless it already ran.
//
// Its children, found by name: "Root" (the overlay) and "Count" (a Text under it).
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class Text;
}

namespace CorvaneSDKSlim {

class AdsInterstitialPreview : public engine::Component {
    BT_COMPONENT(AdsInterstitialPreview)
public:
    bool IsEnabled = true;
    int StepCount = 3;
    float DelayPerStep = 0.5f;
    engine::Ref<engine::GameObject> Root;
    engine::Ref<engine::Text> CountText;

    void SetRefs();
    void OnLoaded(engine::LoadContext& context) override;
    void Awake() override;
    void Update() override;

    void Show(std::function<void()> i_ShowAdCallback, std::function<void()> i_CloseCallback);
    void Show() { Show(nullptr, nullptr); }
    void Close();
    // Counting down (the overlay is up).
    bool IsCounting() const { return m_Counting; }

private:
    void ShowStep();

    std::function<void()> m_ShowAdCallback, m_CloseCallback;
    double m_DelayNow = 0;
    int m_Step = 0;
    bool m_Counting = false;
    int m_Shows = 0;
};

} // namespace CorvaneSDKSlim
