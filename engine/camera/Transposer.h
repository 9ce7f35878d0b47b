#pragma once
// Keeps the virtual camera on its object at a fixed world-space offset from the camera's follow
// target. Without a target it leaves the transform alone, so the camera can be placed or tweened
// directly (the level switch slides the virtual camera itself).
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Transposer final : public Component {
    BT_COMPONENT(Transposer)
public:
    Vec3 FollowOffset() const { return m_followOffset; }
    void FollowOffset(const Vec3& offset) { m_followOffset = offset; }

    // Moves the virtual camera to its target plus the offset; the camera driver calls it each frame.
    void Apply();

private:
    Vec3 m_followOffset{0, 0, -10};
};

} // namespace engine
