#include "game/core/CoreComponents.h"

#include "engine/reflect/FieldList.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/Singleton.h"

namespace CorvaneSDKSlim {

void RegisterCoreComponents(engine::ComponentRegistry& registry) {
    // The level's platform set, spawner, collector and zoom-out system join its fields when their
    // classes exist.
    registry.Register<Level>([](engine::FieldList<Level>& f) {
        f.Add("TopFrame", &Level::TopFrame);
        f.Add("CameraTarget", &Level::CameraTarget);
    });
    // The level map is rebuilt from the manager's children when the file is read.
    registry.Register<LevelManager>([](engine::FieldList<LevelManager>& f) {
        SingletonFields(f);
        f.Add("confetti", &LevelManager::confetti);
    });
}

} // namespace CorvaneSDKSlim
