/*
 * Makes the colour tween for the text and puts the first colour back on reset.
 */
#include "game/feedback/TextBlinker.h"

#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"

namespace CorvaneSDKSlim::Animation {

void TextBlinker::ResetValues() {
    AnimatorBase::ResetValues();
    if (engine::Text* text = Text.Get())
        text->SetColor(Initial);
}

engine::Tween TextBlinker::MakeTween(engine::TweenSystem& i_Tweens) {
    engine::Text* text = Text.Get();
    if (!text)
        return {};
    // A run cut short leaves a mixed colour, so the text is set to Initial before the tween is
    // made.
    text->SetColor(Initial);
    return i_Tweens.To(
        text, [text] { return text->GetColor(); }, [text](engine::Color c) { text->SetColor(c); }, Final,
        Duration);
}

} // namespace CorvaneSDKSlim::Animation
