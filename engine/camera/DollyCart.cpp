/*
 * Advances a stored distance and turns it into a pose on the rail. Start, Update and the Position
 * setter all end in Place, which does nothing without a path. Fields writes the members directly,
 * so a loaded cart is first placed in Start.
 */
#include "engine/camera/DollyCart.h"

#include <cmath>

#include "engine/camera/RailPath.h"
#include "engine/reflect/FieldList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/World.h"

namespace engine {

void DollyCart::Path(RailPath* path) {
    m_path = path;
}

void DollyCart::Position(float distance) {
    m_position = distance;
    Place();
}

void DollyCart::Start() {
    Place();
}

void DollyCart::Update() {
    if (m_speed != 0)
        m_position += m_speed * GetWorld().Time().DeltaTime();
    // Runs at zero speed too, so a parked cart follows a rail that moves.
    Place();
}

void DollyCart::Place() {
    const RailPath* path = m_path.Get();
    if (!path)
        return;
    // Stored back so the distance cannot run past the rail: on a length of 10, 10.5 becomes 10
    // when open and 0.5 when looped.
    m_position = path->StandardizeDistance(m_position);
    transform().Position(path->PositionAtDistance(m_position));
    const Vec3 along = path->TangentAtDistance(m_position);
    Vec3 up = path->transform().Up();
    // Looking straight along the rail's up has no defined roll; fall back to the rail's forward.
    if (std::abs(glm::dot(along, up)) > 0.9999f)
        up = path->transform().Forward();
    transform().Rotation(glm::quatLookAtLH(along, up));
}

void DollyCart::Fields(FieldList<DollyCart>& f) {
    f.Add("Path", &DollyCart::m_path);
    f.Add("Speed", &DollyCart::m_speed);
    f.Add("Position", &DollyCart::m_position);
}

} // namespace engine
