/*
 * A queue of timed pointer events, played into the input system as time passes. Tap, Press, Move
 * and Release append events, each timed from the one before it, and Pump hands over at most one
 * per call, so the queue stays in order and a press and its release don't reach the game in the
 * same call.
 */
#include "game/qa/PointerHand.h"

#include <algorithm>

#include "engine/input/InputSystem.h"

namespace CorvaneSDKSlim {

// Delays count from the last queued event, or from now if that is later or the queue is empty.
double PointerHand::Start(double i_Now, double i_After) const {
    const double last = m_Queue.empty() ? i_Now : std::max(i_Now, m_Queue.back().at);
    return last + i_After;
}

// With an empty queue at time 5.0, a delay of 0.3 and a hold of 0.1 press at 5.3 and release at
// 5.4.
void PointerHand::Tap(engine::Vec2 i_At, double i_Now, double i_After, double i_Hold) {
    const double at = Start(i_Now, i_After);
    m_Queue.push_back({at, Kind::Press, i_At});
    m_Queue.push_back({at + i_Hold, Kind::Release, i_At});
}

void PointerHand::Press(engine::Vec2 i_At, double i_Now, double i_After) {
    m_Queue.push_back({Start(i_Now, i_After), Kind::Press, i_At});
}

void PointerHand::Move(engine::Vec2 i_To, double i_Now, double i_After) {
    m_Queue.push_back({Start(i_Now, i_After), Kind::Move, i_To});
}

void PointerHand::Release(engine::Vec2 i_At, double i_Now, double i_After) {
    m_Queue.push_back({Start(i_Now, i_After), Kind::Release, i_At});
}

void PointerHand::Pump(double i_Now) {
    if (m_Queue.empty() || m_Queue.front().at > i_Now)
        return;
    // Copied because pop_front destroys the element.
    const Planned next = m_Queue.front();
    m_Queue.pop_front();
    // Records the frame's time, not the planned one, since AutoPlayer compares it with its current
    // time.
    m_LastHandedOver = i_Now;
    switch (next.kind) {
    case Kind::Press:
        m_Input->PushPointerButton(true, next.position);
        m_Down = true;
        ++m_Presses;
        break;
    case Kind::Move:
        m_Input->PushPointerMove(next.position);
        break;
    case Kind::Release:
        m_Input->PushPointerButton(false, next.position);
        m_Down = false;
        break;
    }
}

} // namespace CorvaneSDKSlim
