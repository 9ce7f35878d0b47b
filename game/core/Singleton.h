#pragma once
// Single-instance scene components. Every manager of the game derives from Singleton<T> and is
// reached as T::Instance(). A manager puts its start-up work into OnAwakeEvent, which runs only for
// the surviving instance: a second object carrying the same manager destroys itself silently.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/core/TypeName.h"

namespace CorvaneSDKSlim {

class ISingleton {
public:
    virtual ~ISingleton() = default;
    virtual bool IsSingletonLogsEnabled() const = 0;
    virtual void IsSingletonLogsEnabled(bool enabled) = 0;
};

template <class T>
class SingletonBase : public engine::Component {
public:
    void Awake() override {}
};

template <class T>
class Singleton : public SingletonBase<T>, public ISingleton {
public:
    // The registered instance; found among the active objects of the scene, or created on a new
    // object when there is none. Never null.
    static T& Instance() {
        if (T* t = s_Instance.Get())
            return *t;
        engine::Scene& scene = engine::World::Current()->GetScene();
        if (T* found = scene.template FindObjectOfType<T>()) {
            s_Instance = found;
            return *found;
        }
        auto& go = scene.CreateGameObject("[Singleton] " + std::string(FullTypeName<T>()));
        T* created = go.template AddComponent<T>();
        s_Instance = created;
        return *created;
    }
    // True when no live instance is registered. Never searches or creates.
    static bool IsInstanceNull() { return !s_Instance; }

    bool IsSingletonLogsEnabled() const override { return m_IsSingletonLogsEnabled; }
    void IsSingletonLogsEnabled(bool enabled) override { m_IsSingletonLogsEnabled = enabled; }

    // Set in the scene: the instance becomes a root object and survives scene loads.
    bool DontDestroyLoad = false;
    bool m_IsSingletonLogsEnabled = false;
    std::string emptyTitle;
    // Set on a duplicate just before it destroys its object.
    bool m_IsDestroyed = false;

    // The creation step; managers override OnAwakeEvent instead.
    void Awake() final {
        T* self = static_cast<T*>(this);
        if (!s_Instance) {
            s_Instance = self;
        } else if (s_Instance.Get() != self) {
            m_IsDestroyed = true;
            this->gameObject().GetScene().Destroy(this->gameObject());
            return;
        }
        if (DontDestroyLoad) {
            DontDestroyLoad = true;
            this->gameObject().SetParent(nullptr, true);
            this->gameObject().DontDestroyOnLoad(true);
        }
        OnAwakeEvent();
    }

    // The first-frame, disable and destroy steps are what managers override besides OnAwakeEvent;
    // they are empty here.
    void Start() override {}
    void OnDisable() override {}
    void OnDestroy() override {}

protected:
    virtual void OnAwakeEvent() {}

private:
    // Reads as absent once the instance's object is destroyed, so the next Instance() finds or
    // creates a new one.
    static inline engine::Ref<T> s_Instance;
};

// The content field every single-instance manager shares through Singleton<T>, for the
// registrations of the managers' fields.
template <class T, template <class> class Fields>
void SingletonFields(Fields<T>& f) {
    f.Add("DontDestroyLoad", &T::DontDestroyLoad);
}

} // namespace CorvaneSDKSlim
