#pragma once
// The render components as content files name them. Materials and meshes are named, not written
// out: a material by its asset path ("materials/Ball_L1", see MaterialCodec.h), a mesh by its
// built-in shape ("Sphere", "Box", "Cylinder", "Tube", "Quad").
//   MeshRenderer    mesh, material
//   Outline         color
//   TrailRenderer   emitting, time, startWidth, endWidth, minVertexDistance, material,
//                   colorGradient { colorKeys: [{ color, time }], alphaKeys: [{ alpha, time }] }
//   ParticleSystem  the main, shape and emission settings, colour over lifetime, material
//   TextMesh        text, fontSize, color, outlineColor, outlineWidth, bold
namespace engine {

class ComponentRegistry;

void RegisterRenderComponents(ComponentRegistry& registry);

} // namespace engine
