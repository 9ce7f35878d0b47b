/*
 * Runs the in-game overlay by turning game events into changes of its texts, fade and progress
 * bar, and by passing presses on to the input manager. Loading resolves the named children once
 * and reports the required ones that are missing; enabling then subscribes to the events and fills
 * in the texts. The level line is shown on enable and on each reset, and hidden when a level ends.
 * References are tested before use, so an absent optional part turns its calls into no-ops.
 */
#include "game/hud/HUDManager.h"

#include "engine/camera/Camera.h"
#include "engine/device/Screen.h"
#include "engine/reflect/LoadContext.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroupFade.h"
#include "game/config/GameConfig.h"
#include "game/core/Culture.h"
#include "game/core/GameManagerBase.h"
#include "game/economy/IncomeRate.h"
#include "game/feedback/CoinUpdater.h"
#include "game/input/InputManager.h"
#include "game/storage/PlayerLevel.h"
#include "game/ui/ExtendedButton.h"

namespace CorvaneSDKSlim {
namespace {

using GameEvents = GameManagerV1::GameManagerBase;

} // namespace

// The counter is not looked up in SetRefs; it is a registered content field, so a layout that does
// not name one yields null here and callers must handle that.
engine::RectTransform* HUDManager::DefaultCoinsTarget() const {
    const UI::CoinUpdater* counter = m_CoinUpdater.Get();
    return counter ? counter->CoinMoveTarget() : nullptr;
}

void HUDManager::SetRefs() {
    m_InputButton = gameObject().FindDeepChild<ExtendedButton>("Input");
    m_LevelText = gameObject().FindDeepChild<engine::Text>("Level ID");
    // The bar and the "Tutorials" group are optional: OnLoaded does not report them, so the
    // methods that use them test for null.
    m_ProgressBar = gameObject().FindDeepChild<CorvaneSDKSlim::ProgressBar>("ProgressBar");
    m_Canvas = gameObject().GetComponent<engine::Canvas>();
    m_CanvasGroup = gameObject().GetComponentInChildren<engine::CanvasGroup>(true);
    m_IncomeText = gameObject().FindDeepChild<engine::Text>("Earning Text");
    m_HintsGroup = gameObject().FindDeepChild<engine::CanvasGroup>("Tutorials");
}

void HUDManager::OnLoaded(engine::LoadContext& context) {
    SetRefs();
    if (!m_InputButton)
        context.Fail("the HUD needs a child \"Input\" with an ExtendedButton: the full-screen press surface");
    if (!m_LevelText)
        context.Fail("the HUD needs a child \"Level ID\" with a Text");
    if (!m_IncomeText)
        context.Fail("the HUD needs a child \"Earning Text\" with a Text");
    if (!m_Canvas)
        context.Fail("the HUD needs a Canvas on its own object");
    if (!m_CanvasGroup)
        context.Fail("the HUD needs a CanvasGroup on or under its object, which it fades");
}

void HUDManager::OnEnable() {
    if (ExtendedButton* input = m_InputButton.Get()) {
        input->OnPointerDownEvent.Add(this, &HUDManager::InputDown);
        input->OnPointerUpEvent.Add(this, &HUDManager::InputUp);
    }
    // These events belong to their classes, not to an instance, so each Add here needs its
    // matching Remove in OnDisable; otherwise they would keep calling a disabled HUD.
    GameEvents::OnGameReset.Add(this, &HUDManager::OnReset);
    GameEvents::OnLevelReset.Add(this, &HUDManager::OnReset);
    GameEvents::OnLevelCompleted.Add(this, &HUDManager::OnLevelFinished);
    GameEvents::OnLevelFailed.Add(this, &HUDManager::OnLevelFinished);
    GameEvents::OnLevelFailedNoContinue.Add(this, &HUDManager::OnLevelFinished);
    // The income estimate publishes each new figure; the HUD is where it is shown.
    IncomeRate::OnIncomeRateUpdated.Add(this, &HUDManager::UpdateIncomeText);
    // Shows the current figure at once instead of waiting for the next published one; with no
    // IncomeRate instance it starts from 0.
    UpdateIncomeText(IncomeRate::IsInstanceNull() ? 0.0f : IncomeRate::Instance().ShownIncome());
    Init();
}

void HUDManager::OnDisable() {
    Singleton<HUDManager>::OnDisable();
    if (ExtendedButton* input = m_InputButton.Get()) {
        input->OnPointerDownEvent.Remove(this, &HUDManager::InputDown);
        input->OnPointerUpEvent.Remove(this, &HUDManager::InputUp);
    }
    GameEvents::OnGameReset.Remove(this, &HUDManager::OnReset);
    GameEvents::OnLevelReset.Remove(this, &HUDManager::OnReset);
    GameEvents::OnLevelCompleted.Remove(this, &HUDManager::OnLevelFinished);
    GameEvents::OnLevelFailed.Remove(this, &HUDManager::OnLevelFinished);
    GameEvents::OnLevelFailedNoContinue.Remove(this, &HUDManager::OnLevelFinished);
    IncomeRate::OnIncomeRateUpdated.Remove(this, &HUDManager::UpdateIncomeText);
}

void HUDManager::Init() {
    UpdateCurrentLevelText();
    SetLevelTextVisibility(true);
}

void HUDManager::OnReset() {
    Init();
}

// Completion and both kinds of failure end here. The line stays hidden until a game or level reset
// runs Init again.
void HUDManager::OnLevelFinished() {
    SetLevelTextVisibility(false);
}

void HUDManager::UpdateCurrentLevelText() {
    if (engine::Text* text = m_LevelText.Get())
        text->SetText("LEVEL " + std::to_string(PlayerLevel()));
}

void HUDManager::SetLevelTextVisibility(bool i_IsVisible) {
    if (engine::Text* text = m_LevelText.Get())
        text->gameObject().SetActive(i_IsVisible);
}

std::string HUDManager::FormatIncome(float i_IncomeValue) {
    return "$" + Culture::FormatNumber(i_IncomeValue, "0.##") + "/s";
}

void HUDManager::UpdateIncomeText(float i_IncomeValue) {
    engine::Text* text = m_IncomeText.Get();
    if (!text)
        return;
    // The figure changes about once a second; a text rebuilt only when it differs keeps its glyph
    // cache warm.
    std::string shown = FormatIncome(i_IncomeValue);
    if (shown != text->GetText())
        text->SetText(std::move(shown));
}

// Gives an offset from the screen centre in canvas units. On a 1080 x 1920 screen with scale
// factor 2, pixel (810, 960) becomes ((810 - 540) / 2, (960 - 960) / 2) = (135, 0). Without a
// camera or canvas the result is (0, 0), which a caller cannot tell from a point at the centre.
engine::Vec2 HUDManager::WorldToUIPosition(const engine::Vec3& i_TargetPos) const {
    const engine::Camera* camera = engine::Camera::Main(GetWorld());
    const engine::Canvas* canvas = m_Canvas.Get();
    if (!camera || !canvas)
        return {0, 0};
    const engine::Vec3 s = camera->WorldToScreenPoint(i_TargetPos);
    const float scale = canvas->ScaleFactor();
    return {(s.x - static_cast<float>(engine::Screen::Width()) * 0.5f) / scale,
            (s.y - static_cast<float>(engine::Screen::Height()) * 0.5f) / scale};
}

void HUDManager::Open(bool i_Animate) {
    Fade(1, GameConfig::Instance()->Menus.ScreenFadeInDuration, i_Animate);
}

// Only the group's alpha changes: the object stays active and its event subscriptions remain.
void HUDManager::Close(bool i_Animate) {
    Fade(0, GameConfig::Instance()->Menus.ScreenFadeOutDuration, i_Animate);
}

void HUDManager::Fade(float alpha, float duration, bool animate) {
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    // Stops the previous fade first, even for an instant change, since a running tween would go on
    // overwriting the alpha set below.
    if (tweens)
        tweens->KillTarget(*this);
    engine::CanvasGroup* group = m_CanvasGroup.Get();
    if (!group)
        return;
    if (!animate || !tweens) {
        group->Alpha(alpha);
        return;
    }
    // The target tag is what lets the next Fade find and kill this tween.
    engine::FadeAlpha(*tweens, *group, alpha, duration).SetTarget(*this);
}

void HUDManager::SetHintsVisibility(bool i_IsVisible) {
    if (engine::CanvasGroup* hints = m_HintsGroup.Get())
        hints->Alpha(i_IsVisible ? 1.0f : 0.0f);
}

void HUDManager::OpenProgressBar() {
    if (CorvaneSDKSlim::ProgressBar* bar = m_ProgressBar.Get())
        bar->Open();
}

void HUDManager::CloseProgressBar() {
    if (CorvaneSDKSlim::ProgressBar* bar = m_ProgressBar.Get())
        bar->Close();
}

void HUDManager::SetProgressBarProgress(float i_Progress) {
    if (CorvaneSDKSlim::ProgressBar* bar = m_ProgressBar.Get())
        bar->SetProgress(i_Progress);
}

// The event's data is unused, as InputManager::InputDown takes no position. An InputManager must
// exist by the time a press arrives.
void HUDManager::InputDown(const engine::PointerEventData& /*i_Data*/) {
    InputManager::Instance().InputDown();
}

void HUDManager::InputUp(const engine::PointerEventData& /*i_Data*/) {
    InputManager::Instance().InputUp();
}

} // namespace CorvaneSDKSlim
