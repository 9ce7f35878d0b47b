#pragma once
// Opens and closes screens by class name through the screen registry, answers whether a screen is
// open, and puts every screen back on game reset. Screens do not stack: any number may be open,
// and only the names of those whose opening fade has ended (and closing fade has not) are listed.
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "game/core/Singleton.h"
#include "game/menus/MenuScreenBase.h"

namespace CorvaneSDKSlim {

class MenuManager;

namespace MenuManagerV1 {

class MenuScreensRefs;

class MenuManagerBase : public Singleton<MenuManager> {
public:
    engine::Ref<MenuManagerV1::MenuScreensRefs> MenuScreensRefs;
    std::vector<std::string> OpenedScreens;

    void OpenMenuScreen(const std::string& i_MenuScreen);
    void OpenMenuScreen(const std::string& i_MenuScreen, bool i_Animate);
    void CloseMenuScreen(const std::string& i_MenuScreen);
    void CloseMenuScreen(const std::string& i_MenuScreen, bool i_Animate);
    void CloseAll();
    // False for a name the registry does not hold: game flow asks about screens a build may leave
    // out, and a question must not bring the game down.
    bool IsScreenOpened(const std::string& i_MenuScreen) const;

    // Whether a screen that covers the HUD (m_HidesHUD) is shown; the HUD is faded out exactly then.
    bool IsHUDCovered() const;
    // Whether any screen is shown (from the start of its opening until the start of its closing).
    bool IsAnyScreenShown() const;
    // Fades the HUD in or out as the shown screens say (at once with i_Animate false).
    void UpdateHUDVisibility(bool i_Animate);

    // The back key (Esc on the desktop): presses the cross-promotion window's close, else the rate-us
    // pop-up's "later", else the back button of the topmost shown screen (when it can be pressed),
    // else opens the settings as the settings button does. Does nothing while a full-screen ad is up
    // or a shown screen has no back button.
    void OnBackKey();

    template <class T>
    T* GetMenuScreen() const {
        return dynamic_cast<T*>(Find(T::kTypeName));
    }

    void Start() override;
    // Reads the back key from the input system.
    void Update() override;
    void OnDisable() override;
    void OnEnable() override;
    virtual void OnCoreLoop_Reset();
    virtual void OnMenu_ScreenOpenStart(MenuScreenBase& i_MenuScreen);
    virtual void OnMenu_ScreenOpenEnd(MenuScreenBase& i_MenuScreen);
    virtual void OnMenu_ScreenCloseStart(MenuScreenBase& i_MenuScreen);
    virtual void OnMenu_ScreenCloseEnd(MenuScreenBase& i_MenuScreen);

private:
    MenuScreenBase* Find(std::string_view name) const;

    // Set while the reset puts the screens back: the HUD follows at once, not with a fade that
    // the reset's own tween sweep would cut.
    bool m_IsResetting = false;
    bool m_IsHUDShown = true;
};

} // namespace MenuManagerV1
} // namespace CorvaneSDKSlim
