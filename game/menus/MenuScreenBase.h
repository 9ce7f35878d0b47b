#pragma once
// One full-screen menu. A screen opens and closes by fading its "Canvas Group"; the menu manager
// learns of each fade's start and end through its four hooks, and lists a screen as open only
// between the end of its opening fade and the end of its closing fade. Subclasses are registered
// under their class name (their BT_COMPONENT name) by the screen registry.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace CorvaneSDKSlim {

class ExtendedButton;
class MenuVariablesEditor;

namespace MenuManagerV1 {

class MenuScreenBase : public engine::Component {
    BT_COMPONENT(MenuScreenBase)
public:
    bool m_HideBackground = false;
    bool DefaultAnimateOnOpen = false;
    bool DefaultAnimateOnClose = false;
    bool m_AnimateOnOpen = false;
    bool m_AnimateOnClose = false;
    bool m_HideOnReset = true;
    // The screen covers the HUD: the HUD fades out while it is shown (from its opening until its
    // closing starts) and comes back once no such screen is.
    bool m_HidesHUD = false;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    std::vector<engine::Ref<engine::Button>> m_AllPlainButtons;
    std::vector<bool> m_AllPlainButtonsOriginalInteractivity;
    std::vector<engine::Ref<ExtendedButton>> m_AllExtendedButtons;
    engine::Ref<engine::Image> m_Background;
    engine::Tween m_FadeTween;

    static const MenuVariablesEditor& m_MenuVars();

    // Finds "Canvas Group", "Screen" and every button under the screen, inactive ones included.
    virtual void SetRefs();
    // Gathers the references of a screen read from content; a screen without its "Canvas Group"
    // cannot fade, which is a fault of the layout.
    void OnLoaded(engine::LoadContext& context) override;
    void Awake() override;

    virtual void Reset();
    virtual void Open();
    virtual void Open(bool i_Animate);
    virtual void OpenAnim();
    virtual void OnScreenOpenEnd();
    virtual void Close();
    virtual void Close(bool i_Animate);
    virtual void CloseAnim();
    virtual void OnScreenCloseEnd();
    virtual void ResetButtonsState();
    virtual void ResetPlainButtonsToOriginalInteractivity();
    virtual void OpenDebug();
    virtual void CloseDebug();

    // From the start of its opening until the start of its closing (or a reset).
    bool IsShown() const { return m_IsShown; }

    // The control the back key (Esc) presses while this screen is on top: the one that closes or
    // declines it, so the key takes the same path as a tap. None for a screen that must be answered.
    virtual engine::Button* BackButton() const { return nullptr; }

    void OnScreenOpenStart();
    void OnScreenCloseStart();
    void SetButtonsInteractivity(bool i_Value);
    void SetButtonsInteractivityOn();
    void SetButtonsInteractivityOff(bool i_TurnOnWithTimer);

protected:
    bool m_IsShown = false;

    // A fade of the canvas group's alpha to `alpha`, ending in `onEnd` from the tween update (also
    // for a duration of 0), stored in m_FadeTween.
    void Fade(float alpha, float duration, void (MenuScreenBase::*onEnd)());
};

} // namespace MenuManagerV1
} // namespace CorvaneSDKSlim
