#pragma once
// Moves its object along a rail path at `Speed()` world units per second of game (scaled) time,
// every frame, facing along the rail (the rail object's up stays up). On an open rail the cart
// stops at the ends; on a looped one it goes round.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

template <class T>
class FieldList;

class RailPath;

class DollyCart final : public Component {
    BT_COMPONENT(DollyCart)
public:
    RailPath* Path() const { return m_path.Get(); }
    void Path(RailPath* path);
    float Speed() const { return m_speed; }
    void Speed(float unitsPerSecond) { m_speed = unitsPerSecond; }
    // Distance along the rail; the cart is placed there at once.
    float Position() const { return m_position; }
    void Position(float distance);

    // Content fields (a level file names them):
    // registry.Register<engine::DollyCart>(&engine::DollyCart::Fields).
    static void Fields(FieldList<DollyCart>& f);

    void Start() override;
    void Update() override;

private:
    void Place();

    Ref<RailPath> m_path;
    float m_speed = 0;
    float m_position = 0;
};

} // namespace engine
