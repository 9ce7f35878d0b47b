/*
 * Assembles a runnable world in a fixed order: physics, tweens and video first, so the scene's
 * creation hooks can already look them up, then the scene, then the options that depend on it.
 */
#include "game/boot/GameWorld.h"

#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "engine/video/VideoPlayer.h"
#include "game/hud/SaveNotice.h"

namespace CorvaneSDKSlim {

std::unique_ptr<engine::World> BuildGameWorld(const StartupContent& content,
                                              const GameWorldOptions& options) {
    auto world = std::make_unique<engine::World>(options.clock, options.seed);
    world->AddSystem<engine::PhysicsWorld>(*world);
    world->AddSystem<engine::TweenSystem>();
    world->AddSystem<engine::VideoDrawing>(options.drawn);
    BuildStartupScene(*world, content);
    // Needs the woken scene, since the notice comes from a content template; without that template
    // the text is dropped.
    if (!options.saveNotice.empty())
        if (SaveNotice* notice = world->GetScene().FindObjectOfType<SaveNotice>())
            notice->ShowDamagedSave(options.saveNotice);
    if (options.fps)
        world->Time().TargetFrameRate(*options.fps);
    if (options.screen) {
        auto& input = world->AddSystem<engine::InputSystem>();
        input.PushScreenSize(options.screen->width, options.screen->height);
        // Takes the input system by reference, so that one is added and given its size first.
        world->AddSystem<engine::UISystem>(*world, input);
    }
    return world;
}

} // namespace CorvaneSDKSlim
