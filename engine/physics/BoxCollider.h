#pragma once
// A box of `Size()` around `Centre()`, aligned with its object and scaled by its world scale.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
    BT_COMPONENT(BoxCollider)
public:
    Vec3 Size() const { return m_size; }
    // A negative size on any axis is refused (logged), the old one kept.
    void Size(const Vec3& size);
    Vec3 Centre() const override { return m_centre; }
    void Centre(const Vec3& centre);

    Bounds WorldBounds() const override;

protected:
    std::unique_ptr<detail::ColliderShape> MakeShape(bool convexOnly) const override;

private:
    Vec3 m_size{1, 1, 1};
    Vec3 m_centre{0, 0, 0};
};

} // namespace engine
