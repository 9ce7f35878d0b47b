#pragma once
// A counter on the interface: shows an amount of a collectable in its text, abbreviated when big,
// and pops its icon when asked. The text and icon are children found by name ("Collectable Text",
// or "CoinText" in older layouts; "Collectable Icon" / "CoinIcon"; "Collectable Move Target" /
// "CoinMoveTarget", where flying icons land) unless the layout names them.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace CorvaneSDKSlim::Animation {
class Scaler;
}

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace CorvaneSDKSlim::Collectable {

class CollectableContainer : public engine::Component {
    BT_COMPONENT(CollectableContainer)
public:
    engine::Ref<engine::Text> m_CollectableText;
    engine::Ref<engine::RectTransform> m_CollectableIcon;
    engine::Ref<engine::RectTransform> m_MoveTarget;
    // The text's authored content is a format with one placeholder ("{0}").
    engine::Ref<Animation::Scaler> m_TextScaler;
    engine::Ref<Animation::Scaler> m_IconScaler;
    bool m_IsUseTextFormat = false;
    bool m_IsHideBigNumbers = true;
    std::string m_TextFormat;

    engine::RectTransform* MoveTarget() const { return m_MoveTarget.Get(); }

    // Fills the references the layout left empty from the children's names.
    virtual void SetRefs();
    virtual void SetCollectableValue(int i_Value, bool i_PopAnim);

    void OnLoaded(engine::LoadContext& context) override;

protected:
    // The pop of the icon: its scaler starts again from the top.
    virtual void PopIcon();
};

} // namespace CorvaneSDKSlim::Collectable
