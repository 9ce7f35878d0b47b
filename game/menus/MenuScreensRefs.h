#pragma once
// The registry of screens: every screen under this object, filed by its class name when the
// object wakes (after the menu manager). The first screen of a class wins; later ones of the same
// class are never driven by name.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/ExecutionOrder.h"
#include "game/menus/MenuScreenBase.h"

namespace CorvaneSDKSlim::MenuManagerV1 {

class MenuScreensRefs : public engine::Component {
    BT_COMPONENT(MenuScreensRefs)
    BT_EXECUTION_ORDER(eExecutionOrderBase::MenuScreenRef)
public:
    std::vector<engine::Ref<MenuScreenBase>> ScreensList;
    // In registration order, which is the order CloseAll and the reset walk.
    std::vector<std::pair<std::string, engine::Ref<MenuScreenBase>>> MenuScreenList;
    engine::Ref<MenuScreenBase> m_Screen;

    void Awake() override;
    // Takes back the confirmation opener it installed.
    void OnDestroy() override;

    void AddScreen(const std::string& name, MenuScreenBase* screen);
    // The screen registered under `name`, or nullptr.
    MenuScreenBase* Find(std::string_view name) const;

    // Maintenance for the scene editor; the game never calls them.
    void HideAllScreens();
    void reloadScreensList();

private:
    bool m_InstalledConfirmation = false;
};

} // namespace CorvaneSDKSlim::MenuManagerV1
