/*
 * Repaints one image and up to two texts when the owning button changes its look. SetData hands
 * over the button's material and colours, and SetState then records the normal look and applies
 * the new one in the way m_Type selects. Empty references are skipped, so a module may fill just
 * the ones it needs.
 */
#include "game/ui/ExtendedButtonModuleBehaviour.h"

namespace CorvaneSDKSlim {

void ExtendedButtonModuleBehaviour::SetData(const std::shared_ptr<engine::Material>& i_Material,
                                            const ColorBlock& i_ColorStates) {
    // With the copy flags off, the module keeps its own material or colours.
    if (engine::Image* image = m_Image.Get(); image && m_CopyImageMaterialFromParent)
        image->SetMaterial(i_Material);
    if (m_CopyColorStatesFromParent)
        m_ColorStates = i_ColorStates;
}

// Records every value whatever m_Type is, including the sprite, whose shared pointer keeps it
// alive while the disabled one is shown.
void ExtendedButtonModuleBehaviour::Capture() {
    if (const engine::Image* image = m_Image.Get()) {
        m_ImageOriginalColor = image->GetColor();
        m_ImageOriginalSprite = image->GetSprite();
    }
    if (const engine::Text* text = m_Text.Get())
        m_TextOriginalColor = text->GetColor();
    if (const engine::Text* rich = m_RichText.Get()) {
        m_RichTextOriginalColor = rich->GetColor();
        m_RichTextOutlineOriginalColor = rich->OutlineColor();
    }
}

void ExtendedButtonModuleBehaviour::SetState(eButtonState i_ButtonState) {
    // Values are taken only from the normal look, so a disabled look never becomes the "original".
    if (m_CurrState == eButtonState::Normal)
        Capture();
    const bool disabled = i_ButtonState == eButtonState::Disabled;
    engine::Image* image = m_Image.Get();
    engine::Text* text = m_Text.Get();
    engine::Text* rich = m_RichText.Get();
    switch (m_Type) {
    case eExtendedButtonModuleType::ColorMultiply: {
        // White gives the originals back, and the disabled tint scales them: an alpha of 0.8 times
        // 0.5 shows 0.4.
        const engine::Color tint = disabled ? m_ColorStates.disabledColor : engine::Color{1, 1, 1, 1};
        if (image)
            image->SetColor(Multiply(m_ImageOriginalColor, tint));
        if (text)
            text->SetColor(Multiply(m_TextOriginalColor, tint));
        if (rich) {
            rich->SetColor(Multiply(m_RichTextOriginalColor, tint));
            rich->OutlineColor(Multiply(m_RichTextOutlineOriginalColor, tint));
        }
        break;
    }
    case eExtendedButtonModuleType::ColorSet: {
        // Both states use fixed colours here, so the recorded ones play no part, and the outline
        // of the rich text is left alone.
        const engine::Color color = disabled ? m_ColorStates.disabledColor : m_ColorStates.normalColor;
        if (image)
            image->SetColor(color);
        if (text)
            text->SetColor(color);
        if (rich)
            rich->SetColor(color);
        break;
    }
    case eExtendedButtonModuleType::SpriteSwap:
        if (image)
            image->SetSprite(disabled ? m_SpriteState.disabledSprite : m_ImageOriginalSprite);
        break;
    }
    // Set after the switch, so the next call knows whether the look on screen may be recorded.
    m_CurrState = i_ButtonState;
}

} // namespace CorvaneSDKSlim
