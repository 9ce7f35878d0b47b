/*
 * Turns queued input events into one consistent state per frame. The Push methods only append to a
 * queue; BeginFrame clears the last frame's edges, applies the queue in order until an event would
 * hide an earlier change, lets the wheel pinch add or move its two fingers, and then builds the
 * touch list and the pointer from the finger list. The order matters: the pinch reads the wheel
 * and mouse state just applied, and the touch list has to follow it to include its fingers.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

namespace engine {
namespace {

// Folds only A to Z, so the locale plays no part and other bytes must match exactly. Names of
// different length are unequal, because std::equal is given both ends.
bool SameKeyName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

} // namespace

InputSystem::InputSystem() {
    m_queue.reserve(64);
    m_applying.reserve(64);
    m_fingers.reserve(16);
    m_touches.reserve(16);
}

void InputSystem::PushPointerMove(Vec2 position) {
    m_queue.push_back({Kind::PointerMove, 0, position});
}
void InputSystem::PushPointerButton(bool down, Vec2 position) {
    m_queue.push_back({Kind::PointerButton, 0, position, 0, down});
}
void InputSystem::PushTouchDown(int fingerId, Vec2 position) {
    m_queue.push_back({Kind::TouchDown, fingerId, position});
}
void InputSystem::PushTouchMove(int fingerId, Vec2 position) {
    m_queue.push_back({Kind::TouchMove, fingerId, position});
}
void InputSystem::PushTouchUp(int fingerId, Vec2 position) {
    m_queue.push_back({Kind::TouchUp, fingerId, position});
}
void InputSystem::PushTouchCancel(int fingerId) {
    m_queue.push_back({Kind::TouchCancel, fingerId});
}
void InputSystem::PushWheel(float notches) {
    m_queue.push_back({Kind::Wheel, 0, {0, 0}, notches});
}
void InputSystem::PushPinchModifier(bool held) {
    m_queue.push_back({Kind::Modifier, 0, {0, 0}, 0, held});
}
void InputSystem::PushKey(std::string_view name, bool down) {
    // The event carries an index, not a pointer, since a later push_back may move the keys. Keys
    // are not erased, so the index still holds when the event has to wait for a later frame.
    const Key* known = FindKey(name);
    const auto index = known ? known - m_keys.data() : static_cast<std::ptrdiff_t>(m_keys.size());
    if (!known)
        m_keys.push_back(Key{std::string(name)});
    m_queue.push_back({Kind::Key, static_cast<int>(index), {0, 0}, 0, down});
}
void InputSystem::PushScreenSize(int width, int height) {
    // Width travels in the id field and height in the float value, which holds whole numbers
    // exactly up to 16777216.
    m_queue.push_back({Kind::Screen, width, {0, 0}, static_cast<float>(height)});
}

const InputSystem::Key* InputSystem::FindKey(std::string_view name) const {
    for (const auto& k : m_keys)
        if (SameKeyName(k.name, name))
            return &k;
    return nullptr;
}

bool InputSystem::KeyHeld(std::string_view name) const {
    const Key* k = FindKey(name);
    return k && k->held;
}
bool InputSystem::KeyPressedThisFrame(std::string_view name) const {
    const Key* k = FindKey(name);
    return k && k->pressed;
}
bool InputSystem::KeyReleasedThisFrame(std::string_view name) const {
    const Key* k = FindKey(name);
    return k && k->released;
}

InputSystem::Finger* InputSystem::FindFinger(int id) {
    for (auto& f : m_fingers)
        if (f.touch.fingerId == id)
            return &f;
    return nullptr;
}

void InputSystem::BeginFrame() {
    // Fingers that ended last frame are gone; the rest start the frame still.
    std::erase_if(m_fingers, [](const Finger& f) { return f.ended || f.canceled; });
    for (auto& f : m_fingers) {
        f.began = f.moved = false;
        f.frameStart = f.touch.position;
    }
    m_mousePressed = m_mouseReleased = false;
    m_wheelFrame = 0;
    for (auto& k : m_keys)
        k.pressed = k.released = false;

    // A second change of the same button or finger within one frame (a press and release that
    // arrived together) would hide the first from everyone reading this frame, so it and all that
    // follows it wait for the next frame.
    m_applying.swap(m_queue);
    // The swap hands the queue the buffer emptied last frame, so both keep their capacity from
    // frame to frame.
    m_queue.clear();
    size_t i = 0;
    for (; i < m_applying.size(); ++i) {
        const Pending& e = m_applying[i];
        bool conflict = false;
        if (e.kind == Kind::PointerButton)
            conflict = m_mousePressed || m_mouseReleased;
        else if (e.kind == Kind::TouchUp || e.kind == Kind::TouchCancel || e.kind == Kind::TouchDown) {
            // A lift in the same frame as its down waits, so Began is seen a frame before Ended. A
            // down that reuses the id of a finger that just ended waits too, until the old entry
            // has been erased.
            const Finger* f = FindFinger(e.id);
            conflict = f && (f->began || f->ended || f->canceled);
        } else if (e.kind == Kind::Key) {
            const Key& k = m_keys[static_cast<size_t>(e.id)];
            conflict = k.pressed || k.released;
        }
        if (conflict)
            break;
        ApplyPending(e);
    }
    // The rest goes back in arrival order. Of a down, an up and a move of one finger, the down is
    // applied now and the up and the move wait.
    m_queue.insert(m_queue.begin(), m_applying.begin() + static_cast<std::ptrdiff_t>(i), m_applying.end());
    m_applying.clear();

    UpdatePinch();

    m_touches.clear();
    for (const auto& f : m_fingers) {
        Touch t = f.touch;
        // Measured from the start of the frame, so several moves add up: from x 10 to 12 and then
        // 15 gives 5.
        t.deltaPosition = t.position - f.frameStart;
        // The strongest change wins: a finger that moved and then lifted in one frame is reported
        // as Ended.
        t.phase = f.canceled ? TouchPhase::Canceled
                  : f.ended  ? TouchPhase::Ended
                  : f.began  ? TouchPhase::Began
                  : f.moved  ? TouchPhase::Moved
                             : TouchPhase::Stationary;
        m_touches.push_back(t);
    }

    // The pointer: the primary finger while there is one, the mouse otherwise.
    m_pointerPressed = m_pointerReleased = false;
    if (m_primaryFinger < 0) {
        // Only a finger that began this frame can become primary. When the first of two fingers
        // lifts, the other is not promoted; the pointer goes back to the mouse until a new finger
        // goes down. Pinch fingers are skipped, so the wheel never presses the pointer.
        for (const auto& f : m_fingers)
            if (f.began && !f.touch.synthetic) {
                m_primaryFinger = f.touch.fingerId;
                break;
            }
    }
    if (const Finger* p = m_primaryFinger >= 0 ? FindFinger(m_primaryFinger) : nullptr) {
        m_pointer = p->touch.position;
        m_pointerPressed = p->began;
        m_pointerReleased = p->ended || p->canceled;
        // In the frame of the lift the pointer is released and no longer held, but still at the
        // finger's last position.
        m_pointerHeld = !m_pointerReleased;
        if (m_pointerReleased)
            m_primaryFinger = -1;
    } else {
        m_primaryFinger = -1;
        m_pointer = m_mouse;
        m_pointerHeld = m_mouseHeld;
        m_pointerPressed = m_mousePressed;
        m_pointerReleased = m_mouseReleased;
    }

    // Compared with the size last announced, so several resizes in one frame raise one event. It
    // comes last so that handlers see the finished state of the frame.
    if (m_width != m_lastWidth || m_height != m_lastHeight) {
        m_lastWidth = m_width;
        m_lastHeight = m_height;
        ScreenSizeChanged.Raise(m_width, m_height);
    }
}

void InputSystem::ApplyPending(const Pending& e) {
    switch (e.kind) {
    case Kind::PointerMove:
        m_mouse = e.position;
        break;
    case Kind::PointerButton:
        m_mouse = e.position;
        // A repeated down or up still moves the mouse but sets no edge.
        if (e.flag != m_mouseHeld) {
            m_mouseHeld = e.flag;
            (e.flag ? m_mousePressed : m_mouseReleased) = true;
        }
        break;
    case Kind::TouchDown:
        if (Finger* f = FindFinger(e.id)) {
            // A repeated down of a finger already on the screen is a move.
            f->moved = f->moved || f->touch.position != e.position;
            f->touch.position = e.position;
        } else {
            Finger nf;
            nf.touch.fingerId = e.id;
            nf.touch.position = e.position;
            nf.frameStart = e.position;
            nf.began = true;
            m_fingers.push_back(nf);
        }
        break;
    case Kind::TouchMove:
        if (Finger* f = FindFinger(e.id)) {
            f->moved = f->moved || f->touch.position != e.position;
            f->touch.position = e.position;
        }
        break;
    case Kind::TouchUp:
        // The finger stays in the list, marked as ended, until the next BeginFrame, so readers see
        // it once more. An unknown id is ignored.
        if (Finger* f = FindFinger(e.id)) {
            f->touch.position = e.position;
            f->ended = true;
        }
        break;
    case Kind::TouchCancel:
        if (Finger* f = FindFinger(e.id))
            f->canceled = true;
        break;
    case Kind::Wheel:
        m_wheelFrame += e.value;
        break;
    case Kind::Modifier:
        m_modifierHeld = e.flag;
        break;
    case Kind::Key: {
        Key& k = m_keys[static_cast<size_t>(e.id)];
        // Key repeats arrive as further downs of a held key and stop here.
        if (k.held != e.flag) {
            k.held = e.flag;
            (e.flag ? k.pressed : k.released) = true;
        }
        break;
    }
    case Kind::Screen:
        m_width = std::max(0, e.id);
        m_height = std::max(0, static_cast<int>(e.value));
        break;
    }
}

// Writes to the finger list directly instead of queueing, because the frame's events have already
// been applied and the fingers must show in this same frame.
void InputSystem::SetPinchFinger(int id, Vec2 position) {
    if (Finger* f = FindFinger(id)) {
        f->moved = f->moved || f->touch.position != position;
        f->touch.position = position;
        return;
    }
    Finger nf;
    nf.touch.fingerId = id;
    nf.touch.position = position;
    nf.touch.synthetic = true;
    nf.frameStart = position;
    nf.began = true;
    m_fingers.push_back(nf);
}

// The fingers are only marked here; they appear as Ended in this frame's touches and the next
// BeginFrame erases them.
void InputSystem::EndPinch() {
    for (int id : {kPinchFingerA, kPinchFingerB})
        if (Finger* f = FindFinger(id))
            f->ended = true;
    m_pinching = false;
    m_wheelPinch = false;
    m_wheelRestFrames = 0;
    m_carriedNotches = 0;
}

void InputSystem::UpdatePinch() {
    const float notches = m_wheelFrame + m_carriedNotches;
    m_carriedNotches = 0;
    if (m_pinching && !m_modifierHeld) {
        // A pinch of the modifier ends with it; one of the wheel alone when the wheel has rested
        // or the button goes down (a tap or a drag starts).
        const bool rested = notches == 0 && ++m_wheelRestFrames >= kWheelPinchRestFrames;
        // The rest count grows only in frames without a notch, and the twelfth in a row ends a
        // wheel pinch. Notches that arrive in the ending frame are dropped.
        if (!m_wheelPinch || rested || m_mousePressed) {
            EndPinch();
            return;
        }
    }
    if (notches == 0)
        return;
    m_wheelRestFrames = 0;
    const float dpi = Dpi();
    if (!m_pinching) {
        const bool bare = !m_modifierHeld;
        if (bare && m_mouseHeld)
            return;
        // The first notch puts two fingers down side by side around the pointer; later notches move
        // them. The wheel alone has no notch to spare: the one that started the pinch moves the
        // fingers on the next frame.
        m_pinching = true;
        m_wheelPinch = bare;
        if (bare)
            m_carriedNotches = notches;
        // The centre is fixed here; moving the mouse later does not shift the pinch.
        m_pinchCentre = m_mouse;
        m_pinchSeparation = kPinchStartInches * dpi;
        SetPinchFinger(kPinchFingerA, m_pinchCentre - Vec2{m_pinchSeparation * 0.5f, 0});
        SetPinchFinger(kPinchFingerB, m_pinchCentre + Vec2{m_pinchSeparation * 0.5f, 0});
        return;
    }
    // Never closer than a tenth of an inch, so the fingers never cross.
    m_pinchSeparation = std::max(0.1f * dpi, m_pinchSeparation + notches * kPinchInchesPerNotch * dpi);
    // At 320 dpi a pinch starts 320 pixels wide, each notch changes that by about 32, and 32 is
    // also the narrowest. One bare notch up gives 320 in its first frame and 352 in the next.
    SetPinchFinger(kPinchFingerA, m_pinchCentre - Vec2{m_pinchSeparation * 0.5f, 0});
    SetPinchFinger(kPinchFingerB, m_pinchCentre + Vec2{m_pinchSeparation * 0.5f, 0});
}

} // namespace engine
