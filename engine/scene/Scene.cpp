/*
 * Wakes, updates and tears down components, and keeps the tree of objects that owns them. An
 * activated or added component goes through WakeComponents to GoLive, which puts it in two waiting
 * lists: SyncLive merges one into the update list before a phase runs, and RunPendingStarts works
 * through the other. The three update phases skip a component until it has started. Destroy only
 * marks and queues; FlushDestroyed later runs the hooks and frees the memory. Hooks can re-enter
 * these steps, so flags are set before a hook is called and queues are swapped out before they are
 * walked.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

bool ByOrder(const Component* a, const Component* b) {
    return a->ExecutionOrder() < b->ExecutionOrder();
}

// std::stable_sort takes a buffer from the heap even for a list already in order; an object
// handed out by a pool (a few components, usually of one order) must wake without allocating.
void SortByOrder(std::vector<Component*>& list) {
    if (!std::is_sorted(list.begin(), list.end(), ByOrder))
        std::stable_sort(list.begin(), list.end(), ByOrder);
}

} // namespace

Scene::Scene(World& world) : m_world(&world) {}

Scene::~Scene() {
    // Tear down through the normal disable and destroy steps, so components unsubscribe from
    // class-wide events. Hooks may create objects (a singleton looked up during shutdown); those
    // are torn down in the next round.
    m_tearingDown = true;
    for (int round = 0; round < 8 && !m_roots.empty(); ++round) {
        // DestroyNow takes entries out of m_roots, so the round walks a copy; a Ref gives null for
        // a root that an earlier hook already destroyed.
        std::vector<Ref<GameObject>> roots;
        for (const auto& r : m_roots)
            roots.emplace_back(r.get());
        for (auto& r : roots)
            if (GameObject* go = r.Get())
                DestroyNow(*go);
    }
    // Roots still left after eight rounds are freed here without the disable and destroy steps, so
    // hooks that keep creating objects can't loop forever.
    m_roots.clear();
}

GameObject& Scene::CreateGameObject(std::string name, GameObject* parent) {
    auto go = std::make_unique<GameObject>(*this, std::move(name));
    // The object itself lives on the heap, so this reference stays valid when the owning pointer
    // moves into a list.
    GameObject& ref = *go;
    Adopt(std::move(go), parent);
    if (m_batchDepth > 0)
        m_batchObjects.emplace_back(&ref);
    return ref;
}

void Scene::Adopt(std::unique_ptr<GameObject> object, GameObject* parent, int index) {
    object->m_parent = parent;
    object->transform().MarkChanged(); // a new chain above it
    auto& list = parent ? parent->m_children : m_roots;
    // A negative or too large index appends; an index equal to the size also lands at the end.
    if (index < 0 || index > static_cast<int>(list.size()))
        list.push_back(std::move(object));
    else
        list.insert(list.begin() + index, std::move(object));
}

// Hands ownership to the caller, so dropping the result frees the object with its subtree. Gives
// null if the object is not in its parent's list.
std::unique_ptr<GameObject> Scene::Detach(GameObject& object) {
    auto& list = object.m_parent ? object.m_parent->m_children : m_roots;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &object) {
            std::unique_ptr<GameObject> out = std::move(*it);
            list.erase(it);
            out->m_parent = nullptr;
            return out;
        }
    }
    return nullptr;
}

GameObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    // For "Level 1/Track/Pipe" the slash is at 7, so the root name is "Level 1" and "Track/Pipe"
    // goes to FindChild. Without a slash the whole path is the root name.
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& r : m_roots) {
        if (r->Name() != rootName || !r->ActiveInHierarchy() || r->DestroyPending())
            continue;
        if (slash == std::string_view::npos)
            return r.get();
        GameObject* found = r->FindChild(path.substr(slash + 1));
        // A miss or an inactive match moves on to the next root, since several roots may share a
        // name.
        if (found && found->ActiveInHierarchy())
            return found;
    }
    return nullptr;
}

// Lends a cleared list that keeps its capacity between uses. Each call needs one ReleaseScratch,
// in reverse order of borrowing, because the depth alone tells which list is free.
std::vector<Component*>& Scene::Scratch() {
    if (m_scratchDepth == m_scratch.size())
        m_scratch.push_back(std::make_unique<std::vector<Component*>>());
    auto& v = *m_scratch[m_scratchDepth++];
    v.clear();
    return v;
}

void Scene::ReleaseScratch() {
    --m_scratchDepth;
}

void Scene::ActivateSubtree(GameObject& root) {
    if (m_tearingDown)
        return;
    // Inside a batch only the object is noted; EndBatch gathers its components and wakes them with
    // the rest.
    if (m_batchDepth > 0) {
        m_batchObjects.emplace_back(&root);
        return;
    }
    auto& list = Scratch();
    root.CollectComponents(list, false);
    WakeComponents(list);
    ReleaseScratch();
}

void Scene::WakeComponents(std::vector<Component*>& list) {
    SortByOrder(list);
    for (Component* c : list) {
        // Tested again after Awake, which may itself deactivate the object or destroy the
        // component.
        auto eligible = [c] {
            return !c->m_destroyPending && !c->m_gameObject->m_destroyPending &&
                   c->m_gameObject->ActiveInHierarchy();
        };
        if (!eligible())
            continue;
        if (!c->m_awoken) {
            // Set before the call, so an activation nested inside Awake can't run Awake a second
            // time.
            c->m_awoken = true;
            c->Awake();
        }
        // A disabled component still gets Awake but goes no further. The m_live test covers an
        // Awake that already brought the component live through a nested activation.
        if (c->m_enabled && !c->m_live && eligible())
            GoLive(*c);
    }
}

void Scene::DeactivateSubtree(GameObject& root) {
    auto& list = Scratch();
    root.CollectComponents(list, true);
    SortByOrder(list);
    for (Component* c : list)
        if (c->m_live)
            GoDead(*c);
    ReleaseScratch();
}

void Scene::GoLive(Component& c) {
    c.m_live = true;
    c.m_enableSequence = ++m_enableSequence;
    // m_liveIndex is -2 while waiting in m_liveAdds, -1 when in neither list, and otherwise the
    // position in m_live.
    c.m_liveIndex = -2;
    m_liveAdds.push_back(&c);
    // Start runs once in a component's life, so enabling it again later doesn't queue it again.
    if (!c.m_started && !c.m_startQueued) {
        c.m_startQueued = true;
        m_pendingStart.push_back(&c);
    }
    c.OnEnable();
}

void Scene::GoDead(Component& c) {
    c.m_live = false;
    if (c.m_liveIndex >= 0) {
        // Leaves a hole instead of erasing, because an update loop may be walking m_live by index
        // right now; SyncLive closes the holes later.
        m_live[static_cast<size_t>(c.m_liveIndex)] = nullptr;
        m_liveHoles = true;
    } else if (c.m_liveIndex == -2) {
        std::erase(m_liveAdds, &c);
    }
    c.m_liveIndex = -1;
    if (c.m_startQueued) {
        c.m_startQueued = false;
        std::erase(m_pendingStart, &c);
    }
    // Routines end with the disable, but delayed calls stay; those are cancelled only on
    // destruction.
    m_world->Routines().StopAll(c);
    c.OnDisable();
}

void Scene::ComponentAdded(Component& c) {
    if (m_tearingDown)
        return;
    if (m_batchDepth > 0) {
        // Notes the whole object, so one with three added components is listed three times;
        // EndBatch drops the repeats.
        m_batchObjects.emplace_back(c.m_gameObject);
        return;
    }
    if (!c.m_gameObject->ActiveInHierarchy())
        return;
    auto& list = Scratch();
    list.push_back(&c);
    WakeComponents(list);
    ReleaseScratch();
}

void Scene::BeginBatch() {
    ++m_batchDepth;
}

void Scene::EndBatch() {
    // Only the outermost EndBatch wakes anything. The depth is already zero by then, so objects
    // that the hooks create wake at once.
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return;
    std::vector<Ref<GameObject>> objects;
    objects.swap(m_batchObjects);
    auto& list = Scratch();
    for (auto& ref : objects) {
        GameObject* go = ref.Get();
        if (!go || !go->ActiveInHierarchy())
            continue;
        // Objects are recorded parent first, so gathering each one's own components keeps
        // hierarchy order; an object recorded for a subtree activation brings its subtree.
        go->CollectComponents(list, false);
    }
    // An object can be listed both on its own and inside a recorded subtree. Keep each first
    // listing; sorting by address finds them without a quadratic search (a loaded level lists
    // each component several times over).
    std::vector<std::pair<std::uintptr_t, size_t>> byAddress(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        byAddress[i] = {reinterpret_cast<std::uintptr_t>(list[i]), i};
    // Equal addresses end up side by side with the lowest position first. For the list A, B, A the
    // marks become 1, 1, 0, and A, B remain in their first order.
    std::sort(byAddress.begin(), byAddress.end());
    std::vector<char> first(list.size(), 0);
    for (size_t i = 0; i < byAddress.size(); ++i)
        if (i == 0 || byAddress[i].first != byAddress[i - 1].first)
            first[byAddress[i].second] = 1;
    std::vector<Component*> unique;
    unique.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        if (first[i])
            unique.push_back(list[i]);
    list.swap(unique);
    WakeComponents(list);
    ReleaseScratch();
}

void Scene::SyncLive() {
    if (m_liveHoles) {
        // Holes must go before the merge below, whose comparison dereferences each entry.
        std::erase(m_live, nullptr);
        m_liveHoles = false;
        for (size_t i = 0; i < m_live.size(); ++i)
            m_live[i]->m_liveIndex = static_cast<long long>(i);
    }
    if (m_liveAdds.empty())
        return;
    // The enable sequence breaks ties. With (order 0, sequence 5) and (10, 2) in the list, a new
    // (0, 9) goes between them.
    auto key = [](const Component* c) { return std::pair(c->ExecutionOrder(), c->m_enableSequence); };
    auto less = [&](const Component* a, const Component* b) { return key(a) < key(b); };
    std::sort(m_liveAdds.begin(), m_liveAdds.end(), less);
    m_liveMerge.clear();
    m_liveMerge.reserve(m_live.size() + m_liveAdds.size());
    std::merge(m_live.begin(), m_live.end(), m_liveAdds.begin(), m_liveAdds.end(),
               std::back_inserter(m_liveMerge), less);
    m_live.swap(m_liveMerge);
    m_liveAdds.clear();
    for (size_t i = 0; i < m_live.size(); ++i)
        m_live[i]->m_liveIndex = static_cast<long long>(i);
}

void Scene::RunPendingStarts() {
    // A Start may enable further components; they land in m_pendingStart and are started by
    // another pass of this same call.
    while (!m_pendingStart.empty()) {
        m_startBatch.swap(m_pendingStart);
        std::stable_sort(m_startBatch.begin(), m_startBatch.end(), ByOrder);
        // The batch has left m_pendingStart, so the flag must drop too; a component disabled and
        // enabled again meanwhile can then queue anew.
        for (Component* c : m_startBatch)
            c->m_startQueued = false;
        for (size_t i = 0; i < m_startBatch.size(); ++i) {
            Component* c = m_startBatch[i];
            // Skips a component that an earlier Start in this batch disabled or destroyed, and one
            // that has already started.
            if (c->m_live && !c->m_started && !c->m_destroyPending) {
                c->m_started = true;
                c->Start();
            }
        }
        m_startBatch.clear();
    }
}

void Scene::RunFixedUpdate() {
    SyncLive();
    for (size_t i = 0; i < m_live.size(); ++i)
        if (Component* c = m_live[i]; c && c->m_started && !c->m_destroyPending)
            c->FixedUpdate();
}

void Scene::RunUpdate() {
    SyncLive();
    // Components enabled during this loop wait in m_liveAdds, so the list doesn't grow under it;
    // ones disabled meanwhile show up as null.
    for (size_t i = 0; i < m_live.size(); ++i)
        if (Component* c = m_live[i]; c && c->m_started && !c->m_destroyPending)
            c->Update();
}

void Scene::RunLateUpdate() {
    SyncLive();
    for (size_t i = 0; i < m_live.size(); ++i)
        if (Component* c = m_live[i]; c && c->m_started && !c->m_destroyPending)
            c->LateUpdate();
}

void Scene::RunApplicationPause(bool paused) {
    SyncLive();
    // Needs only Awake, not Start, so a component enabled this frame hears the change too.
    for (size_t i = 0; i < m_live.size(); ++i)
        if (Component* c = m_live[i]; c && c->m_awoken && !c->m_destroyPending)
            c->OnApplicationPause(paused);
}

size_t Scene::LiveComponentCount() const {
    return static_cast<size_t>(
               std::count_if(m_live.begin(), m_live.end(), [](auto* c) { return c != nullptr; })) +
           m_liveAdds.size();
}

void Scene::MarkDestroyed(GameObject& object) {
    object.m_destroyPending = true;
    for (auto& c : object.m_components)
        c->m_destroyPending = true;
    for (auto& ch : object.m_children)
        MarkDestroyed(*ch);
}

void Scene::Destroy(GameObject& object) {
    // Destroying a parent marks its whole subtree, so a later Destroy of a child returns here and
    // only the parent is queued.
    if (object.m_destroyPending)
        return;
    MarkDestroyed(object);
    m_destroyQueue.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.m_destroyPending)
        return;
    component.m_destroyPending = true;
    m_destroyComponents.emplace_back(&component);
}

void Scene::FlushDestroyed() {
    // Destroy hooks may destroy more; keep going until both queues are empty.
    while (!m_destroyComponents.empty() || !m_destroyQueue.empty()) {
        std::vector<Ref<Component>> components;
        // Swapped out first, so hooks that destroy more fill a fresh queue for the next round.
        components.swap(m_destroyComponents);
        for (auto& ref : components)
            if (Component* c = ref.Get())
                DestroyComponentNow(*c);
        std::vector<Ref<GameObject>> objects;
        objects.swap(m_destroyQueue);
        for (auto& ref : objects)
            if (GameObject* go = ref.Get())
                DestroyNow(*go);
    }
}

void Scene::DestroyComponentNow(Component& c) {
    if (c.m_live)
        GoDead(c);
    // Repeated outside GoDead because a component that wasn't live skips it, and OnDisable may
    // have started new routines.
    m_world->Routines().StopAll(c);
    m_world->Routines().CancelAllInvokes(c);
    if (c.m_awoken)
        c.OnDestroy();
    auto& list = c.m_gameObject->m_components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &c) {
            // Frees the component; c must not be touched after this.
            list.erase(it);
            break;
        }
    }
}

void Scene::DestroyNow(GameObject& object) {
    // The scene's destructor comes here without Destroy, so the marks are set now.
    MarkDestroyed(object);
    std::vector<Ref<Component>> components;
    {
        auto& list = Scratch();
        object.CollectAll(list);
        for (Component* c : list)
            components.emplace_back(c);
        ReleaseScratch();
    }
    // The whole subtree is disabled before the first OnDestroy runs, so no destroy hook meets a
    // component that is still live. Refs are used because a hook may remove components listed
    // here.
    for (auto& ref : components)
        if (Component* c = ref.Get(); c && c->m_live)
            GoDead(*c);
    for (auto& ref : components) {
        if (Component* c = ref.Get()) {
            m_world->Routines().StopAll(*c);
            m_world->Routines().CancelAllInvokes(*c);
            if (c->m_awoken) {
                c->m_awoken = false;
                c->OnDestroy();
            }
        }
    }
    Detach(object); // the returned owner goes out of scope here and frees the subtree
}

} // namespace engine
