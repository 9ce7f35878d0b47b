/*
 * Builds a small UI world for tests and drives it through queued input, one frame at a time. The
 * mouse helpers push an event and then run a frame, so its effects can be checked as soon as they
 * return. Probe components turn the pointer and drag events they receive into text in one shared
 * log, where the order across objects can be compared. Boxes made with the helpers are plain scene
 * objects under a canvas.
 */
#pragma once
// A world with input and UI systems on a 400 x 300 screen, and helpers to build UI trees and press
// them with the mouse.
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"

namespace uitest {

// Records the pointer events it gets, as "name.Event".
class Probe : public engine::Component,
              public engine::IPointerDownHandler,
              public engine::IPointerUpHandler,
              public engine::IPointerClickHandler {
    BT_COMPONENT(Probe)
public:
    // Keeps a pointer to the caller's log, so the log has to outlive the component.
    explicit Probe(std::vector<std::string>& log) : m_log(&log) {}
    void OnPointerDown(engine::PointerEventData&) override { Note("Down"); }
    void OnPointerUp(engine::PointerEventData&) override { Note("Up"); }
    void OnPointerClick(engine::PointerEventData&) override { Note("Click"); }

private:
    void Note(const char* what) { m_log->push_back(gameObject().Name() + "." + what); }
    std::vector<std::string>* m_log;
};

// Takes drags only.
class DragProbe : public engine::Component,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
    BT_COMPONENT(DragProbe)
public:
    explicit DragProbe(std::vector<std::string>& log) : m_log(&log) {}
    void OnBeginDrag(engine::PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(engine::PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(engine::PointerEventData&) override { Note("EndDrag"); }

private:
    void Note(const char* what) { m_log->push_back(gameObject().Name() + "." + what); }
    std::vector<std::string>* m_log;
};

// The order of the members matters. The systems are added to the world and the UI system takes the
// input system, so each is built after what it needs. The log comes before the world and is
// therefore destroyed after it, which keeps the probes' pointers valid while the scene is torn
// down.
struct UIFixture {
    static constexpr int kWidth = 400, kHeight = 300;
    std::vector<std::string> log;
    engine::World world;
    engine::InputSystem& input = world.AddSystem<engine::InputSystem>();
    engine::UISystem& ui = world.AddSystem<engine::UISystem>(world, input);
    engine::Scene& scene = world.GetScene();

    UIFixture() {
        // The size is queued like other input and takes effect in the frame that follows, so that
        // tests start with the screen already known.
        input.PushScreenSize(kWidth, kHeight);
        world.Frame();
    }

    engine::GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto& go = scene.CreateGameObject(name);
        go.AddComponent<engine::RectTransform>();
        go.AddComponent<engine::Canvas>()->SortingOrder(sortingOrder);
        return go;
    }
    // A child box from anchors, pivot, position and size; with an image that takes hits.
    engine::GameObject& MakeBox(engine::GameObject& parent, const std::string& name, engine::Vec2 anchorMin,
                                engine::Vec2 anchorMax, engine::Vec2 pos, engine::Vec2 size,
                                engine::Vec2 pivot = {0.5f, 0.5f}) {
        auto& go = scene.CreateGameObject(name, &parent);
        // Set takes the pivot third, before position and size, whereas this helper takes it last
        // so that it can default to the centre.
        go.AddComponent<engine::RectTransform>()->Set(anchorMin, anchorMax, pivot, pos, size);
        go.AddComponent<engine::Image>();
        return go;
    }
    Probe& AddProbe(engine::GameObject& go) { return *go.AddComponent<Probe>(log); }

    void Press(engine::Vec2 p) {
        input.PushPointerButton(true, p);
        world.Frame();
    }
    void MoveTo(engine::Vec2 p) {
        input.PushPointerMove(p);
        world.Frame();
    }
    void Release(engine::Vec2 p) {
        input.PushPointerButton(false, p);
        world.Frame();
    }
    // Press and release fall in two separate frames, so a tap moves the world on by two.
    void Tap(engine::Vec2 p) {
        Press(p);
        Release(p);
    }
};

} // namespace uitest
