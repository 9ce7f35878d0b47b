#include "game/feedback/CoinContainer.h"

#include "engine/reflect/LoadContext.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/feedback/CounterText.h"

namespace CorvaneSDKSlim::UI {
namespace {

template <class T>
void FindIfMissing(engine::Ref<T>& ref, const engine::GameObject& self, const char* name) {
    if (!ref)
        ref = self.FindDeepChild<T>(name);
}

} // namespace

void CoinContainer::SetRefs() {
    FindIfMissing(m_CoinText, gameObject(), "CoinText");
    FindIfMissing(m_CoinIcon, gameObject(), "CoinIcon");
    FindIfMissing(m_CoinMoveTarget, gameObject(), "CoinMoveTarget");
}

void CoinContainer::OnLoaded(engine::LoadContext& context) {
    SetRefs();
    if (!m_CoinText)
        context.Fail("a coin counter needs its text: a child \"CoinText\" with a Text, or m_CoinText");
}

void CoinContainer::SetCoins(int i_Value, bool i_PopAnim) {
    if (engine::Text* text = m_CoinText.Get())
        text->SetText(
            Collectable::CounterText(i_Value, m_IsUseTextFormat, m_IsHideBigNumbers, m_TextFormat, *text));
    if (i_PopAnim)
        PopIcon();
}

} // namespace CorvaneSDKSlim::UI
