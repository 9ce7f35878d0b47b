/*
 * Implements the object tree: activation, re-parenting, sibling order, lookup by name and
 * gathering of components. Each parent owns its children through unique_ptr and the scene owns the
 * roots, so moving an object means handing that pointer over. Changes of the effective active
 * state are found by comparing ActiveInHierarchy() before and after, and the scene then runs the
 * matching steps on the subtree.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : m_scene(&scene), m_name(std::move(name)), m_transform(*this) {}

GameObject::~GameObject() {
    // Children and components go first, so that their tokens die while the parent still exists.
    m_children.clear();
    // Left to member order, m_transform would be destroyed before the components, as it is
    // declared last.
    m_components.clear();
}

void GameObject::Layer(int layer) {
    if (layer < 0 || layer > 31) {
        log::Error("layer {} of \"{}\" is outside 0-31; kept {}", layer, m_name, m_layer);
        return;
    }
    m_layer = layer;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* go = this; go; go = go->m_parent)
        if (!go->m_activeSelf)
            return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active)
        return;
    const bool was = ActiveInHierarchy();
    m_activeSelf = active;
    const bool now = ActiveInHierarchy();
    // Under an inactive parent the flag changes but the effective state does not, so no steps run.
    if (was == now || m_destroyPending)
        return;
    if (now)
        m_scene->ActivateSubtree(*this);
    else
        m_scene->DeactivateSubtree(*this);
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* go = m_parent; go; go = go->m_parent)
        if (go == &ancestor)
            return true;
    return false;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == m_parent)
        return;
    // A cycle would cut the subtree off from the roots and make the walks up m_parent endless.
    if (parent && (parent == this || parent->IsDescendantOf(*this))) {
        log::Error("cannot parent \"{}\" under its own descendant \"{}\"", m_name, parent->m_name);
        return;
    }
    // The world pose and active state depend on the current ancestors, so they are read before the
    // move.
    const Vec3 position = m_transform.Position();
    const Quat rotation = m_transform.Rotation();
    const Vec3 scale = m_transform.LossyScale();
    const bool was = ActiveInHierarchy();

    // The local pointer owns this object between the two calls; otherwise it would be destroyed
    // while its own method runs.
    std::unique_ptr<GameObject> self = m_scene->Detach(*this);
    m_scene->Adopt(std::move(self), parent);

    if (worldPositionStays) {
        m_transform.Position(position);
        m_transform.Rotation(rotation);
        const Vec3 parentScale = parent ? parent->m_transform.LossyScale() : Vec3(1);
        Vec3 local;
        // World scale 2 under a parent scale of 4 gives local 0.5. On an axis where the parent's
        // scale is 0, the world value is kept to avoid dividing by zero.
        for (int i = 0; i < 3; ++i)
            local[i] = parentScale[i] != 0 ? scale[i] / parentScale[i] : scale[i];
        m_transform.LocalScale(local);
    }
    const bool now = ActiveInHierarchy();
    if (was != now && !m_destroyPending) {
        if (now)
            m_scene->ActivateSubtree(*this);
        else
            m_scene->DeactivateSubtree(*this);
    }
}

int GameObject::SiblingIndex() const {
    const auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
    const int from = SiblingIndex();
    if (from < 0)
        return;
    // The index is the final position, since the insertion follows the removal: moving A to 2 in A
    // B C D gives B C A D. Out-of-range values go to the nearest end.
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto self = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        // The first live child of that name is taken without backtracking: if two children are
        // called "Pipe" and only the second has "End", "Pipe/End" finds nothing.
        for (const auto& c : at->m_children) {
            if (c->m_name == part && !c->m_destroyPending) {
                next = c.get();
                break;
            }
        }
        if (!next)
            return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object and counts as not found.
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

GameObject* GameObject::FindDeepChild(std::string_view name) const {
    // Checking direct children first means that a later direct child wins over a deeper match
    // under an earlier one.
    if (GameObject* direct = FindChild(name))
        return direct;
    for (const auto& c : m_children) {
        if (c->m_destroyPending)
            continue;
        if (GameObject* found = c->FindDeepChild(name))
            return found;
    }
    return nullptr;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    // The owner is set and the component listed before the scene hears of it, so gameObject() and
    // GetComponent() already work in anything that call runs. The reference survives growth of the
    // vector, which moves only the pointers.
    c->m_gameObject = this;
    Component& ref = *c;
    m_components.push_back(std::move(c));
    m_scene->ComponentAdded(ref);
}

void GameObject::CollectComponents(std::vector<Component*>& out, bool includeInactiveRoot) const {
    if (m_destroyPending || (!includeInactiveRoot && !m_activeSelf))
        return;
    for (const auto& c : m_components)
        if (!c->m_destroyPending)
            out.push_back(c.get());
    // The exception for an inactive root is not passed on, so an inactive child is skipped with
    // its whole subtree.
    for (const auto& ch : m_children)
        ch->CollectComponents(out, false);
}

// Unlike CollectComponents(), this includes components and objects whose destruction is pending.
void GameObject::CollectAll(std::vector<Component*>& out) const {
    for (const auto& c : m_components)
        out.push_back(c.get());
    for (const auto& ch : m_children)
        ch->CollectAll(out);
}

} // namespace engine
