#pragma once
// The in-game overlay: the level line while a level is played, the income per second, the
// full-screen "Input" surface that feeds the input manager, the coin counter (where flying coins
// land), world-to-overlay positions, and a fade of the whole overlay.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"
#include "game/hud/ProgressBar.h"

namespace CorvaneSDKSlim {

class ExtendedButton;
namespace UI {
class CoinUpdater;
}

class HUDManager : public Singleton<HUDManager> {
    BT_COMPONENT(HUDManager)
public:
    engine::Ref<ExtendedButton> m_InputButton;
    engine::Ref<engine::Text> m_LevelText;
    engine::Ref<UI::CoinUpdater> m_CoinUpdater;
    engine::Ref<CorvaneSDKSlim::ProgressBar> m_ProgressBar;
    engine::Ref<engine::Canvas> m_Canvas;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::Text> m_IncomeText;
    engine::Vec2 m_DummyVector2{0, 0};
    // "Tutorials" (optional): the hints over the play field, hidden while any screen is shown so
    // a hint never draws over a screen (the level-completed screen lifts the HUD over itself).
    engine::Ref<engine::CanvasGroup> m_HintsGroup;

    // Where flying coins land: the coin counter's move target (none without a counter).
    engine::RectTransform* DefaultCoinsTarget() const;

    void SetRefs();
    // A layout without "Input", "Level ID" or "Earning Text" is a fault of the content.
    void OnLoaded(engine::LoadContext& context) override;

    void Init();
    void UpdateCurrentLevelText();
    void SetLevelTextVisibility(bool i_IsVisible);
    void UpdateIncomeText(float i_IncomeValue);
    // "$" + the value with at most two decimals + "/s".
    static std::string FormatIncome(float i_IncomeValue);
    engine::Vec2 WorldToUIPosition(const engine::Vec3& i_TargetPos) const;
    void Open(bool i_Animate);
    void Close(bool i_Animate);
    void SetHintsVisibility(bool i_IsVisible);
    void OpenProgressBar();
    void CloseProgressBar();
    void SetProgressBarProgress(float i_Progress);
    void InputDown(const engine::PointerEventData& i_Data);
    void InputUp(const engine::PointerEventData& i_Data);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnReset();
    void OnLevelFinished();
    void Fade(float alpha, float duration, bool animate);
};

} // namespace CorvaneSDKSlim
