/*
 * Keeps an idle and an active list for each kind of pooled object, with the idle objects parked
 * under one holder per kind. On waking it either takes over a holder already in the scene or
 * builds a new one from the definitions. Dequeue moves an object from idle to active, making a new
 * one when none is idle, and Queue moves it back; a game reset queues whatever is still active.
 * The lists hold references that turn null when an object is destroyed elsewhere, so they are
 * tested before use.
 */
#include "game/feedback/PoolManagerBase.h"

#include <algorithm>
#include <random>

#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/GameManagerBase.h"
#include "game/feedback/PoolManager.h"
#include "game/feedback/ReturnToPool.h"

namespace CorvaneSDKSlim {
namespace {

// A new kind has to be added here as well; otherwise it gets no idle name and its map entries
// first appear while the game is running.
constexpr ePoolType kAllTypes[] = {ePoolType::CoinUI, ePoolType::CollectableUI,
                                   ePoolType::CollectableEarnMessage, ePoolType::PlatformParticle,
                                   ePoolType::TapParticle};
// Used both to find a holder and to create one, so a holder built here can be found again by name.
constexpr const char* kPoolHolderName = "Pool Holder";

bool Contains(const PoolManagerBase::ObjectList& list, const engine::GameObject* object) {
    return std::any_of(list.begin(), list.end(), [object](const auto& r) { return r.Get() == object; });
}

} // namespace

void PoolManagerBase::OnAwakeEvent() {
    // Every kind's lists, holder slot and idle name exist from the start, so taking and giving back
    // never inserts into a map.
    for (ePoolType type : kAllTypes) {
        // The bare subscripts have an effect: each inserts an empty entry for the kind.
        ActiveObjects[type];
        AvailableObjects[type];
        PoolHolderType[type];
        // Idle names carry no number. An object built as "CoinUI Pool 3" becomes "CoinUI Pool "
        // once it has been returned.
        m_IdleNames[type] = std::string(PoolTypeName(type)) + " Pool ";
    }
    InitPool();
}

void PoolManagerBase::OnEnable() {
    GameManagerV1::GameManagerBase::OnGameReset.Add(this, &PoolManagerBase::OnGameReset);
}

void PoolManagerBase::OnDisable() {
    GameManagerV1::GameManagerBase::OnGameReset.Remove(this, &PoolManagerBase::OnGameReset);
}

void PoolManagerBase::InitPool() {
    if (!PoolHolder)
        PoolHolder = gameObject().FindChild(kPoolHolderName);
    // With no definitions the rebuild has nothing to walk through, so an existing holder is left
    // alone instead of being destroyed by BuildPool.
    if (PoolItemsDefinition.empty() || CanReuseHolder())
        RebuildFromHolder();
    else
        BuildPool();
}

// Compares counts, not names: five definitions accept a holder with five children, while four
// children lead to a new build.
bool PoolManagerBase::CanReuseHolder() {
    const engine::GameObject* holder = PoolHolder.Get();
    return holder && holder->Children().size() == PoolItemsDefinition.size();
}

void PoolManagerBase::RebuildFromHolder() {
    engine::GameObject* holder = PoolHolder.Get();
    if (!holder)
        return;
    size_t index = 0;
    for (const auto& [type, config] : PoolItemsDefinition) {
        // A holder is matched by its kind's name; an authored pool that renamed them still lines up
        // by order.
        engine::GameObject* typeHolder = holder->FindChild(PoolTypeName(type));
        if (!typeHolder)
            typeHolder = holder->Child(index);
        // Advances even after a match by name, so the index keeps step with the definitions, which
        // the map walks in order of kind.
        ++index;
        if (!typeHolder)
            continue;
        PoolHolderType[type] = typeHolder;
        ActiveObjects[type].clear();
        ObjectList& available = AvailableObjects[type];
        available.clear();
        for (const auto& child : typeHolder->Children()) {
            Adopt(type, *child);
            child->SetActive(false);
            available.push_back(child.get());
        }
    }
}

void PoolManagerBase::BuildPool() {
    engine::Scene& scene = gameObject().GetScene();
    // A holder that does not match the definitions is stale: its objects would never be handed out.
    if (engine::GameObject* stale = PoolHolder.Get())
        scene.Destroy(*stale);
    engine::GameObject& holder = scene.CreateGameObject(kPoolHolderName, &gameObject());
    PoolHolder = &holder;
    // Clears the links into the old holder. Kinds with a definition get a new one below; the
    // others stay null until MakeObject needs one.
    for (auto& [type, typeHolder] : PoolHolderType)
        typeHolder.Reset();
    for (const auto& [type, config] : PoolItemsDefinition) {
        const std::string typeName(PoolTypeName(type));
        engine::GameObject& typeHolder = scene.CreateGameObject(typeName, &holder);
        PoolHolderType[type] = &typeHolder;
        ObjectList& available = AvailableObjects[type];
        ActiveObjects[type].clear();
        available.clear();
        std::vector<const engine::Template*> sources;
        if (config.UseList) {
            for (const AssetRef& entry : config.PrefabList)
                if (!entry.Empty())
                    sources.push_back(FindPoolTemplate(entry));
        } else {
            sources.push_back(FindPoolTemplate(config.Prefab));
        }
        // Declared outside the template loop, so numbering runs on across a list: two templates
        // with an InitialQuantity of 3 give the numbers 0 to 5.
        int index = 0;
        for (const engine::Template* source : sources) {
            if (!source) {
                engine::log::Error("PoolManager: a template of {} is not loaded; it is left out", typeName);
                continue;
            }
            for (int i = 0; i < config.InitialQuantity; ++i) {
                engine::GameObject* object =
                    MakeObject(type, config, *source, typeName + " Pool " + std::to_string(index++));
                object->SetActive(false);
                available.push_back(object);
            }
        }
        // Leaves room for growth in both lists: ten idle objects reserve at least twenty places,
        // so play within that number causes no reallocation.
        available.reserve(available.size() * 2);
        ActiveObjects[type].reserve(available.capacity());
    }
}

// Creates a missing kind holder, and the main holder above it if that is missing too, so a kind
// that RebuildFromHolder could not match can still grow later.
engine::GameObject* PoolManagerBase::MakeObject(ePoolType i_Type, const PoolConfig&,
                                                const engine::Template& i_From, const std::string& i_Name) {
    engine::GameObject* typeHolder = PoolHolderType[i_Type].Get();
    if (!typeHolder) {
        engine::GameObject* holder = PoolHolder.Get();
        if (!holder) {
            holder = &gameObject().GetScene().CreateGameObject(kPoolHolderName, &gameObject());
            PoolHolder = holder;
        }
        typeHolder = &gameObject().GetScene().CreateGameObject(std::string(PoolTypeName(i_Type)), holder);
        PoolHolderType[i_Type] = typeHolder;
    }
    engine::GameObject& object = i_From.Instantiate(gameObject().GetScene(), typeHolder);
    object.Name(i_Name);
    Adopt(i_Type, object);
    return &object;
}

const engine::Template* PoolManagerBase::PickTemplate(const PoolConfig& i_Config) {
    if (!i_Config.UseList)
        return FindPoolTemplate(i_Config.Prefab);
    // Must come before the distribution: size() - 1 on an empty list would wrap to a huge upper
    // bound.
    if (i_Config.PrefabList.empty())
        return nullptr;
    std::uniform_int_distribution<size_t> pick(0, i_Config.PrefabList.size() - 1);
    return FindPoolTemplate(i_Config.PrefabList[pick(GetWorld().Random())]);
}

// Needed on each path that brings an object in, namely the first build, later growth and a rebuilt
// holder, so that its returner knows which kind's lists it belongs to. Objects without a
// ReturnToPool are left unchanged.
void PoolManagerBase::Adopt(ePoolType i_Type, engine::GameObject& i_Object) {
    if (ReturnToPool* returner = i_Object.GetComponent<ReturnToPool>())
        returner->SetPool(i_Type);
}

const std::string& PoolManagerBase::IdleName(ePoolType i_Type) {
    return m_IdleNames[i_Type];
}

engine::GameObject* PoolManagerBase::DequeueObject(ePoolType i_type) {
    ObjectList& available = AvailableObjects[i_type];
    // Destroyed objects go first, so the size and the random index below count live ones alone.
    std::erase_if(available, [](const auto& r) { return !r; });
    const auto config = PoolItemsDefinition.find(i_type);
    const bool useList = config != PoolItemsDefinition.end() && config->second.UseList;
    engine::GameObject* object = nullptr;
    if (!available.empty()) {
        size_t index = available.size() - 1;
        // The idle list mixes copies of several templates, so the pick is random. With three idle
        // copies of each of two templates, each of the six has a chance of one in six. Without a
        // list the last entry is taken, which makes the erase cheap.
        if (useList)
            index = std::uniform_int_distribution<size_t>(0, available.size() - 1)(GetWorld().Random());
        object = available[index].Get();
        available.erase(available.begin() + static_cast<std::ptrdiff_t>(index));
    } else {
        if (config == PoolItemsDefinition.end())
            return nullptr;
        const engine::Template* source = PickTemplate(config->second);
        if (!source)
            return nullptr;
        // Growth has no upper limit: InitialQuantity sets just the number built in advance.
        object = MakeObject(i_type, config->second, *source, IdleName(i_type));
    }
    ActiveObjects[i_type].push_back(object);
    return object;
}

// Returns null when the kind has no definition and nothing idle, or when no template is found. An
// omitted scale keeps the one the object last had, since Queue resets position and rotation but
// not scale.
engine::GameObject* PoolManagerBase::Dequeue(ePoolType i_Type, std::optional<engine::Vec3> i_Position,
                                             std::optional<engine::Quat> i_Rotation,
                                             std::optional<engine::Vec3> i_Scale, engine::Transform* i_Parent,
                                             bool i_Enabled) {
    engine::GameObject* object = DequeueObject(i_Type);
    if (!object)
        return nullptr;
    engine::Transform& t = object->transform();
    if (i_Position)
        t.Position(*i_Position);
    if (i_Rotation)
        t.Rotation(*i_Rotation);
    if (i_Scale)
        t.LocalScale(*i_Scale);
    if (i_Parent)
        object->SetParent(&i_Parent->gameObject(), true);
    // Comes last, so whatever runs on activation sees the final place and parent. An object taken
    // with i_Enabled false still counts as active in the lists.
    object->SetActive(i_Enabled);
    return object;
}

void PoolManagerBase::Queue(ePoolType i_Type, engine::GameObject* i_Object) {
    if (!i_Object)
        return;
    ObjectList& active = ActiveObjects[i_Type];
    if (auto it = std::find_if(active.begin(), active.end(),
                               [i_Object](const auto& r) { return r.Get() == i_Object; });
        it != active.end())
        active.erase(it);
    ObjectList& available = AvailableObjects[i_Type];
    // A second return stops here; a duplicate entry would let one object be handed out to two
    // users.
    if (Contains(available, i_Object))
        return;
    // Listed before it is deactivated, so a Queue call made in response to the deactivation ends
    // at the check above.
    available.push_back(i_Object);
    i_Object->SetActive(false);
    // A tween still running on a returned object would move it while it waits for its next use.
    if (engine::TweenSystem* tweens = GetWorld().GetSystem<engine::TweenSystem>())
        tweens->KillTarget(i_Object->transform());
    if (engine::GameObject* holder = PoolHolderType[i_Type].Get())
        i_Object->SetParent(holder, true);
    // Follows the change of parent, so the world position and rotation hold under the holder.
    i_Object->transform().Position(engine::Vec3(0));
    i_Object->transform().Rotation(engine::Quat(1, 0, 0, 0));
    if (const std::string& name = IdleName(i_Type); i_Object->Name() != name)
        i_Object->Name(name);
}

void PoolManagerBase::OnGameReset() {
    for (auto& [type, active] : ActiveObjects) {
        // Runs backwards because Queue erases from this same list; going forwards would skip the
        // entry that moves into the freed place.
        for (size_t i = active.size(); i-- > 0;) {
            // Returning one object may lead to others being returned too. If five are active and
            // the first step removes four, indexes 3, 2 and 1 are skipped and index 0 is still
            // handled.
            if (i >= active.size())
                continue;
            if (engine::GameObject* object = active[i].Get())
                Queue(type, object);
            else
                active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

} // namespace CorvaneSDKSlim
