#pragma once
// Position, rotation and scale of a scene object relative to its parent. World values are derived
// from the parent chain when asked; setting a world value solves for the local one.
//
// Every change (a local or world value set, a new parent) takes a fresh stamp from one clock that
// only counts up, so whoever derived something from the world pose can ask whether anything along
// the chain changed since (ChainChangeStamp against the clock as it stood then) instead of deriving
// it again. Transforms are changed on the main thread only.
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(&owner) {}

    GameObject& gameObject() const { return *m_owner; }
    Transform* Parent() const;
    // Re-parents the object. With `worldPositionStays` the world pose is kept (the local one is
    // solved); without it the local values are kept and the world pose moves with the new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    Vec3 LocalPosition() const { return m_localPosition; }
    void LocalPosition(const Vec3& p) {
        m_localPosition = p;
        MarkChanged();
    }
    Quat LocalRotation() const { return m_localRotation; }
    void LocalRotation(const Quat& q) {
        m_localRotation = glm::normalize(q);
        MarkChanged();
    }
    Vec3 LocalScale() const { return m_localScale; }
    void LocalScale(const Vec3& s) {
        m_localScale = s;
        MarkChanged();
    }
    Vec3 LocalEulerAngles() const { return math::ToEuler(m_localRotation); }
    void LocalEulerAngles(const Vec3& degrees) {
        m_localRotation = math::Euler(degrees);
        MarkChanged();
    }

    // The clock's reading now; a chain stamp above it means a change after this moment.
    static std::uint64_t ChangeClock() { return s_changeClock; }
    // The newest stamp of this transform and its parents.
    std::uint64_t ChainChangeStamp() const;
    // Stamps a change made from outside (the scene re-parenting the object).
    void MarkChanged() { m_changeStamp = ++s_changeClock; }

    Vec3 Position() const;
    void Position(const Vec3& world);
    Quat Rotation() const;
    void Rotation(const Quat& world);
    Vec3 EulerAngles() const { return math::ToEuler(Rotation()); }
    void EulerAngles(const Vec3& degrees) { Rotation(math::Euler(degrees)); }
    // The world scale as the product of the scales up the chain (exact without rotated,
    // non-uniformly scaled parents).
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * math::kForward; }
    Vec3 Up() const { return Rotation() * math::kUp; }
    Vec3 Right() const { return Rotation() * math::kRight; }

    Mat4 LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }

    enum class Space { Self, World };
    void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void Translate(const Vec3& delta, Space space = Space::Self);

private:
    GameObject* m_owner;
    Vec3 m_localPosition{0, 0, 0};
    Quat m_localRotation{1, 0, 0, 0};
    Vec3 m_localScale{1, 1, 1};
    std::uint64_t m_changeStamp = ++s_changeClock;
    inline static std::uint64_t s_changeClock = 0;
};

} // namespace engine
