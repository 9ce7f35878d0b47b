/*
 * Derives world values by walking up the parent chain, and solves for the local value when a world
 * one is set. Nothing is cached: each getter recurses through Parent(), so its cost grows with
 * depth. Hierarchy calls pass through to the owning GameObject.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

namespace engine {

Transform* Transform::Parent() const {
    GameObject* p = m_owner->Parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    m_owner->SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::ChildCount() const {
    return static_cast<int>(m_owner->Children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& c = m_owner->Children();
    if (index < 0 || index >= static_cast<int>(c.size()))
        return nullptr;
    return &c[static_cast<size_t>(index)]->transform();
}

int Transform::SiblingIndex() const {
    return m_owner->SiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    m_owner->SetSiblingIndex(index);
}

Mat4 Transform::LocalToWorldMatrix() const {
    // Applied right to left: scale, then rotation, then translation, then the parent's matrix.
    Mat4 local = glm::translate(Mat4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                 glm::scale(Mat4(1.0f), m_localScale);
    const Transform* p = Parent();
    return p ? p->LocalToWorldMatrix() * local : local;
}

Vec3 Transform::Position() const {
    const Transform* p = Parent();
    return p ? p->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::Position(const Vec3& world) {
    const Transform* p = Parent();
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 gives local x = (14 - 10) / 2
    // = 2.
    m_localPosition = p ? p->InverseTransformPoint(world) : world;
    MarkChanged();
}

Quat Transform::Rotation() const {
    const Transform* p = Parent();
    return p ? p->Rotation() * m_localRotation : m_localRotation;
}

void Transform::Rotation(const Quat& world) {
    const Transform* p = Parent();
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up.
    m_localRotation = glm::normalize(p ? glm::inverse(p->Rotation()) * world : world);
    MarkChanged();
}

// A moved parent doesn't stamp its children, so the whole chain has to be searched.
std::uint64_t Transform::ChainChangeStamp() const {
    std::uint64_t newest = m_changeStamp;
    for (const Transform* t = Parent(); t; t = t->Parent())
        newest = t->m_changeStamp > newest ? t->m_changeStamp : newest;
    return newest;
}

Vec3 Transform::LossyScale() const {
    const Transform* p = Parent();
    return p ? p->LossyScale() * m_localScale : m_localScale;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    Vec3 v = m_localRotation * (local * m_localScale) + m_localPosition;
    const Transform* p = Parent();
    return p ? p->TransformPoint(v) : v;
}

// Undoes TransformPoint in reverse: the parents first, then this translation, rotation and scale.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    const Transform* p = Parent();
    Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vec3 v = glm::inverse(m_localRotation) * (inParent - m_localPosition);
    // A zero scale axis has no inverse; keep that component at zero rather than dividing by it.
    for (int i = 0; i < 3; ++i)
        v[i] = m_localScale[i] != 0 ? v[i] / m_localScale[i] : 0.0f;
    return v;
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
    const Quat r = math::AngleAxis(degrees, axis);
    if (space == Space::Self) {
        // On the right, the turn is about the object's own axes; the World case multiplies on the
        // left.
        m_localRotation = glm::normalize(m_localRotation * r);
        MarkChanged();
    } else
        Rotation(r * Rotation());
}

void Transform::Translate(const Vec3& delta, Space space) {
    // Self turns the delta but doesn't scale it: under a parent of scale 2, a delta of 1 moves 1
    // in the world and 0.5 locally.
    Position(Position() + (space == Space::Self ? Rotation() * delta : delta));
}

} // namespace engine
