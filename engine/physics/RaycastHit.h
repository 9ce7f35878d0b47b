#pragma once
// One hit of a ray cast. The collider pointer is valid until the end of the frame (destruction is
// deferred to then); keep a Ref<Collider> to hold on to it longer.
#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0}; // unit length, facing the ray's origin side
    float distance = 0;   // from the ray's origin along its direction
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    GameObject* gameObject() const;
    Transform* transform() const;
};

} // namespace engine
