#pragma once
// The physics components as content files name them:
//   Rigidbody       mass, drag, angularDrag, isKinematic, useGravity,
//                   constraints (["FreezePositionZ", "FreezeRotationX", ...])
//   SphereCollider  radius, centre, isTrigger, material { bounciness, friction, frictionCombine,
//                   bounceCombine }  (combine rules: "Average", "Minimum", "Multiply", "Maximum")
//   BoxCollider     size, centre, isTrigger, material
namespace engine {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

} // namespace engine
