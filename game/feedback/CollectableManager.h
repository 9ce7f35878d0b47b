#pragma once
// The one entry point for collectable feedback: finds the HUD counter of each kind and shows earn
// messages, taken from the pool, on its own world-space canvas.
#include <map>
#include <random>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "game/config/CollectableAnimationData.h"
#include "game/core/Singleton.h"

namespace engine {
class Canvas;
class GameObject;
} // namespace engine

namespace CorvaneSDKSlim::Collectable {

class CollectableUpdater;
class UniversalCollectableSender;

using TypeCollectableUpdaterDictionary = std::map<eCollectableType, engine::Ref<CollectableUpdater>>;

class CollectableManager : public Singleton<CollectableManager> {
    BT_COMPONENT(CollectableManager)
public:
    engine::Ref<engine::Canvas> m_HUDCanvas;
    engine::Ref<engine::Canvas> m_WorldCanvas;
    TypeCollectableUpdaterDictionary m_DefaultCollectableTargetDictionary;
    engine::Ref<UniversalCollectableSender> m_CollectableSender;
    bool m_IsOverrideCollectableParent = false;
    engine::Ref<engine::GameObject> m_DefaultCollectableParent;

    engine::Canvas* HUDCanvas() const { return m_HUDCanvas.Get(); }
    void HUDCanvas(engine::Canvas* i_Canvas);

    // The counter of that kind (the first one found), or null.
    CollectableUpdater* DefaultCollectableTarget(eCollectableType i_Type);
    // Flies `i_SendAmount` from a world position (through the main camera) or a screen position to
    // the counter of that kind.
    void SendCollectables(eCollectableType i_Type, int i_SendAmount, eCollectableSendAnimType i_AnimType,
                          const engine::Vec3& i_Position, bool i_IsScreenSpace);
    void sendCollectables(eCollectableType i_Type, int i_SendAmount, eCollectableSendAnimType i_SendType,
                          engine::Vec2 i_ScreenPosition);
    // An earn message from the pool, under the world canvas at `i_Position`; null when the pool has
    // none to give.
    engine::GameObject* ShowEarnMessage(eCollectableType i_Type, int i_EarnAmount,
                                        eCollectableEarnMessageAnimType i_AnimType,
                                        const engine::Vec3& i_Position);

    // The random stream of visual touches (the tilt of earn messages, burst angles): apart from the
    // game's own, so feedback never changes what play draws.
    static std::minstd_rand& VisualRandom();

    // The world canvas is the one on this object; the counters are those under the default parent
    // (when overridden and set) or under the HUD canvas, inactive ones included.
    void SetRefs();

    void OnLoaded(engine::LoadContext& context) override;

protected:
    void OnAwakeEvent() override;
};

} // namespace CorvaneSDKSlim::Collectable
