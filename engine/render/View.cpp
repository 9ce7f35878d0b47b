/*
 * Builds the eye's matrices and converts points between world and screen. Both conversions take z
 * as the distance ahead of the eye, not as GL depth, so the result of one can be fed to the other.
 */
#include "engine/render/View.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Transform.h"

namespace engine {

Mat4 View::ViewMatrix() const {
    const Mat4 pose = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
    return glm::inverse(pose);
}

Mat4 View::ProjectionMatrix(float aspect) const {
    if (aspect <= 0)
        aspect = 1;
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(fieldOfView * math::kDeg2Rad, aspect, nearClip, farClip);
}

Vec3 View::WorldToScreenPoint(const Vec3& world, Vec2 screenSize) const {
    const Vec4 eye = ViewMatrix() * Vec4(world, 1);
    const Vec4 clip = ProjectionMatrix(screenSize.x / screenSize.y) * eye;
    // In perspective w is 0 for a point in the eye's own plane, which is left undivided.
    const Vec3 ndc = clip.w != 0 ? Vec3(clip) / clip.w : Vec3(clip);
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y, eye.z};
}

Vec3 View::ScreenToWorldPoint(const Vec3& screen, Vec2 screenSize) const {
    const float aspect = screenSize.x / screenSize.y;
    const float nx = screen.x / screenSize.x * 2 - 1, ny = screen.y / screenSize.y * 2 - 1;
    Vec3 eye;
    if (orthographic) {
        eye = {nx * orthographicSize * aspect, ny * orthographicSize, screen.z};
    } else {
        // Undoes the projection directly: half the visible height at distance z is t * z. At 60
        // degrees t is about 0.577, so the top edge 10 units ahead lies 5.77 above the axis.
        const float t = std::tan(fieldOfView * math::kDeg2Rad * 0.5f);
        eye = {nx * t * aspect * screen.z, ny * t * screen.z, screen.z};
    }
    return position + rotation * eye;
}

View MakeView(const Transform& pose, bool orthographic, float sizeOrFov, float nearClip, float farClip) {
    View v;
    v.position = pose.Position();
    v.rotation = pose.Rotation();
    v.orthographic = orthographic;
    (orthographic ? v.orthographicSize : v.fieldOfView) = sizeOrFov;
    v.nearClip = nearClip;
    v.farClip = farClip;
    return v;
}

} // namespace engine
