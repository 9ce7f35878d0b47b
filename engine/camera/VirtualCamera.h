#pragma once
// A camera set-up the camera driver can put on the main camera: its object's pose and a lens. The
// active one is the live virtual camera with the highest priority; among equal priorities the one
// enabled last, so enabling a camera takes the shot. There is no blending: the switch is a cut.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transposer;

class VirtualCamera final : public Component {
    BT_COMPONENT(VirtualCamera)
public:
    static VirtualCamera* Active(World& world);

    int Priority() const { return m_priority; }
    void Priority(int priority) { m_priority = priority; }

    // The lens. Sizes are kept positive and the field of view inside (0, 179].
    float OrthographicSize() const { return m_orthographicSize; }
    void OrthographicSize(float size);
    float FieldOfView() const { return m_fieldOfView; }
    void FieldOfView(float degrees);
    float NearClipPlane() const { return m_near; }
    void NearClipPlane(float distance);
    float FarClipPlane() const { return m_far; }
    void FarClipPlane(float distance);

    // What the transposer on this object keeps its offset from (nullptr: nothing to follow).
    GameObject* Follow() const { return m_follow.Get(); }
    void Follow(GameObject* target);
    // The follow-offset component on this object, if any.
    Transposer* GetTransposer() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    int m_priority = 10;
    float m_orthographicSize = 5;
    float m_fieldOfView = 60;
    float m_near = 0.3f;
    float m_far = 1000;
    Ref<GameObject> m_follow;
    unsigned long long m_enableOrder = 0;
};

} // namespace engine
