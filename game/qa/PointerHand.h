#pragma once
// The autoplayer's finger: a queue of pointer presses, moves and releases, each due at a moment of
// unscaled game time, handed to the input system when they fall due. Everything the autoplayer does
// goes through it, so it reaches the game exactly as a player's pointer would, one event per frame
// at most (a press and its release never land in the same frame).
#include <deque>

#include "engine/core/Math.h"

namespace engine {
class InputSystem;
}

namespace CorvaneSDKSlim {

class PointerHand {
public:
    explicit PointerHand(engine::InputSystem& i_Input) : m_Input(&i_Input) {}

    // Press at a screen point `i_After` seconds after the last planned event (or now), and release
    // there `i_Hold` seconds later.
    void Tap(engine::Vec2 i_At, double i_Now, double i_After, double i_Hold);
    // Single events, each `i_After` seconds after the last planned one (or now).
    void Press(engine::Vec2 i_At, double i_Now, double i_After);
    void Move(engine::Vec2 i_To, double i_Now, double i_After);
    void Release(engine::Vec2 i_At, double i_Now, double i_After);
    // Hands the events that are due by `i_Now` to the input system, one at a time per call.
    void Pump(double i_Now);

    // Nothing planned and the pointer is up.
    bool Idle() const { return m_Queue.empty() && !m_Down; }
    // Nothing planned (the pointer may be held).
    bool Waiting() const { return m_Queue.empty(); }
    bool Down() const { return m_Down; }
    int Presses() const { return m_Presses; }
    // When the last event was handed over: the game sees it in the frame that follows.
    double LastHandedOver() const { return m_LastHandedOver; }

private:
    enum class Kind { Press, Move, Release };
    struct Planned {
        double at;
        Kind kind;
        engine::Vec2 position;
    };
    double Start(double i_Now, double i_After) const;

    engine::InputSystem* m_Input;
    std::deque<Planned> m_Queue;
    bool m_Down = false;
    int m_Presses = 0;
    double m_LastHandedOver = -1;
};

} // namespace CorvaneSDKSlim
