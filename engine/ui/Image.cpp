#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FontAtlas.h"

namespace engine {

void Image::BuildGeometry(UIGeometry& out, const FontAtlas& font, float alpha) const {
    const RectTransform* rt = Rect();
    if (!rt)
        return;
    const engine::Rect r = rt->GetRect();
    Color c = DrawColor();
    c.a *= alpha;
    const bool textured = m_sprite && !m_sprite->texture.empty();
    const std::string* tex = textured ? &m_sprite->texture : nullptr;
    // A shape is drawn over uv 0..1 of the whole rectangle (a fill shows the part of it).
    const bool shaped = !textured && m_shape != QuadShape::Texture;
    const Vec4 uvr = textured ? m_sprite->uvRect : shaped ? Vec4{0, 0, 1, 1} : Vec4{font.WhiteUv(), 0, 0};
    if (m_shadow && c.a > 0) {
        // Under the shape, a little lower and wider, blurred.
        const float blur = 0.14f * std::min(std::abs(r.width), std::abs(r.height));
        UIQuad s;
        const float x0 = r.x - blur * 0.6f, x1 = r.x + r.width + blur * 0.6f;
        const float y0 = r.y - blur * 1.3f, y1 = r.y + r.height - blur * 0.1f;
        s.p[0] = {x0, y0};
        s.p[1] = {x0, y1};
        s.p[2] = {x1, y1};
        s.p[3] = {x1, y0};
        s.uv[0] = {0, 0};
        s.uv[1] = {0, 1};
        s.uv[2] = {1, 1};
        s.uv[3] = {1, 0};
        s.color = {0.0f, 0.0f, 0.04f, 0.45f * c.a};
        s.shape = QuadShape::Shadow;
        s.shapeParam = 0.35f;
        out.push_back(s);
    }
    // Maps a point of the unit box to the rect and to the sprite's texture part.
    auto pos = [&](Vec2 f) { return Vec2{r.x + r.width * f.x, r.y + r.height * f.y}; };
    auto uv = [&](Vec2 f) { return Vec2{uvr.x + uvr.z * f.x, uvr.y + uvr.w * f.y}; };
    auto quad = [&](Vec2 a, Vec2 b, Vec2 cc, Vec2 d) {
        UIQuad q;
        const Vec2 f[4] = {a, b, cc, d};
        for (int i = 0; i < 4; ++i) {
            q.p[i] = pos(f[i]);
            q.uv[i] = uv(f[i]);
        }
        q.color = c;
        q.texture = tex;
        q.desaturate = Desaturated();
        if (shaped) {
            q.shape = m_shape;
            q.shapeParam = m_shapeParam;
        }
        out.push_back(q);
    };

    const float fill = m_type == ImageType::Filled ? m_fillAmount : 1.0f;
    if (fill <= 0)
        return;
    if (m_type == ImageType::Simple || fill >= 1) {
        quad({0, 0}, {0, 1}, {1, 1}, {1, 0});
        return;
    }
    switch (m_fillMethod) {
    case FillMethod::Horizontal:
        if (m_fillOrigin == 1)
            quad({1 - fill, 0}, {1 - fill, 1}, {1, 1}, {1, 0});
        else
            quad({0, 0}, {0, 1}, {fill, 1}, {fill, 0});
        return;
    case FillMethod::Vertical:
        if (m_fillOrigin == 1)
            quad({0, 1 - fill}, {0, 1}, {1, 1}, {1, 1 - fill});
        else
            quad({0, 0}, {0, fill}, {1, fill}, {1, 0});
        return;
    case FillMethod::Radial360: {
        // Wedges from the centre; the start angle is the origin side, turning clockwise or not.
        constexpr float kTau = 6.2831853f;
        const float start = (m_fillOrigin % 4) * (kTau / 4) + kTau * 0.75f; // 0 = bottom
        const float dir = m_fillClockwise ? 1.0f : -1.0f;
        const int n = std::max(1, static_cast<int>(std::ceil(fill * kRadialSegments)));
        // A point on the box edge in the direction of an angle (clockwise from +x when dir < 0).
        auto edge = [](float angle) {
            const Vec2 d{std::cos(angle), std::sin(angle)};
            const float m = std::max(std::abs(d.x), std::abs(d.y));
            return Vec2{0.5f, 0.5f} + d / m * 0.5f;
        };
        for (int i = 0; i < n; ++i) {
            const float a0 = start - dir * kTau * fill * static_cast<float>(i) / static_cast<float>(n);
            const float a1 = start - dir * kTau * fill * static_cast<float>(i + 1) / static_cast<float>(n);
            quad({0.5f, 0.5f}, {0.5f, 0.5f}, edge(a0), edge(a1));
        }
        return;
    }
    }
}

} // namespace engine
