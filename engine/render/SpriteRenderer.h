#pragma once
// A flat picture in the world, in its object's XY plane, facing -Z; sized by the sprite's pixels
// and pixels per unit, tinted by `SpriteColor`. Drawn blended with the transparent things.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

class SpriteRenderer : public Component {
    BT_COMPONENT(SpriteRenderer)
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { m_sprite = std::move(s); }
    Color SpriteColor() const { return m_color; }
    void SpriteColor(Color c) { m_color = c; }
    // World size of the quad (from the sprite, or 1 x 1 without one).
    Vec2 WorldSize() const {
        return m_sprite
                   ? m_sprite->pixelSize / (m_sprite->pixelsPerUnit > 0 ? m_sprite->pixelsPerUnit : 100.0f)
                   : Vec2{1, 1};
    }

private:
    std::shared_ptr<Sprite> m_sprite;
    Color m_color{1, 1, 1, 1};
};

} // namespace engine
