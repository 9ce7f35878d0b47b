/*
 * Registers the track's component types with the engine's registry, each with the fields it
 * exposes under a string name and, for some numbers, the range they may take.
 */
#include "game/track/TrackComponents.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/track/Platform.h"
#include "game/track/PlatformBounce.h"
#include "game/track/PlatformParent.h"
#include "game/track/PlatformSpawnpoint.h"
#include "game/track/PlatformStop.h"

namespace CorvaneSDKSlim {

void RegisterTrackComponents(engine::ComponentRegistry& r) {
    // The other references are gathered from the platform's children when the level is read.
    r.Register<Platform>([](engine::FieldList<Platform>& f) {
        f.Add("m_Id", &Platform::m_Id);
        f.Add("m_Type", &Platform::m_Type);
        f.Add("RayDistance", &Platform::RayDistance);
        f.Add("m_CollidersForVisibility", &Platform::m_CollidersForVisibility);
    });
    r.Register<PlatformBounce>();
    r.Register<PlatformSpawnpoint>([](engine::FieldList<PlatformSpawnpoint>& f) {
        f.Add("DontDestroyLoad", &PlatformSpawnpoint::DontDestroyLoad);
    });
    r.Register<PlatformStop>();
    // The platform lists, layout positions and click count are not registered; only the camera and
    // drag tuning is.
    r.Register<PlatformParent>([](engine::FieldList<PlatformParent>& f) {
        f.Add("m_CameraFOVModifier", &PlatformParent::m_CameraFOVModifier).Range(0.0f, 10.0f);
        f.Add("m_CameraBaseSize", &PlatformParent::m_CameraBaseSize).Range(0.1f, 1000.0f);
        f.Add("m_CameraSizeLimits", &PlatformParent::m_CameraSizeLimits);
        f.Add("m_CameraUntouchedSize", &PlatformParent::m_CameraUntouchedSize).Range(0.1f, 1000.0f);
        // No range on the two corners: their defaults are minus and plus infinity, meaning
        // unbounded, and a finite range would exclude them.
        f.Add("m_DragAreaMin", &PlatformParent::m_DragAreaMin);
        f.Add("m_DragAreaMax", &PlatformParent::m_DragAreaMax);
    });
}

} // namespace CorvaneSDKSlim
