/*
 * Counts down on an overlay before an ad, calling one action near the end and another on closing.
 * Show stores both actions and starts the count, Update advances it each frame, and Close ends it.
 * With the defaults the ad action runs after 1.5 seconds and the overlay closes after 2.
 */
#include "game/ads/dummy/AdsInterstitialPreview.h"

#include <string>
#include <utility>

#include "engine/reflect/LoadContext.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"

namespace CorvaneSDKSlim {

void AdsInterstitialPreview::SetRefs() {
    Root = gameObject().FindDeepChild("Root");
    if (engine::GameObject* root = Root.Get())
        CountText = root->FindDeepChild<engine::Text>("Count");
}

void AdsInterstitialPreview::OnLoaded(engine::LoadContext& context) {
    SetRefs();
    if (!Root)
        context.Fail("the interstitial preview needs a child \"Root\"");
    else if (!CountText)
        context.Fail("the interstitial preview needs a \"Count\" with a Text under \"Root\"");
}

void AdsInterstitialPreview::Awake() {
    if (!Root)
        SetRefs();
}

void AdsInterstitialPreview::Show(std::function<void()> i_ShowAdCallback,
                                  std::function<void()> i_CloseCallback) {
    // When switched off, both actions run at once in their usual order, so callers need no
    // separate path.
    if (!IsEnabled) {
        if (i_ShowAdCallback)
            i_ShowAdCallback();
        if (i_CloseCallback)
            i_CloseCallback();
        return;
    }
    ++m_Shows;
    m_ShowAdCallback = std::move(i_ShowAdCallback);
    m_CloseCallback = std::move(i_CloseCallback);
    if (engine::GameObject* root = Root.Get())
        root->SetActive(true);
    m_Step = StepCount;
    m_DelayNow = DelayPerStep;
    m_Counting = true;
    ShowStep();
}

void AdsInterstitialPreview::ShowStep() {
    if (engine::Text* text = CountText.Get())
        text->SetText(std::to_string(m_Step));
}

void AdsInterstitialPreview::Update() {
    if (!m_Counting)
        return;
    // Unscaled time keeps the countdown running while the game is paused or slowed.
    m_DelayNow -= GetWorld().Time().UnscaledDeltaTime();
    if (m_DelayNow > engine::kTimeEpsilon)
        return;
    if (m_Step == 1 && m_ShowAdCallback) {
        const int shows = m_Shows;
        // The member is emptied before the call, so the action runs once and a Show made inside it
        // can store a new one.
        std::exchange(m_ShowAdCallback, nullptr)();
        // The ad's start may have closed the overlay or begun another countdown.
        if (!m_Counting || shows != m_Shows)
            return;
    }
    if (--m_Step < 0) {
        Close();
        return;
    }
    // Adding to the remainder, not resetting, carries a late frame's overshoot into the next step.
    m_DelayNow += DelayPerStep;
    ShowStep();
}

void AdsInterstitialPreview::Close() {
    m_Counting = false;
    if (m_CloseCallback)
        std::exchange(m_CloseCallback, nullptr)();
    if (engine::GameObject* root = Root.Get())
        root->SetActive(false);
}

} // namespace CorvaneSDKSlim
