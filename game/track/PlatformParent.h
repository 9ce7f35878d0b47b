#pragma once
// Stand-in until the platform issue lands: only what the zoom-out system reads (the active list and
// the all-spawned notice). The real platform set replaces this file whole.
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/track/Platform.h"

namespace CorvaneSDKSlim {

class PlatformParent : public engine::Component {
    BT_COMPONENT(PlatformParent)
public:
    using PlatformEvent = engine::Event<>;
    static inline PlatformEvent OnAllPlatformSpawned;
    static inline PlatformEvent OnPlatformSpawned;

    std::vector<engine::Ref<Platform>> m_ActivePlatformList;
    int ActivePlatformCount() const { return static_cast<int>(m_ActivePlatformList.size()); }
};

} // namespace CorvaneSDKSlim
