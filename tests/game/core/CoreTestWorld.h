#pragma once
// A world for the game core's tests: default configuration registered, the tween system as the
// world's tween system, a fresh in-memory preferences store, and the process-wide state the core
// touches (logger, screen size, the installed store) put back afterwards.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/events/Event.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/config/GameConfig.h"
#include "game/config/GameSettings.h"

namespace bt_test {

struct CoreTestWorld {
    std::shared_ptr<CorvaneSDKSlim::GameConfig> config = std::make_shared<CorvaneSDKSlim::GameConfig>();
    std::shared_ptr<CorvaneSDKSlim::GameSettings> settings = std::make_shared<CorvaneSDKSlim::GameSettings>();
    std::unique_ptr<engine::PrefsStore> prefs = engine::PrefsStore::OpenInMemory();
    std::unique_ptr<engine::World> world;
    engine::TweenSystem* tweens = nullptr;

    CoreTestWorld() {
        engine::Prefs::Use(prefs.get());
        CorvaneSDKSlim::GameConfig::Register(config);
        CorvaneSDKSlim::GameSettings::Register(settings);
        engine::Screen::Size(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        world = std::make_unique<engine::World>();
        tweens = &world->AddSystem<engine::TweenSystem>();
    }
    ~CoreTestWorld() {
        world.reset();
        engine::Prefs::Use(nullptr);
        CorvaneSDKSlim::GameConfig::Unregister();
        CorvaneSDKSlim::GameSettings::Unregister();
        engine::Screen::Size(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        engine::log::SetEnabled(true);
    }
    engine::Scene& Scene() { return world->GetScene(); }
};

// Subscribes a callback to a class-wide event for the lifetime of this object.
template <class... A>
class Subscription {
public:
    Subscription(engine::Event<A...>& event, std::function<void(A...)> fn)
        : m_event(&event), m_handle(event.Add(std::move(fn))) {}
    ~Subscription() { m_event->Remove(m_handle); }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

private:
    engine::Event<A...>* m_event;
    engine::EventHandle m_handle;
};

} // namespace bt_test
