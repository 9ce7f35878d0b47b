#pragma once
// What a component hears about a solid contact (OnCollisionEnter / OnCollisionExit), seen from its
// own side: `collider` is the other collider.
#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

struct Collision {
    Collider* collider = nullptr;   // the other collider
    Rigidbody* rigidbody = nullptr; // the body the other collider belongs to, if any
    // The deepest contact point of the step that began the contact, and the contact normal pointing
    // from the other collider towards this one. Zero on exit.
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    // This side's body velocity minus the other side's (a side without a dynamic body is still):
    // on enter as they met, before the contact pushed them apart; on exit as they part.
    Vec3 relativeVelocity{0, 0, 0};

    GameObject& gameObject() const;
};

} // namespace engine
