#pragma once
// A rectangle showing a changing picture (a video player's frames) stretched over it, tinted by
// its colour. With no picture, or one without pixels yet, it draws nothing.
#include <memory>

#include "engine/render/TextureImage.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
    BT_COMPONENT(RawImage)
public:
    const std::shared_ptr<const TextureImage>& Texture() const { return m_texture; }
    void Texture(std::shared_ptr<const TextureImage> texture) { m_texture = std::move(texture); }

    void BuildGeometry(UIGeometry& out, const FontAtlas& font, float alpha) const override;

private:
    std::shared_ptr<const TextureImage> m_texture;
};

} // namespace engine
