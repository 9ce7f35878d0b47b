#pragma once
// The box of a UI element inside its parent's box. Anchors (fractions of the parent box) pick a
// reference point or stretch; the pivot (a fraction of this box) is the point placed at the anchored
// position and the centre of scale and rotation, which come from the object's Transform.
//
// The layout owns the Transform's local x and y: position a UI object through these values, not
// through its Transform. Units are the canvas's (reference pixels on a scaled screen canvas).
//
// A change through these setters lays out the box and its children at once. What the setters do
// not see, a new parent or the element being switched on, leaves it to be laid out at the UI
// system's next frame start (with its canvas, when the screen size changes); an element whose
// inputs stay the same is not laid out again.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform : public Component {
    BT_COMPONENT(RectTransform)
public:
    Vec2 AnchorMin() const { return m_anchorMin; }
    void AnchorMin(Vec2 v) {
        m_anchorMin = v;
        Apply();
    }
    Vec2 AnchorMax() const { return m_anchorMax; }
    void AnchorMax(Vec2 v) {
        m_anchorMax = v;
        Apply();
    }
    Vec2 Pivot() const { return m_pivot; }
    void Pivot(Vec2 v) {
        m_pivot = v;
        Apply();
    }
    Vec2 AnchoredPosition() const { return m_anchoredPosition; }
    void AnchoredPosition(Vec2 v) {
        m_anchoredPosition = v;
        Apply();
    }
    // The size minus the part the anchors give (equal to the size when both anchors coincide).
    Vec2 SizeDelta() const { return m_sizeDelta; }
    void SizeDelta(Vec2 v) {
        m_sizeDelta = v;
        Apply();
    }
    // The lower-left corner relative to the lower-left anchor, and the upper-right corner relative
    // to the upper-right anchor. Setting one keeps the other corner where it is.
    Vec2 OffsetMin() const { return m_anchoredPosition - m_sizeDelta * m_pivot; }
    void OffsetMin(Vec2 v);
    Vec2 OffsetMax() const { return m_anchoredPosition + m_sizeDelta * (Vec2{1, 1} - m_pivot); }
    void OffsetMax(Vec2 v);
    // Sets both anchors, the pivot and the size in one go (no intermediate layouts).
    void Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);

    // This box in its own space: the pivot at the origin.
    Rect GetRect() const;
    float Width() const { return GetRect().width; }
    float Height() const { return GetRect().height; }
    // The parent's box in the parent's space (an empty box at the origin without a parent rect).
    Rect ParentRect() const;
    // Corners in world space (screen pixels on an overlay canvas): lower-left, upper-left,
    // upper-right, lower-right.
    void GetWorldCorners(Vec3 out[4]) const;
    // Whether a world point (on an overlay canvas: a screen pixel) falls inside the box.
    bool ContainsWorldPoint(Vec2 world) const;

    // Places this object in its parent box, then its children in this one.
    void Apply();
    // Whether something Apply reads changed outside the setters since the last Apply: it was
    // switched on, or it hangs under another parent.
    bool NeedsLayout() const;
    // Elements placed by Apply in this process, to check when layout runs.
    static std::uint64_t LayoutCount() { return s_layouts; }

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::uint64_t s_layouts = 0;
    bool m_dirty = true;
    const GameObject* m_laidOutParent = nullptr;
    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_anchoredPosition{0, 0};
    Vec2 m_sizeDelta{100, 100};
};

} // namespace engine
