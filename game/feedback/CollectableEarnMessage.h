#pragma once
// The "+amount" that pops up where a ball earned: placed at the money trigger, tilted a little,
// it grows, rises, fades and goes back to the CollectableEarnMessage pool. Its children are a
// canvas group ("Canvas Group", or the first one below it), "Background", "Text", "Icon" (its
// picture is the collectable's sprite) and, optionally, "Earn Particles", a burst of coins sized
// by the amount.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/config/CollectableAnimationData.h"

namespace engine {
class CanvasGroup;
class Image;
class ParticleSystem;
class Text;
} // namespace engine

namespace CorvaneSDKSlim::Collectable {

class CollectableEarnMessage : public engine::Component {
    BT_COMPONENT(CollectableEarnMessage)
public:
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::Image> m_Panel;
    engine::Ref<engine::Text> m_Text;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::ParticleSystem> m_EarnParticles;
    // The text's authored content is the format ("+{0}"); without it the message reads "+N".
    bool m_IsUseTextFormat = true;
    bool m_IsHideBigNumbers = true;
    int m_EarnAmount = 0;
    engine::Vec3 m_SpawnPosition{0, 0, 0};
    eCollectableEarnMessageAnimType m_AnimType = eCollectableEarnMessageAnimType::Default;
    eCollectableType m_CollectableType = eCollectableType::Coin;
    std::string m_TextFormat;
    engine::Sequence m_AnimSequence;

    virtual eCollectableType CollectableType() const { return m_CollectableType; }

    // Shows `i_Amount` at the world position `i_Position` with the animation of `i_AnimType` (or
    // the Default one); the message gives itself back to the pool when it has played.
    void ShowMessage(eCollectableType i_Type, int i_Amount, eCollectableEarnMessageAnimType i_AnimType,
                     const engine::Vec3& i_Position);

    void SetRefs();
    void OnLoaded(engine::LoadContext& context) override;

protected:
    virtual void onShowMessageComplete();

private:
    void showSimpleText(const EarnMessageAnimData& i_Data);
    void applyIconSprite();
    void spawnParticles(const ParticlesData& i_Data);
    engine::Tween m_ParticlesDelay;
};

// The message data of that animation type, or the Default entry; construction values without both.
const EarnMessageAnimData& EarnMessageData(eCollectableEarnMessageAnimType i_AnimType);
// The HUD record's entry for the type; none when the configuration has no entry.
const CollectableData* CollectableDataOf(eCollectableType i_Type);
// Particles of one burst: the whole part of clamp(amount / ItemCost, 1, MaxAmount).
int EarnParticleCount(int i_Amount, const ParticlesData& i_Data);

} // namespace CorvaneSDKSlim::Collectable
