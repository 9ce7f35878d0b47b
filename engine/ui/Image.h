#pragma once
// A rectangle of colour or of a sprite, optionally filled only in part (a progress bar, a countdown
// ring). Its material can grey it out: a "_Desaturate" of 1 or more draws it in greys. An image
// without a sprite can draw a shape instead of a plain rectangle (rounded, a coin, a star, a hand,
// icons: engine::QuadShape), over the same rectangle and fill, and a soft drop shadow under it.
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/UIGeometry.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
    BT_COMPONENT(Image)
public:
    static constexpr int kRadialSegments = 48;

    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { m_sprite = std::move(s); }
    ImageType Type() const { return m_type; }
    void Type(ImageType t) { m_type = t; }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod m) { m_fillMethod = m; }
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int FillOrigin() const { return m_fillOrigin; }
    void FillOrigin(int o) { m_fillOrigin = o; }
    bool FillClockwise() const { return m_fillClockwise; }
    void FillClockwise(bool c) { m_fillClockwise = c; }
    float FillAmount() const { return m_fillAmount; }
    void FillAmount(float f) { m_fillAmount = math::Clamp01(f); }
    const std::shared_ptr<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> m) { m_material = std::move(m); }
    QuadShape Shape() const { return m_shape; }
    void Shape(QuadShape s) { m_shape = s; }
    float ShapeParam() const { return m_shapeParam; }
    void ShapeParam(float p) { m_shapeParam = p; }
    bool DropShadow() const { return m_shadow; }
    void DropShadow(bool s) { m_shadow = s; }
    bool Desaturated() const { return m_material && m_material->GetFloat(Material::kDesaturate) >= 0.5f; }

    void BuildGeometry(UIGeometry& out, const FontAtlas& font, float alpha) const override;

private:
    std::shared_ptr<Sprite> m_sprite;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    int m_fillOrigin = 0;
    bool m_fillClockwise = true;
    float m_fillAmount = 1;
    QuadShape m_shape = QuadShape::Texture;
    float m_shapeParam = 0;
    bool m_shadow = false;
    std::shared_ptr<Material> m_material;
};

} // namespace engine
