#pragma once
// What the renderer needs to know about the eye: a pose and a lens. Kept apart from the camera
// component so the renderer does not depend on it; the camera fills one of these each frame.
//
// The frame is the engine's left-handed one: the view looks along its local +Z, +Y is up.
#include "engine/core/Math.h"

namespace engine {

class Transform;

struct View {
    Vec3 position{0, 0, -10};
    Quat rotation{1, 0, 0, 0};
    bool orthographic = false;
    float orthographicSize = 5; // half the visible height, world units
    float fieldOfView = 60;     // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    Color background{0.1f, 0.1f, 0.12f, 1};
    // With a backdrop the renderer paints a gradient from `background` (top) to `backdropLow`
    // (bottom) behind the world, with a faint pattern that moves slower than the world and a
    // vignette; without one the background is the flat clear colour.
    bool backdrop = false;
    Color backdropLow{0.05f, 0.05f, 0.06f, 1};
    // The colour of the sky light on lit meshes (the track's mood).
    Color skyLight{0.75f, 0.8f, 0.9f, 1};

    // World to eye space; eye space keeps the engine's handedness (+Z ahead).
    Mat4 ViewMatrix() const;
    // Eye space to GL clip space for a viewport of that aspect (width / height).
    Mat4 ProjectionMatrix(float aspect) const;
    Mat4 ViewProjection(float aspect) const { return ProjectionMatrix(aspect) * ViewMatrix(); }

    // Screen pixels (origin bottom-left) of a world point, z = distance ahead of the eye.
    Vec3 WorldToScreenPoint(const Vec3& world, Vec2 screenSize) const;
    // The world point at screen pixels (x, y) and z world units ahead of the eye.
    Vec3 ScreenToWorldPoint(const Vec3& screen, Vec2 screenSize) const;
};

// A view at a transform's world pose with the given lens values.
View MakeView(const Transform& pose, bool orthographic, float sizeOrFov, float nearClip, float farClip);

} // namespace engine
