#pragma once
// A world for the button tests: the game's default configuration, an in-memory preferences store,
// input, UI and tween systems on a 400 x 300 screen with one canvas, and helpers that press buttons
// with the mouse through the engine's UI routing.
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/device/Haptics.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/boot/Managers.h"
#include "game/config/GameConfig.h"
#include "game/storage/StorageManager.h"

namespace bt_test {

struct ButtonTestWorld {
    static constexpr int kWidth = 400, kHeight = 300;
    std::shared_ptr<CorvaneSDKSlim::GameConfig> config = std::make_shared<CorvaneSDKSlim::GameConfig>();
    std::unique_ptr<engine::PrefsStore> prefs = engine::PrefsStore::OpenInMemory();
    std::unique_ptr<engine::World> world;
    engine::InputSystem* input = nullptr;
    engine::UISystem* ui = nullptr;
    engine::TweenSystem* tweens = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::HapticsRecorder haptics;

    ButtonTestWorld() {
        engine::Haptics::Use(&haptics);
        engine::Prefs::Use(prefs.get());
        CorvaneSDKSlim::GameConfig::Register(config);
        world = std::make_unique<engine::World>();
        input = &world->AddSystem<engine::InputSystem>();
        ui = &world->AddSystem<engine::UISystem>(*world, *input);
        tweens = &world->AddSystem<engine::TweenSystem>();
        input->PushScreenSize(kWidth, kHeight);
        canvas = &Scene().CreateGameObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        world->Frame();
    }
    ~ButtonTestWorld() {
        world.reset();
        engine::Haptics::Use(nullptr);
        engine::Prefs::Use(nullptr);
        CorvaneSDKSlim::GameConfig::Unregister();
        engine::log::SetEnabled(true);
    }
    engine::Scene& Scene() { return world->GetScene(); }
    // The registry with its storage and haptic manager, as the start-up scene has them.
    CorvaneSDKSlim::Managers& AddManagers() {
        auto& go = Scene().CreateGameObject("Managers");
        auto* managers = go.AddComponent<CorvaneSDKSlim::Managers>();
        managers->Storage = go.AddComponent<CorvaneSDKSlim::StorageManager>();
        managers->HapticManager = go.AddComponent<CorvaneSDKSlim::HapticManager>();
        return *managers;
    }
    CorvaneSDKSlim::MenuVariablesEditor& Menus() { return config->Menus; }

    // A 100 x 60 box with an image, centred at `center` (screen pixels), under `parent` (the canvas
    // when none), carrying a T. An inactive one wakes when activated, as a content file's objects do
    // once their fields are set.
    template <class T>
    T& MakeButton(const std::string& name, engine::Vec2 center = {200, 150},
                  engine::GameObject* parent = nullptr, bool active = true) {
        auto& go = Scene().CreateGameObject(name, parent ? parent : canvas);
        go.SetActive(active);
        go.AddComponent<engine::RectTransform>()->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, center, {100, 60});
        go.AddComponent<engine::Image>();
        return *go.template AddComponent<T>();
    }

    void Frames(int n) { world->Frames(n); }
    // Frames until `seconds` of virtual time have passed (60 frames a second).
    void Seconds(float seconds) { world->Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    void Press(engine::Vec2 p = {200, 150}) {
        input->PushPointerButton(true, p);
        world->Frame();
    }
    void Release(engine::Vec2 p = {200, 150}) {
        input->PushPointerButton(false, p);
        world->Frame();
    }
    void Tap(engine::Vec2 p = {200, 150}) {
        Press(p);
        Release(p);
    }
};

} // namespace bt_test
