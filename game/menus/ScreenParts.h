#pragma once
// Small pieces the game screens share: the check that a named child is present when a layout is
// read, the level line, the no-thanks fade and the way a reward reaches the money.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/LoadContext.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "game/config/TweenData.h"

namespace CorvaneSDKSlim {

namespace Collectable {
class CollectableSender;
}

// Refuses the layout when `child` (found by the name `name`) is missing; `what` says which
// component it must carry.
template <class T>
void RequireChild(engine::LoadContext& context, const engine::Ref<T>& child, std::string_view screen,
                  std::string_view name, std::string_view what) {
    if (!child)
        context.Fail(std::string(screen) + " needs a child \"" + std::string(name) + "\" with " +
                     std::string(what));
}

// "LEVEL " and the stored current level, in each text.
void ShowLevelLine(const std::vector<engine::Ref<engine::Text>>& i_Texts);

// The fade-in of the no-thanks buttons: delay, length and curve from the menu settings, played once.
TweenData NoThanksTween();

// Pays `i_Amount` coins of a reward, then runs `i_OnArrived`. Every reward of the screens goes
// through here, so the way it is paid is decided in one place: with a live sender that has a
// counter to fly to, the coins fly there and are credited icon by icon, `i_OnArrived` running once
// the last has landed; without one they are credited at once.
void SendRewardCoins(Collectable::CollectableSender* i_Sender, int i_Amount,
                     std::function<void()> i_OnArrived);

} // namespace CorvaneSDKSlim
