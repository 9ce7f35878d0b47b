/*
 * Keeps the lists of enabled canvases and rects, lays out the stale ones and turns touches or the
 * mouse into pointer events. BeginFrame drives it all: UpdateLayout runs first, then each
 * pointer's state goes through Press, Move and Release. Those find their target with Raycast,
 * which walks the cached draw order backwards, and deliver events through Send, which climbs the
 * parents to a handler. DrawOrder rebuilds its cache when Add or Remove marked it stale or when a
 * recorded parent or sorting order no longer matches.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

// The nearest object from `go` up whose active, enabled component implements I.
template <class I>
GameObject* HandlerOf(GameObject* go, I** handler = nullptr) {
    // A null `go` skips the loop, so the result of a raycast that hit nothing can be passed
    // straight in.
    for (; go; go = go->Parent()) {
        // When two components of one object implement I, the first in component order wins.
        for (const auto& c : go->Components())
            if (auto* h = dynamic_cast<I*>(c.get()); h && c->IsActiveAndEnabled()) {
                // Written only on a match, so the caller must set its pointer to null beforehand,
                // as Send does.
                if (handler)
                    *handler = h;
                return go;
            }
    }
    return nullptr;
}

// Calls at most one component and returns the object it sits on, or null when nobody up the chain
// handles I.
template <class I, class F>
GameObject* Send(GameObject* go, F&& call) {
    I* h = nullptr;
    GameObject* target = HandlerOf<I>(go, &h);
    if (h)
        call(*h);
    return target;
}

// Lists an object before its children, so children are drawn over it. An inactive object cuts off
// its whole subtree. The group is read before the graphics, so it fades its own object too: with a
// parent alpha of 0.5 and a group alpha of 0.5 the items get 0.25, or 0.5 when the group ignores
// its parents. A disabled group changes nothing.
void CollectRecursive(const GameObject& go, float parentAlpha, std::vector<UISystem::DrawItem>& out) {
    if (!go.ActiveSelf())
        return;
    float alpha = parentAlpha;
    const auto* group = go.GetComponent<CanvasGroup>();
    if (group && group->Enabled())
        alpha = (group->IgnoreParentGroups() ? 1.0f : parentAlpha) * group->Alpha();
    for (const auto& c : go.Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->IsActiveAndEnabled())
            out.push_back({g, alpha});
    for (const auto& ch : go.Children())
        CollectRecursive(*ch, alpha, out);
}

} // namespace

void UISystem::CollectCanvases(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    scene.FindObjectsOfType(out);
    // Nested canvases are dropped because CollectGraphics reaches their graphics through the
    // root's children; keeping them would draw those twice. The sort below turns orders 2, 0, 2, 1
    // into 0, 1, 2, 2, and the two canvases with order 2 stay in the order they were found.
    std::erase_if(out, [](Canvas* c) { return !c->IsActiveAndEnabled() || !c->IsRootCanvas(); });
    // Insertion sort: stable, in place (stable_sort would allocate every frame), and there are only
    // a few canvases.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j - 1]->SortingOrder() > out[j]->SortingOrder(); --j)
            std::swap(out[j - 1], out[j]);
}

// Appends to `out` without clearing it, unlike CollectCanvases; Raycast empties its list before
// each call.
void UISystem::CollectGraphics(Canvas& canvas, std::vector<DrawItem>& out) {
    const GameObject& root = canvas.gameObject();
    const float alpha = CanvasGroup::Combined(root).alpha;
    // The canvas's own groups are in `alpha`; walk its children with that.
    for (const auto& c : root.Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->IsActiveAndEnabled())
            out.push_back({g, alpha});
    for (const auto& ch : root.Children())
        CollectRecursive(*ch, alpha, out);
}

UISystem::UISystem(World& world, InputSystem& input) : m_world(&world), m_input(&input) {
    world.GetScene().FindObjectsOfType(m_enabledCanvases);
    std::erase_if(m_enabledCanvases, [](const Canvas* c) { return !c->IsActiveAndEnabled(); });
    world.GetScene().FindObjectsOfType(m_enabledRects);
    // Add(RectTransform&) does not look for duplicates, so a disabled rect left in the list would
    // be in it twice once enabled.
    std::erase_if(m_enabledRects, [](const RectTransform* r) { return !r->IsActiveAndEnabled(); });
}

void UISystem::Add(Canvas& canvas) {
    if (std::find(m_enabledCanvases.begin(), m_enabledCanvases.end(), &canvas) == m_enabledCanvases.end())
        m_enabledCanvases.push_back(&canvas);
    m_orderValid = false;
}

// m_orderInputs may still hold this pointer. Clearing m_orderValid makes DrawOrder rebuild that
// list before it reads an entry, so the flag must be cleared on every removal.
void UISystem::Remove(Canvas& canvas) {
    std::erase(m_enabledCanvases, &canvas);
    m_orderValid = false;
}

const std::vector<Canvas*>& UISystem::DrawOrder() {
    if (m_orderValid)
        for (const OrderInput& in : m_orderInputs)
            if (in.canvas->gameObject().Parent() != in.parent ||
                in.canvas->SortingOrder() != in.sortingOrder) {
                m_orderValid = false;
                break;
            }
    if (!m_orderValid) {
        CollectCanvases(m_world->GetScene(), m_canvases);
        m_orderInputs.clear();
        // Records every enabled canvas and not just the roots in m_canvases, because a nested
        // canvas that changes parent may become a root.
        for (const Canvas* c : m_enabledCanvases)
            m_orderInputs.push_back({c, c->gameObject().Parent(), c->SortingOrder()});
        m_orderValid = true;
    }
    return m_canvases;
}

void UISystem::Add(RectTransform& rect) {
    // Enabled once: a rect is added on its enable step and taken out on its disable step.
    m_enabledRects.push_back(&rect);
}

void UISystem::Remove(RectTransform& rect) {
    std::erase(m_enabledRects, &rect);
}

void UISystem::UpdateLayout() {
    const Vec2 screen = m_input->ScreenSize();
    // Laying out calls no component code, so the lists hold still meanwhile.
    for (Canvas* c : m_enabledCanvases)
        if (c->NeedsLayout(screen))
            c->UpdateLayout(screen);
    // The rects come after the canvases, so NeedsLayout is asked once the canvases have been laid
    // out.
    for (RectTransform* r : m_enabledRects)
        if (r->NeedsLayout())
            r->Apply();
}

GameObject* UISystem::Raycast(Vec2 screen) {
    const std::vector<Canvas*>& canvases = DrawOrder();
    // Walks from the last drawn canvas to the first, and likewise through its graphics, so the
    // first match is the topmost. The items' alpha is not looked at: a fully faded graphic can
    // still be hit.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        if (canvas->GetRenderMode() != RenderMode::ScreenSpaceOverlay)
            continue;
        m_items.clear();
        CollectGraphics(*canvas, m_items);
        for (auto g = m_items.rbegin(); g != m_items.rend(); ++g) {
            Graphic* graphic = g->graphic;
            if (!graphic->RaycastTarget())
                continue;
            const RectTransform* rt = graphic->Rect();
            if (!rt || !rt->ContainsWorldPoint(screen))
                continue;
            // Asked last, so that groups are combined only for graphics that are under the point.
            if (!CanvasGroup::Combined(graphic->gameObject()).blocksRaycasts)
                continue;
            return &graphic->gameObject();
        }
    }
    return nullptr;
}

// Finds the pointer's state or makes a new one. The reference points into m_pointers, so a later
// call that adds a pointer can leave it dangling; use one state at a time.
UISystem::PointerState& UISystem::State(int pointerId) {
    for (auto& s : m_pointers)
        if (s.data.pointerId == pointerId)
            return s;
    m_pointers.push_back({});
    m_pointers.back().data.pointerId = pointerId;
    return m_pointers.back();
}

void UISystem::Press(PointerState& s, Vec2 position) {
    PointerEventData& d = s.data;
    d.position = d.pressPosition = position;
    d.delta = {0, 0};
    d.dragging = false;
    d.eligibleForClick = true;
    GameObject* hit = Raycast(position);
    d.pointerEnter = hit;
    GameObject* pressed = Send<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // Without a pointer-down handler the nearest click handler counts as pressed, so that Release
    // has an object to match the click against.
    if (!pressed)
        pressed = HandlerOf<IPointerClickHandler>(hit);
    d.pointerPress = pressed;
    // Searched from the hit element and not from the pressed object, so a button inside a
    // draggable list can be pressed while the list takes the drag.
    d.pointerDrag = HandlerOf<IDragHandler>(hit);
    s.active = true;
}

void UISystem::Move(PointerState& s, Vec2 position) {
    PointerEventData& d = s.data;
    d.delta = position - d.position;
    d.position = position;
    GameObject* drag = d.pointerDrag.Get();
    if (!drag)
        return;
    // The distance is measured from the press position, so slow movement adds up over frames. With
    // the default threshold of 10, a press at (100, 100) that reaches (106, 108) is exactly 10
    // away and starts the drag. OnDrag follows in the same call, with this step's delta only.
    if (!d.dragging && glm::length(position - d.pressPosition) >= m_dragThreshold) {
        d.dragging = true;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    }
    if (!d.dragging)
        return;
    if (d.pointerPress.Get() != drag) {
        // The drag belongs to another object: the pressed one is let go now and gets no click.
        if (GameObject* p = d.pointerPress.Get())
            Send<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        // With this null, later moves send nothing from this block and Release sends no second
        // OnPointerUp.
        d.pointerPress = nullptr;
    }
    if (d.delta != Vec2{0, 0})
        Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void UISystem::Release(PointerState& s, Vec2 position, bool canceled) {
    PointerEventData& d = s.data;
    d.delta = position - d.position;
    d.position = position;
    // A canceled touch hits nothing, so it can't click, but the pressed object still gets
    // OnPointerUp and a running drag still gets OnEndDrag.
    GameObject* hit = canceled ? nullptr : Raycast(position);
    d.pointerEnter = hit;
    GameObject* pressed = d.pointerPress.Get();
    if (pressed)
        Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // Compares click handlers and not raw hits: pressing a button's label and releasing over its
    // icon still clicks the button. A pressed object without a click handler of its own gets no
    // click.
    if (pressed && d.eligibleForClick && HandlerOf<IPointerClickHandler>(hit) == pressed)
        Send<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging)
        Send<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    // Reset only after the handlers have run, so they still see the pressed object and whether a
    // drag was on.
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    d.eligibleForClick = false;
    s.active = false;
}

void UISystem::BeginFrame() {
    // Layout comes first so that hits are tested against this frame's rectangles.
    UpdateLayout();
    bool fingers = false;
    for (const Touch& t : m_input->Touches()) {
        if (t.synthetic)
            continue;
        fingers = true;
        PointerState& s = State(t.fingerId);
        switch (t.phase) {
        case TouchPhase::Began:
            Press(s, t.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // A finger whose press was not seen is inactive here; its new state is dropped at the
            // end of the frame.
            if (s.active)
                Move(s, t.position);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (s.active)
                Release(s, t.position, t.phase == TouchPhase::Canceled);
            break;
        }
    }
    if (!fingers) {
        // The mouse uses pointer id -1.
        PointerState& s = State(-1);
        const Vec2 p = m_input->MousePosition();
        if (m_input->MousePressedThisFrame())
            Press(s, p);
        else if (s.active && m_input->MouseHeld())
            Move(s, p);
        // A separate test and not an else branch, so a press and release within one frame still
        // make a click.
        if (s.active && m_input->MouseReleasedThisFrame())
            Release(s, p, false);
    }
    // Ended pointers are removed, so a finger id that comes back starts from fresh data.
    std::erase_if(m_pointers, [](const PointerState& s) { return !s.active; });
}

} // namespace engine
