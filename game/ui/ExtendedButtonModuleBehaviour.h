#pragma once
// Restyles one more image and text with its button's look: multiplies their colours by the
// disabled tint, sets them to the normal or disabled colour, or swaps the image's sprite. Placed on
// or under the button and listed in the button's m_Modules.
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/ButtonTypes.h"

namespace CorvaneSDKSlim {

class ExtendedButtonModuleBehaviour : public engine::Component {
    BT_COMPONENT(ExtendedButtonModuleBehaviour)
public:
    // Called by the button's first-time set-up with its override material and colour block.
    void SetData(const std::shared_ptr<engine::Material>& i_Material, const ColorBlock& i_ColorStates);
    void SetState(eButtonState i_ButtonState);

    eButtonState m_CurrState = eButtonState::Normal;
    eExtendedButtonModuleType m_Type = eExtendedButtonModuleType::ColorMultiply;
    bool m_CopyColorStatesFromParent = true;
    ColorBlock m_ColorStates;
    SpriteState m_SpriteState;
    bool m_CopyImageMaterialFromParent = true;
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::Text> m_Text;
    engine::Ref<engine::Text> m_RichText;

    engine::Color m_ImageOriginalColor;
    std::shared_ptr<engine::Sprite> m_ImageOriginalSprite;
    engine::Color m_TextOriginalColor;
    engine::Color m_RichTextOriginalColor;
    engine::Color m_RichTextOutlineOriginalColor;

private:
    void Capture();
};

} // namespace CorvaneSDKSlim
