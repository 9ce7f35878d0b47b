#pragma once
// The camera as content files name it:
//   Camera          orthographic, fieldOfView, orthographicSize, nearClipPlane, farClipPlane
namespace engine {

class ComponentRegistry;

void RegisterCameraComponents(ComponentRegistry& registry);

} // namespace engine
