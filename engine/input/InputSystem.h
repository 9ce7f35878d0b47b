#pragma once
// Pointer, touches and screen facts for one frame. Everything arrives as queued events (from the
// window host's SDL pump, or pushed by tests and scripted headless runs) and is applied at the
// start of the frame, so a whole frame sees one consistent state.
//
// Coordinates are screen pixels with the origin at the bottom-left corner and y up. On a touch
// screen the pointer follows the primary touch (the first finger down while nothing is held).
// On a desktop, turning the mouse wheel makes two synthetic touches around the pointer that spread
// (wheel up) or close (wheel down), as two fingers would: the wheel alone pinches while it turns and
// lets go once it has rested kWheelPinchRestFrames frames (or the mouse button goes down); with the
// pinch modifier (Ctrl) held the fingers stay down until it is released. The wheel starts no pinch
// while the mouse button is held, so it never disturbs a drag.
// Keyboard keys are known by name ("F1", "N", "Left Shift"; compared without regard to case).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/events/Event.h"
#include "engine/input/Touch.h"
#include "engine/scene/World.h"

namespace engine {

class InputSystem final : public WorldSystem {
public:
    static constexpr float kDefaultDpi = 320.0f;
    // Finger ids of the pinch emulation; far above the ids touch screens hand out.
    static constexpr int kPinchFingerA = 1 << 20;
    static constexpr int kPinchFingerB = kPinchFingerA + 1;
    // Separation of the emulated fingers when a pinch starts, and its change per wheel notch, in
    // inches (converted with the screen's DPI).
    static constexpr float kPinchStartInches = 1.0f;
    static constexpr float kPinchInchesPerNotch = 0.1f;
    // Frames without a notch after which a pinch of the wheel alone lets go (a fifth of a second).
    static constexpr int kWheelPinchRestFrames = 12;

    InputSystem();

    // ---- Event sources (queued, applied at the next BeginFrame) ----
    void PushPointerMove(Vec2 position);
    void PushPointerButton(bool down, Vec2 position);
    // A finger went down, moved, lifted or was taken away by the system.
    void PushTouchDown(int fingerId, Vec2 position);
    void PushTouchMove(int fingerId, Vec2 position);
    void PushTouchUp(int fingerId, Vec2 position);
    void PushTouchCancel(int fingerId);
    // Positive notches scroll up (away from the user).
    void PushWheel(float notches);
    void PushPinchModifier(bool held);
    // A keyboard key went down or up; key repeats are not changes.
    void PushKey(std::string_view name, bool down);
    void PushScreenSize(int width, int height);
    // Dots per inch reported by the display; 0 or less means unknown.
    void SetReportedDpi(float dpi) { m_reportedDpi = dpi; }

    // ---- State of the current frame ----
    Vec2 PointerPosition() const { return m_pointer; }
    Vec3 PointerPosition3() const { return {m_pointer.x, m_pointer.y, 0}; }
    bool PointerHeld() const { return m_pointerHeld; }
    bool PointerPressedThisFrame() const { return m_pointerPressed; }
    bool PointerReleasedThisFrame() const { return m_pointerReleased; }
    // The mouse alone, without the primary-touch mirroring (the UI uses it when no finger is down).
    Vec2 MousePosition() const { return m_mouse; }
    bool MouseHeld() const { return m_mouseHeld; }
    bool MousePressedThisFrame() const { return m_mousePressed; }
    bool MouseReleasedThisFrame() const { return m_mouseReleased; }

    // Touches of this frame in the order the fingers went down; ended and cancelled touches are
    // listed for exactly the frame they end in.
    const std::vector<Touch>& Touches() const { return m_touches; }
    int TouchCount() const { return static_cast<int>(m_touches.size()); }
    const Touch& GetTouch(int index) const { return m_touches[static_cast<size_t>(index)]; }
    float WheelThisFrame() const { return m_wheelFrame; }
    bool PinchModifierHeld() const { return m_modifierHeld; }
    bool KeyHeld(std::string_view name) const;
    bool KeyPressedThisFrame(std::string_view name) const;
    bool KeyReleasedThisFrame(std::string_view name) const;

    int ScreenWidth() const { return m_width; }
    int ScreenHeight() const { return m_height; }
    Vec2 ScreenSize() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    float ReportedDpi() const { return m_reportedDpi; }
    // The reported density, or 320 when the display tells none.
    float Dpi() const { return m_reportedDpi > 0 ? m_reportedDpi : kDefaultDpi; }
    // Raised in BeginFrame when the screen size differs from the previous frame's (width, height).
    Event<int, int> ScreenSizeChanged;

    void BeginFrame() override;

private:
    enum class Kind {
        PointerMove,
        PointerButton,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        Wheel,
        Modifier,
        Key,
        Screen
    };
    struct Pending {
        Kind kind;
        int id = 0;
        Vec2 position{0, 0};
        float value = 0;
        bool flag = false;
    };
    struct Key {
        std::string name;
        bool held = false, pressed = false, released = false;
    };
    struct Finger {
        Touch touch;
        Vec2 frameStart{0, 0};
        bool began = false, moved = false, ended = false, canceled = false;
    };

    Finger* FindFinger(int id);
    const Key* FindKey(std::string_view name) const;
    void ApplyPending(const Pending& e);
    void UpdatePinch();
    void SetPinchFinger(int id, Vec2 position);
    void EndPinch();

    std::vector<Pending> m_queue;
    std::vector<Pending> m_applying;
    std::vector<Finger> m_fingers;
    std::vector<Touch> m_touches;
    // Every key pushed so far, a key event holding its index; few, so a list.
    std::vector<Key> m_keys;

    Vec2 m_mouse{0, 0};
    bool m_mouseHeld = false, m_mousePressed = false, m_mouseReleased = false;
    Vec2 m_pointer{0, 0};
    bool m_pointerHeld = false, m_pointerPressed = false, m_pointerReleased = false;
    int m_primaryFinger = -1;

    bool m_modifierHeld = false;
    float m_wheelFrame = 0;
    bool m_pinching = false;
    bool m_wheelPinch = false; // started by the wheel alone, not with the modifier
    int m_wheelRestFrames = 0;
    float m_carriedNotches = 0;
    float m_pinchSeparation = 0;
    Vec2 m_pinchCentre{0, 0};

    int m_width = 0, m_height = 0;
    int m_lastWidth = 0, m_lastHeight = 0;
    float m_reportedDpi = 0;
};

} // namespace engine
