/*
 * Maps points between world space and screen pixels for a camera, and finds the main camera of a
 * world. Enabling and disabling keep one process-wide list, which Main searches. The setters
 * ignore NaN and infinite values and clamp the rest, so the projection maths gets usable numbers.
 * Both point conversions and the orthographic matrix take the view's size from HalfExtentAt, so
 * picking and drawing agree.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Enabled cameras in the order they were enabled (all worlds; each entry knows its own).
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// A perspective point exactly on the eye plane has no screen position; nudge it off the plane.
constexpr float kNearestDepth = 1e-6f;

} // namespace

// With several tagged cameras in this world, the one enabled earliest wins; disabling and enabling
// it again moves it to the back.
Camera* Camera::Main(World& world) {
    for (Camera* c : EnabledCameras())
        if (&c->GetWorld() == &world && c->gameObject().CompareTag(kMainCameraTag))
            return c;
    return nullptr;
}

Camera* Camera::Main() {
    World* world = World::Current();
    return world ? Main(*world) : nullptr;
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

// The list holds raw pointers, so an entry left behind would dangle once the camera is gone.
void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

void Camera::FieldOfView(float degrees) {
    if (std::isfinite(degrees))
        m_fieldOfView = std::clamp(degrees, 0.01f, 179.0f);
}

void Camera::OrthographicSize(float size) {
    if (std::isfinite(size))
        m_orthographicSize = std::max(size, 1e-4f);
}

void Camera::NearClipPlane(float distance) {
    if (std::isfinite(distance))
        m_near = std::max(distance, 1e-4f);
}

// The floor uses the near distance held at this call, so set the near plane first.
void Camera::FarClipPlane(float distance) {
    if (std::isfinite(distance))
        m_far = std::max(distance, m_near + 1e-3f);
}

void Camera::ScreenSize(int width, int height) {
    m_screenWidth = std::max(width, 1);
    m_screenHeight = std::max(height, 1);
}

float Camera::Aspect() const {
    const float h = PixelHeight();
    return h > 0 ? PixelWidth() / h : 1.0f;
}

// Keeps the width from shrinking below what m_minAspect shows: at 0.5625 and an aspect of 0.45 the
// height grows by 1.25, and 1.25 * 0.45 is 0.5625 again.
float Camera::HeightGrowth() const {
    const float aspect = Aspect();
    return m_minAspect > 0 && aspect > 0 && aspect < m_minAspect ? m_minAspect / aspect : 1.0f;
}

float Camera::VisibleFieldOfView() const {
    // Growth scales the tangent, not the angle, because visible height is proportional to it: 90
    // degrees grown by 1.25 gives about 102.7.
    const float half = std::tan(m_fieldOfView * 0.5f * math::kDeg2Rad) * HeightGrowth();
    return std::min(179.0f, 2 * std::atan(half) * math::kRad2Deg);
}

Vec2 Camera::HalfExtentAt(float depth) const {
    const float halfHeight = m_orthographic ? VisibleOrthographicSize()
                                            : depth * std::tan(VisibleFieldOfView() * 0.5f * math::kDeg2Rad);
    return {halfHeight * Aspect(), halfHeight};
}

// screen.z is the distance along the camera's forward axis, not a depth-buffer value.
Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const float u = (screen.x - m_rect.x * static_cast<float>(m_screenWidth)) / PixelWidth();
    const float v = (screen.y - m_rect.y * static_cast<float>(m_screenHeight)) / PixelHeight();
    const Vec2 half = HalfExtentAt(screen.z);
    const Vec3 local{(u * 2 - 1) * half.x, (v * 2 - 1) * half.y, screen.z};
    return transform().Position() + transform().Rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 local = glm::inverse(transform().Rotation()) * (world - transform().Position());
    float depth = local.z;
    if (!m_orthographic && std::abs(depth) < kNearestDepth)
        depth = depth < 0 ? -kNearestDepth : kNearestDepth;
    const Vec2 half = HalfExtentAt(depth);
    const float u = (local.x / half.x + 1) * 0.5f;
    const float v = (local.y / half.y + 1) * 0.5f;
    // The z returned is the true depth without the nudge; negative means behind the camera, where
    // a perspective view also mirrors x and y.
    return {m_rect.x * static_cast<float>(m_screenWidth) + u * PixelWidth(),
            m_rect.y * static_cast<float>(m_screenHeight) + v * PixelHeight(), local.z};
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    const Vec3 onNear = ScreenToWorldPoint({screen.x, screen.y, m_near});
    if (m_orthographic)
        return {onNear, transform().Forward()};
    return {onNear, glm::normalize(onNear - transform().Position())};
}

Mat4 Camera::WorldToCameraMatrix() const {
    const Mat4 eye =
        glm::translate(Mat4(1.0f), transform().Position()) * glm::mat4_cast(transform().Rotation());
    return glm::inverse(eye);
}

Mat4 Camera::ProjectionMatrix() const {
    if (m_orthographic) {
        // An orthographic extent ignores depth, so 0 serves.
        const Vec2 half = HalfExtentAt(0);
        return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, m_near, m_far);
    }
    return glm::perspectiveLH_NO(VisibleFieldOfView() * math::kDeg2Rad, Aspect(), m_near, m_far);
}

} // namespace engine
