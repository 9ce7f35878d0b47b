#pragma once
// The engine's own component types as content files name them: bodies and colliders, renderers,
// trails, world texts, cameras and paths, with the fields a level or template sets. Materials and
// meshes are named, not written out: a material by its asset path ("materials/Ball_L1", see
// AssetLibrary), a mesh by its built-in shape ("Sphere", "Box", "Cylinder", "Tube", "Quad").
//
//   Rigidbody       mass, drag, angularDrag, isKinematic, useGravity,
//                   constraints (["FreezePositionZ", "FreezeRotationX", ...])
//   SphereCollider  radius, centre, isTrigger, material { bounciness, friction, frictionCombine,
//                   bounceCombine }  (combine rules: "Average", "Minimum", "Multiply", "Maximum")
//   BoxCollider     size, centre, isTrigger, material
//   MeshRenderer    mesh, material
//   TrailRenderer   emitting, time, startWidth, endWidth, minVertexDistance, material,
//                   colorGradient { colorKeys: [{ color, time }], alphaKeys: [{ alpha, time }] }
//   TextMesh        text, fontSize, color, outlineColor, outlineWidth, bold
//   Camera          orthographic, fieldOfView, orthographicSize, nearClipPlane, farClipPlane
//   SplinePath, SplineFollower  their own Fields
namespace engine {

class ComponentRegistry;

void RegisterEngineComponents(ComponentRegistry& registry);

} // namespace engine
