#pragma once
// The delegate kinds of the game events, and the way every game event starts out: holding one empty
// subscriber, so raising it never finds it empty.
#include "engine/events/Event.h"

namespace CorvaneSDKSlim {

using GameEvent = engine::Event<>;
using LevelEvent = engine::Event<>;
using OnScreenChangedEvent = engine::Event<int, int>;
using LevelCompleteEvent = engine::Event<>;

template <class E>
E WithEmptySubscriber() {
    E e;
    e.Add([](auto...) {});
    return e;
}

} // namespace CorvaneSDKSlim
