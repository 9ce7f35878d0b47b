#pragma once
// A sphere around `Centre()`. Its world radius is the radius times the largest axis of the
// object's world scale, so a sphere stays a sphere under any scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
    BT_COMPONENT(SphereCollider)
public:
    float Radius() const { return m_radius; }
    // A negative radius is refused (logged), the old one kept.
    void Radius(float radius);
    Vec3 Centre() const override { return m_centre; }
    void Centre(const Vec3& centre);

    Bounds WorldBounds() const override;

protected:
    std::unique_ptr<detail::ColliderShape> MakeShape(bool convexOnly) const override;

private:
    float m_radius = 0.5f;
    Vec3 m_centre{0, 0, 0};
};

} // namespace engine
