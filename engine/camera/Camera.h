#pragma once
// A camera: its object's transform is the eye (looking along its +Z, +Y up, left-handed), plus a
// lens and the part of the screen it draws into.
//
// Screen points are pixels with the origin at the bottom-left of the screen; their z is a depth:
// world units ahead of the camera along its forward axis (not the distance from the eye).
//
// The main camera is the enabled camera tagged "MainCamera" that was enabled first; a world with
// none has no main camera (nullptr), so a missing tag shows up at once instead of some other camera
// quietly taking over.
#include "engine/camera/Ray.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// The part of the screen a camera draws into, as fractions of the screen (0..1, bottom-left origin).
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
    friend bool operator==(const ViewportRect&, const ViewportRect&) = default;
};

class Camera final : public Component {
    BT_COMPONENT(Camera)
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The main camera of `world`, or of the current world.
    static Camera* Main(World& world);
    static Camera* Main();

    bool Orthographic() const { return m_orthographic; }
    void Orthographic(bool orthographic) { m_orthographic = orthographic; }
    // Vertical field of view in degrees, kept inside (0, 179].
    float FieldOfView() const { return m_fieldOfView; }
    void FieldOfView(float degrees);
    // Half the visible height in world units (orthographic), kept positive.
    float OrthographicSize() const { return m_orthographicSize; }
    void OrthographicSize(float size);
    float NearClipPlane() const { return m_near; }
    void NearClipPlane(float distance);
    float FarClipPlane() const { return m_far; }
    void FarClipPlane(float distance);
    ViewportRect Rect() const { return m_rect; }
    void Rect(const ViewportRect& rect) { m_rect = rect; }

    // Pixel size of the screen (or render target) the camera draws into; the host sets it and
    // updates it when the window changes. Until then a 1080 x 1920 portrait phone screen.
    int ScreenWidth() const { return m_screenWidth; }
    int ScreenHeight() const { return m_screenHeight; }
    void ScreenSize(int width, int height);
    // The viewport in pixels.
    float PixelWidth() const { return m_rect.width * static_cast<float>(m_screenWidth); }
    float PixelHeight() const { return m_rect.height * static_cast<float>(m_screenHeight); }
    float Aspect() const;
    // The narrowest aspect (width / height) whose whole width stays in view: on a narrower screen
    // the view grows taller instead of cutting off the sides. 0 (the default) keeps the height.
    float MinAspect() const { return m_minAspect; }
    void MinAspect(float aspect) { m_minAspect = aspect > 0 ? aspect : 0; }
    // The lens as drawn: OrthographicSize and FieldOfView widened for MinAspect.
    float VisibleOrthographicSize() const { return m_orthographicSize * HeightGrowth(); }
    float VisibleFieldOfView() const;

    // Screen pixels (x, y) and a depth (z) to a world point, and back.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // The ray from the near plane through the screen point (x, y): from the eye for a perspective
    // camera, along the forward axis for an orthographic one.
    Ray ScreenPointToRay(const Vec2& screen) const;

    // World to eye space (keeping the engine's handedness, +Z ahead) and eye space to GL clip space.
    Mat4 WorldToCameraMatrix() const;
    Mat4 ProjectionMatrix() const;

    // What fills the screen behind the world: the clear colour, or, with a backdrop, a gradient
    // from `background` at the top to `backdropLow` at the bottom; `skyLight` tints lit surfaces.
    struct Backdrop {
        Color background{0.1f, 0.1f, 0.12f, 1};
        bool enabled = false;
        Color low{0.05f, 0.05f, 0.06f, 1};
        Color skyLight{0.75f, 0.8f, 0.9f, 1};
    };
    const Backdrop& GetBackdrop() const { return m_backdrop; }
    void SetBackdrop(const Backdrop& b) { m_backdrop = b; }

    void OnEnable() override;
    void OnDisable() override;

private:
    // Half the visible width and height at `depth` ahead of the camera.
    Vec2 HalfExtentAt(float depth) const;
    // How much taller the view is than its lens says, to keep MinAspect's width (1 or more).
    float HeightGrowth() const;

    bool m_orthographic = false;
    float m_fieldOfView = 60;
    float m_orthographicSize = 5;
    float m_minAspect = 0;
    float m_near = 0.3f;
    float m_far = 1000;
    ViewportRect m_rect;
    Backdrop m_backdrop;
    int m_screenWidth = 1080;
    int m_screenHeight = 1920;
    unsigned long long m_enableOrder = 0;
};

} // namespace engine
