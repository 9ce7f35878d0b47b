/*
 * Binds the camera, rail and cart component types to the field names content files use. Camera
 * fields go through its getters and setters, so a value from a file passes the same checks as one
 * set in code. The rail and the cart instead hand over their own Fields functions, which can reach
 * their private members.
 */
#include "engine/camera/CameraComponents.h"

#include "engine/camera/Camera.h"
#include "engine/camera/DollyCart.h"
#include "engine/camera/RailPath.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterCameraComponents(ComponentRegistry& r) {
    r.Register<Camera>([](FieldList<Camera>& f) {
        f.Property<bool>(
            "orthographic", [](const Camera& c) { return c.Orthographic(); },
            [](Camera& c, const bool& v) { c.Orthographic(v); });
        f.Property<float>(
            "fieldOfView", [](const Camera& c) { return c.FieldOfView(); },
            [](Camera& c, const float& v) { c.FieldOfView(v); });
        f.Property<float>(
            "orthographicSize", [](const Camera& c) { return c.OrthographicSize(); },
            [](Camera& c, const float& v) { c.OrthographicSize(v); });
        f.Property<float>(
            "nearClipPlane", [](const Camera& c) { return c.NearClipPlane(); },
            [](Camera& c, const float& v) { c.NearClipPlane(v); });
        f.Property<float>(
            "farClipPlane", [](const Camera& c) { return c.FarClipPlane(); },
            [](Camera& c, const float& v) { c.FarClipPlane(v); });
        f.Property<Color>(
            "backgroundColor", [](const Camera& c) { return c.GetBackdrop().background; },
            [](Camera& c, const Color& v) {
                // The camera exposes its backdrop only as a whole, so copy it, change one member
                // and store it back. Storing a fresh Backdrop would reset the others, for example
                // turning `enabled` off when a file sets just the colour.
                Camera::Backdrop b = c.GetBackdrop();
                b.background = v;
                c.SetBackdrop(b);
            });
        f.Property<bool>(
            "backdrop", [](const Camera& c) { return c.GetBackdrop().enabled; },
            [](Camera& c, const bool& v) {
                Camera::Backdrop b = c.GetBackdrop();
                b.enabled = v;
                c.SetBackdrop(b);
            });
    });
    r.Register<RailPath>(&RailPath::Fields);
    r.Register<DollyCart>(&DollyCart::Fields);
}

} // namespace engine
