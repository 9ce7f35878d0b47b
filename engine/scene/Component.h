#pragma once
// A behaviour attached to a scene object. The scene calls the hooks below in this order:
//   Awake      once, when the object is first active in the hierarchy (even if the component is
//              disabled);
//   OnEnable   each time the component becomes enabled on an active object;
//   Start      once, before its first FixedUpdate/Update/LateUpdate;
//   FixedUpdate every physics step, Update every frame, LateUpdate after all updates;
//   OnDisable  each time it stops being enabled-and-active (its routines stop then);
//   OnDestroy  once, when it or its object is destroyed (only if it had woken).
// Components that wake together (one activation, one loaded file) run each step in ascending
// ExecutionOrder(), then in hierarchy order.
// Components built from a content file also get OnLoaded, before any of the above: once the whole
// file (or template copy) is built and its references are set. It is where a component gathers
// its child references with FindDeepChild and reports missing ones as content faults.
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

// Gives a component class its type name, used for lookups by class name and in content files.
// clang-format off
#define BT_COMPONENT(Class)                                                \
public:                                                                    \
    static constexpr std::string_view kTypeName = #Class;                 \
    std::string_view TypeName() const override { return kTypeName; }     \
                                                                           \
private:
// clang-format on

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
class LoadContext;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    virtual std::string_view TypeName() const = 0;
    virtual int ExecutionOrder() const { return 0; }

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    World& GetWorld() const;

    bool Enabled() const { return m_enabled; }
    void Enabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy, with its enable step run.
    bool IsActiveAndEnabled() const { return m_live; }
    bool DestroyPending() const { return m_destroyPending; }
    bool HasStarted() const { return m_started; }

    // Timed routines owned by this component. They stop when it is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls `fn` once after `delay` seconds (scaled time unless `realtime`). Cancelled by name or
    // when the component is destroyed; disabling it does not cancel.
    void Invoke(std::string name, float delay, std::function<void()> fn, bool realtime = false);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Lifecycle hooks; see the order above.
    virtual void OnLoaded(LoadContext& /*context*/) {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Contacts of colliders on this object, or of any collider belonging to this object's body.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_live = false;
    bool m_started = false;
    bool m_destroyPending = false;
    bool m_startQueued = false;
    long long m_liveIndex = -1; // slot in the scene's update list; -1 none, -2 waiting to be merged
    unsigned long long m_enableSequence = 0;
};

} // namespace engine
