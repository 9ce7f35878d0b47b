#pragma once
// Owns the scene's root objects and runs the component lifecycle: activation steps, the update
// lists, first-frame steps and deferred destruction.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class World;

class Scene {
public:
    explicit Scene(World& world);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    World& GetWorld() const { return *m_world; }

    // A new active object, a root unless a parent is given.
    GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
    // Marks the object (and its subtree) for destruction at the end of the frame; until then it
    // stays readable, but it takes no further lifecycle steps.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Runs the deferred destruction now (the frame loop calls this at the end of each frame).
    void FlushDestroyed();

    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return m_roots; }
    // A root object by name, or a path from a root ("Level 1/Track/Pipe"); active objects only.
    GameObject* Find(std::string_view path) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& r : m_roots)
            if (T* t = r->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& r : m_roots)
            r->GetComponentsInChildren(out, includeInactive);
    }

    // Objects made between BeginBatch and EndBatch wake together at EndBatch: every creation and
    // enable step in ascending execution order, then in hierarchy order. Loading a file uses it.
    void BeginBatch();
    void EndBatch();
    bool Batching() const { return m_batchDepth > 0; }

    // Frame phases, called by the world's frame loop.
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // OnApplicationPause of every enabled, awake component.
    void RunApplicationPause(bool paused);

    size_t LiveComponentCount() const;
    // True while the scene itself is being destroyed (its objects' disable and destroy steps run).
    bool TearingDown() const { return m_tearingDown; }

private:
    friend class GameObject;
    friend class Component;

    // Lifecycle plumbing used by GameObject and Component.
    void ActivateSubtree(GameObject& root);
    void DeactivateSubtree(GameObject& root);
    void WakeComponents(std::vector<Component*>& list);
    void GoLive(Component& c);
    void GoDead(Component& c);
    void ComponentAdded(Component& c);
    void Adopt(std::unique_ptr<GameObject> object, GameObject* parent, int index = -1);
    std::unique_ptr<GameObject> Detach(GameObject& object);
    void MarkDestroyed(GameObject& object);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& c);
    void SyncLive();
    std::vector<Component*>& Scratch();
    void ReleaseScratch();

    World* m_world;
    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::vector<Component*> m_live;     // update order: execution order, then enable order
    std::vector<Component*> m_liveAdds; // enabled since the last merge
    bool m_liveHoles = false;
    unsigned long long m_enableSequence = 0;
    std::vector<Component*> m_pendingStart;
    std::vector<Component*> m_startBatch;
    std::vector<Ref<GameObject>> m_destroyQueue;
    std::vector<Ref<Component>> m_destroyComponents;
    // One list per nesting level of activation (activation hooks may activate more); boxed so a
    // deeper level never moves the lists of the levels above it.
    std::vector<std::unique_ptr<std::vector<Component*>>> m_scratch;
    size_t m_scratchDepth = 0;
    std::vector<Ref<GameObject>> m_batchObjects;
    std::vector<Component*> m_liveMerge;
    int m_batchDepth = 0;
    bool m_tearingDown = false;
};

} // namespace engine
