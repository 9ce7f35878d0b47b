#pragma once
// A named object of the scene: one transform, an ordered list of children (authoring order, which
// code observes), and components. Children belong to their parent; root objects to the scene.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Scene& GetScene() const { return *m_scene; }
    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    const std::string& Name() const { return m_name; }
    void Name(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void Tag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    // Physics layer, 0-31. Out-of-range values are refused (and logged), never wrapped.
    int Layer() const { return m_layer; }
    void Layer(int layer);

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const;
    // Activation runs the creation and enable steps of everything that becomes active (or the
    // disable steps of everything that stops being active) before it returns.
    void SetActive(bool active);

    GameObject* Parent() const { return m_parent; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return m_children; }
    GameObject* Child(size_t index) const {
        return index < m_children.size() ? m_children[index].get() : nullptr;
    }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsDescendantOf(const GameObject& ancestor) const;

    // A direct child of that name, or a child path ("Pipe/End"); nullptr when there is none.
    GameObject* FindChild(std::string_view nameOrPath) const;
    // The direct child (or child path) first; otherwise each child's subtree in child order,
    // depth first, the first match.
    GameObject* FindDeepChild(std::string_view name) const;
    template <class T>
    T* FindDeepChild(std::string_view name) const {
        GameObject* go = FindDeepChild(name);
        return go ? go->GetComponent<T>() : nullptr;
    }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->DestroyPending())
                return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->DestroyPending())
                out.push_back(t);
    }
    // This object or the nearest ancestor that has a T.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* go = this; go; go = go->m_parent)
            if (T* t = go->GetComponent<T>())
                return t;
        return nullptr;
    }
    // The first T in this subtree, pre-order (this object first).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy())
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (const auto& ch : m_children)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    // Every T in this subtree in hierarchy order (pre-order, this object first).
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy())
            return;
        GetComponents(out);
        for (const auto& ch : m_children)
            ch->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    bool DestroyPending() const { return m_destroyPending; }
    bool DontDestroyOnLoad() const { return m_dontDestroyOnLoad; }
    void DontDestroyOnLoad(bool keep) { m_dontDestroyOnLoad = keep; }

private:
    friend class Scene;
    friend class Component;

    void Attach(std::unique_ptr<Component> c);
    // Components of this subtree in hierarchy order, skipping inactive children (and this object
    // too, unless `includeInactiveRoot`).
    void CollectComponents(std::vector<Component*>& out, bool includeInactiveRoot) const;
    // Every component of this subtree, active or not, in hierarchy order.
    void CollectAll(std::vector<Component*>& out) const;

    Scene* m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_destroyPending = false;
    bool m_dontDestroyOnLoad = false;
    GameObject* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    Transform m_transform;
};

} // namespace engine
