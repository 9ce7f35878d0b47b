#pragma once
// Lays out the canvases and routes the pointer to UI elements, at the start of every frame right
// after the input system (add it after the InputSystem).
//
// Layout: the system keeps the enabled canvases and rect transforms of its world (they tell it
// when they are switched on and off; those enabled before the system was added are found when it
// is made) and at each frame start lays out only what changed since (Canvas::NeedsLayout,
// RectTransform::NeedsLayout): a frame in which nothing changed places nothing.
//
// Routing: a press goes to the topmost hit element in draw order (the last drawn element under the
// pointer whose raycast flag is set and whose canvas groups block hits), then up its parents to the
// first pointer-down handler, or the first click handler. The release always goes to the object
// that took the press; a click follows when the pointer is released over that same object. Moving
// more than `DragThreshold` pixels starts a drag on the nearest drag handler; when that is another
// object than the pressed one, the pressed one gets its release at once and no click. With fingers
// on the screen each finger is its own pointer and the mouse is ignored; synthetic fingers (the
// desktop pinch) never press anything.
//
// Only screen canvases take hits; world canvases are drawn but not pressable. The canvases' draw
// order is found by walking the scene again only after a canvas was switched on or off, moved to
// another parent or given another sorting order.
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class UISystem final : public WorldSystem {
public:
    UISystem(World& world, InputSystem& input);

    float DragThreshold() const { return m_dragThreshold; }
    void DragThreshold(float pixels) { m_dragThreshold = pixels; }

    // Active root canvases of a scene in draw order (bottom first).
    static void CollectCanvases(const Scene& scene, std::vector<Canvas*>& out);
    // Visible graphics of one canvas in draw order, with their canvas-group alpha.
    struct DrawItem {
        Graphic* graphic;
        float alpha;
    };
    static void CollectGraphics(Canvas& canvas, std::vector<DrawItem>& out);
    // The topmost element that takes a hit at a screen point, or nullptr.
    GameObject* Raycast(Vec2 screen);
    // Lays out what changed for the current screen size (done each frame by BeginFrame).
    void UpdateLayout();

    // Called by canvases and rect transforms when they are switched on and off.
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    void Add(RectTransform& rect);
    void Remove(RectTransform& rect);

    void BeginFrame() override;

private:
    struct PointerState {
        PointerEventData data;
        bool active = false;
    };
    PointerState& State(int pointerId);
    void Press(PointerState& s, Vec2 position);
    void Move(PointerState& s, Vec2 position);
    void Release(PointerState& s, Vec2 position, bool canceled);

    World* m_world;
    InputSystem* m_input;
    float m_dragThreshold = 10;
    std::vector<PointerState> m_pointers;
    // The root canvases in draw order, and what that order was found from.
    const std::vector<Canvas*>& DrawOrder();
    struct OrderInput {
        const Canvas* canvas;
        const GameObject* parent;
        int sortingOrder;
    };

    std::vector<Canvas*> m_canvases; // in draw order, while m_orderValid
    std::vector<OrderInput> m_orderInputs;
    bool m_orderValid = false;
    std::vector<DrawItem> m_items;
    std::vector<Canvas*> m_enabledCanvases;
    std::vector<RectTransform*> m_enabledRects;
};

} // namespace engine
