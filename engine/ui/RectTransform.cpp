/*
 * Computes a UI box from its anchors, pivot and size, and writes the resulting position into the
 * Transform. GetRect works the size out from the parent chain on each call, whereas the position
 * is only as fresh as the last Apply, which also walks down to the children. Enabling marks the
 * box dirty and registers it with the UI system; NeedsLayout then reports it until Apply runs.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UISystem.h"

namespace engine {

void RectTransform::OffsetMin(Vec2 v) {
    const Vec2 change = v - OffsetMin();
    // The size loses the change and the pivot moves by the share beyond it, so the upper-right
    // corner stays: a change of 10 at pivot 0.5 gives size -10, position +5, and an upper offset
    // of 5 - 5 = 0.
    m_sizeDelta -= change;
    m_anchoredPosition += change * (Vec2{1, 1} - m_pivot);
    Apply();
}

void RectTransform::OffsetMax(Vec2 v) {
    const Vec2 change = v - OffsetMax();
    m_sizeDelta += change;
    m_anchoredPosition += change * m_pivot;
    Apply();
}

void RectTransform::Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta) {
    m_anchorMin = anchorMin;
    m_anchorMax = anchorMax;
    m_pivot = pivot;
    m_anchoredPosition = anchoredPosition;
    m_sizeDelta = sizeDelta;
    Apply();
}

Rect RectTransform::ParentRect() const {
    const GameObject* parent = gameObject().Parent();
    const RectTransform* p = parent ? parent->GetComponent<RectTransform>() : nullptr;
    return p ? p->GetRect() : Rect{};
}

Rect RectTransform::GetRect() const {
    const Vec2 parentSize = ParentRect().Size();
    // Anchors 0 and 1 in a parent 200 wide with a size delta of -20 give 180; coinciding anchors
    // leave just the size delta.
    const Vec2 size = parentSize * (m_anchorMax - m_anchorMin) + m_sizeDelta;
    return {-size.x * m_pivot.x, -size.y * m_pivot.y, size.x, size.y};
}

bool RectTransform::NeedsLayout() const {
    // The remembered parent is only compared by address, never dereferenced.
    return m_dirty || gameObject().Parent() != m_laidOutParent;
}

void RectTransform::OnEnable() {
    m_dirty = true;
    if (auto* ui = GetWorld().GetSystem<UISystem>())
        ui->Add(*this);
}

void RectTransform::OnDisable() {
    if (auto* ui = GetWorld().GetSystem<UISystem>())
        ui->Remove(*this);
}

void RectTransform::Apply() {
    ++s_layouts;
    m_dirty = false;
    GameObject& go = gameObject();
    const GameObject* parent = go.Parent();
    m_laidOutParent = parent;
    // Without a parent box the local position is left as it is, but the children are still laid
    // out.
    if (parent && parent->GetComponent<RectTransform>()) {
        const Rect pr = ParentRect();
        // The pivot sits at the anchor reference point (anchors blended by the pivot) plus the
        // anchored position.
        const Vec2 ref = pr.Min() + pr.Size() * (m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot);
        // With a parent box from -100 to 100, both anchors at 0 and an anchored position of 30,
        // this gives -70.
        const Vec2 p = ref + m_anchoredPosition;
        const Vec3 old = go.transform().LocalPosition();
        go.transform().LocalPosition({p.x, p.y, old.z});
    }
    // A child without a RectTransform ends the walk, so boxes beneath it are not reached from
    // here.
    for (const auto& child : go.Children())
        if (auto* rt = child->GetComponent<RectTransform>())
            rt->Apply();
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    const Rect r = GetRect();
    const Transform& t = gameObject().transform();
    out[0] = t.TransformPoint({r.x, r.y, 0});
    out[1] = t.TransformPoint({r.x, r.y + r.height, 0});
    out[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
    out[3] = t.TransformPoint({r.x + r.width, r.y, 0});
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    // Going to local space undoes rotation and scale, so a plain box test suffices; points on the
    // edges count as inside.
    const Vec3 local = gameObject().transform().InverseTransformPoint({world.x, world.y, 0});
    return GetRect().Contains({local.x, local.y});
}

} // namespace engine
