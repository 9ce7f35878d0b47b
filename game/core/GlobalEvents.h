#pragma once
// The two events that frame the switch from one track to the next.
#include "game/core/GameEvents.h"
#include "game/core/Singleton.h"

namespace CorvaneSDKSlim {

class GlobalEvents : public Singleton<GlobalEvents> {
    BT_COMPONENT(GlobalEvents)
public:
    static inline LevelCompleteEvent OnStartSwitching = WithEmptySubscriber<LevelCompleteEvent>();
    static inline LevelCompleteEvent OnEndSwitching = WithEmptySubscriber<LevelCompleteEvent>();

    void StartSwitching_Invoke() { OnStartSwitching.Raise(); }
    void EndSwitching_Invoke() { OnEndSwitching.Raise(); }
};

} // namespace CorvaneSDKSlim
