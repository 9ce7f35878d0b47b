#pragma once
// The older coin-only counter: "CoinText", "CoinIcon" and "CoinMoveTarget" under it unless the
// layout names them. It shows the plain amount, or the authored format filled with it; big
// amounts are shortened only when the layout asks for it (m_IsHideBigNumbers), as a small HUD
// counter must. With m_IsFitToText the counter's own box takes the width of its text plus the
// text's authored insets (the text stretches across the box), so its background hugs the number.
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

namespace CorvaneSDKSlim::UI {

class CoinContainer : public engine::Component {
    BT_COMPONENT(CoinContainer)
public:
    engine::Ref<engine::Text> m_CoinText;
    engine::Ref<engine::RectTransform> m_CoinIcon;
    engine::Ref<engine::RectTransform> m_CoinMoveTarget;
    engine::Ref<Animation::Scaler> m_TextScaler;
    engine::Ref<Animation::Scaler> m_IconScaler;
    bool m_IsUseTextFormat = false;
    bool m_IsHideBigNumbers = false;
    bool m_IsFitToText = false;
    std::string m_TextFormat;

    engine::RectTransform* CoinMoveTarget() const { return m_CoinMoveTarget.Get(); }

    virtual void SetRefs();
    virtual void SetCoins(int i_Value, bool i_PopAnim);

    void OnLoaded(engine::LoadContext& context) override;
    // Fits again once the font is there: the first amount is shown before a window loads it.
    void LateUpdate() override;

protected:
    void updateCoinsText(int) {}
    // The pop of the icon: its scaler starts again from the top.
    virtual void PopIcon();

private:
    void FitToText();
    unsigned m_FittedFontVersion = 0;
};

} // namespace CorvaneSDKSlim::UI
