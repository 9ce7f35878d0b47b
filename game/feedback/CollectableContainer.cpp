/*
 * Shows an amount of a collectable in a text and restarts the icon's scaler on request. Loading
 * fills the empty references from child names and then reports a failure if there is still no
 * text. The icon, the move target and the scalers are optional and may stay empty.
 */
#include "game/feedback/CollectableContainer.h"

#include "engine/reflect/LoadContext.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/feedback/CounterText.h"
#include "game/feedback/Scaler.h"

namespace CorvaneSDKSlim::Collectable {
namespace {

// A reference set by the layout wins, then the current child name, then the older one. The older
// name is tried only when the first search finds nothing, and if both fail the reference stays
// empty for OnLoaded to judge.
template <class T>
void FindIfMissing(engine::Ref<T>& ref, const engine::GameObject& self, const char* name, const char* older) {
    if (ref)
        return;
    T* found = self.FindDeepChild<T>(name);
    if (!found)
        found = self.FindDeepChild<T>(older);
    ref = found;
}

} // namespace

void CollectableContainer::SetRefs() {
    FindIfMissing(m_CollectableText, gameObject(), "Collectable Text", "CoinText");
    FindIfMissing(m_CollectableIcon, gameObject(), "Collectable Icon", "CoinIcon");
    FindIfMissing(m_MoveTarget, gameObject(), "Collectable Move Target", "CoinMoveTarget");
    // Read from the icon's own object, so the icon must be resolved first. Without a scaler there
    // PopIcon does nothing.
    if (!m_IconScaler)
        if (const engine::RectTransform* icon = m_CollectableIcon.Get())
            m_IconScaler = icon->gameObject().GetComponent<Animation::Scaler>();
    if (!m_TextScaler)
        if (const engine::Text* text = m_CollectableText.Get())
            m_TextScaler = text->gameObject().GetComponent<Animation::Scaler>();
}

void CollectableContainer::OnLoaded(engine::LoadContext& context) {
    SetRefs();
    if (!m_CollectableText)
        context.Fail("a counter needs its text: a child \"Collectable Text\" (or \"CoinText\") with a Text, "
                     "or m_CollectableText");
}

void CollectableContainer::SetCollectableValue(int i_Value, bool i_PopAnim) {
    if (engine::Text* text = m_CollectableText.Get())
        text->SetText(CounterText(i_Value, m_IsUseTextFormat, m_IsHideBigNumbers, m_TextFormat, *text));
    if (i_PopAnim)
        PopIcon();
}

void CollectableContainer::PopIcon() {
    if (Animation::Scaler* scaler = m_IconScaler.Get()) {
        scaler->StopAnimation();
        scaler->StartAnimation();
    }
}

} // namespace CorvaneSDKSlim::Collectable
