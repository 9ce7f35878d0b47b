#pragma once
// The object pool: every short-lived visual object (particles, flying icons, earn messages) is
// taken from here and given back, so nothing of that kind is made and destroyed per use. Each kind
// keeps its idle objects deactivated under its own holder below "Pool Holder"; whatever is handed
// out comes back when the game is reset.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "game/core/Singleton.h"
#include "game/feedback/PoolConfig.h"

namespace engine {
class GameObject;
class Template;
class Transform;
} // namespace engine

namespace CorvaneSDKSlim {

class PoolManager;

class PoolManagerBase : public Singleton<PoolManager> {
public:
    using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

    PoolItemsDefinitionMap PoolItemsDefinition;
    std::map<ePoolType, ObjectList> ActiveObjects;
    std::map<ePoolType, ObjectList> AvailableObjects;
    engine::Ref<engine::GameObject> PoolHolder;
    std::map<ePoolType, engine::Ref<engine::GameObject>> PoolHolderType;

    // Takes an object of the kind, then sets what is given: world position, rotation, local scale,
    // a parent (keeping the world position); finally activates it or not. Null when the kind has
    // no template to make one from.
    engine::GameObject* Dequeue(ePoolType i_Type, std::optional<engine::Vec3> i_Position = std::nullopt,
                                std::optional<engine::Quat> i_Rotation = std::nullopt,
                                std::optional<engine::Vec3> i_Scale = std::nullopt,
                                engine::Transform* i_Parent = nullptr, bool i_Enabled = true);
    // Gives an object back: idle, deactivated, under its kind's holder at the origin. Giving back
    // an object that is already idle changes nothing.
    void Queue(ePoolType i_Type, engine::GameObject* i_Object);
    // Takes an object (an idle one, or a new copy when none is idle) without preparing it.
    engine::GameObject* DequeueObject(ePoolType i_type);

    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnAwakeEvent() override;
    virtual void OnGameReset();

private:
    // Adopts the holders and objects built before (an authored pool) when they match the
    // definitions; otherwise builds the pool anew.
    void InitPool();
    bool CanReuseHolder();
    void RebuildFromHolder();
    void BuildPool();
    engine::GameObject* MakeObject(ePoolType i_Type, const PoolConfig& i_Config,
                                   const engine::Template& i_From, const std::string& i_Name);
    const engine::Template* PickTemplate(const PoolConfig& i_Config);
    void Adopt(ePoolType i_Type, engine::GameObject& i_Object);
    const std::string& IdleName(ePoolType i_Type);

    // "<type> Pool ", made once per kind: renaming a returned object must not allocate each time.
    std::map<ePoolType, std::string> m_IdleNames;
};

} // namespace CorvaneSDKSlim
