#pragma once
// Stand-in until the menus issue: no screens exist yet, so opening one only notes the request
// (game flow is checked against it) and a screen counts as open while its name is in OpenedScreens.
#include <algorithm>
#include <string>
#include <vector>

#include "game/core/ExecutionOrder.h"
#include "game/core/Singleton.h"

namespace CorvaneSDKSlim {

class MenuManager;

namespace MenuManagerV1 {

class MenuManagerBase : public Singleton<MenuManager> {
public:
    void OpenMenuScreen(const std::string& i_MenuScreen) { RequestedScreens.push_back(i_MenuScreen); }
    void OpenMenuScreen(const std::string& i_MenuScreen, bool /*i_Animate*/) { OpenMenuScreen(i_MenuScreen); }
    bool IsScreenOpened(const std::string& i_MenuScreen) const {
        return std::find(OpenedScreens.begin(), OpenedScreens.end(), i_MenuScreen) != OpenedScreens.end();
    }

    std::vector<std::string> OpenedScreens;
    // Stand-in only: the screens game flow asked to open, in order.
    std::vector<std::string> RequestedScreens;
};

} // namespace MenuManagerV1

class MenuManager : public MenuManagerV1::MenuManagerBase {
    BT_COMPONENT(MenuManager)
    BT_EXECUTION_ORDER(eExecutionOrderBase::MenuManager)
};

} // namespace CorvaneSDKSlim
