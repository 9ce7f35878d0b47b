/*
 * Writes a coin amount into a text, resizes the counter's own box to that text when asked and
 * restarts the icon's scaler. References are filled in on load, and only a missing text is
 * reported as a failure; later steps skip whatever is still empty. SetCoins fits the box right
 * after changing the text, and LateUpdate fits it again when the font atlas has a new version.
 */
#include "game/feedback/CoinContainer.h"

#include "engine/reflect/LoadContext.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/feedback/CounterText.h"
#include "game/feedback/Scaler.h"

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
    // The scalers sit on the icon's and text's own objects, so this must come after those two
    // lookups.
    if (!m_IconScaler)
        if (const engine::RectTransform* icon = m_CoinIcon.Get())
            m_IconScaler = icon->gameObject().GetComponent<Animation::Scaler>();
    if (!m_TextScaler)
        if (const engine::Text* text = m_CoinText.Get())
            m_TextScaler = text->gameObject().GetComponent<Animation::Scaler>();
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
    FitToText();
    if (i_PopAnim)
        PopIcon();
}

void CoinContainer::LateUpdate() {
    if (m_FittedFontVersion != engine::FontAtlas::Default().Version())
        FitToText();
}

void CoinContainer::FitToText() {
    const engine::FontAtlas& font = engine::FontAtlas::Default();
    // Noted before the early returns, so a counter that cannot or need not fit waits for the next
    // font version instead of trying again each frame.
    m_FittedFontVersion = font.Version();
    engine::Text* text = m_CoinText.Get();
    auto* box = gameObject().GetComponent<engine::RectTransform>();
    if (!m_IsFitToText || !text || !box || !font.Loaded())
        return;
    const auto* textBox = text->gameObject().GetComponent<engine::RectTransform>();
    if (!textBox)
        return;
    const engine::TextStyle& style = text->Style();
    const float textWidth = engine::MeasureText(font, text->GetText(), style).x + 2 * style.outlineWidth;
    // The right offset is negative for an inset: offsets of 10 and -12 give 22. A text measuring
    // 80 with an outline of 2 then makes the box 84 + 22 = 106.
    const float insets = textBox->OffsetMin().x - textBox->OffsetMax().x;
    box->SizeDelta({textWidth + insets, box->SizeDelta().y});
}

void CoinContainer::PopIcon() {
    if (Animation::Scaler* scaler = m_IconScaler.Get()) {
        scaler->StopAnimation();
        scaler->StartAnimation();
    }
}

} // namespace CorvaneSDKSlim::UI
