/*
 * Turns an image into coloured or textured quads appended to the output list. Shapes are described
 * as fractions of a unit box, and the same fractions pick both the position and the texture point,
 * so a partial fill crops the sprite instead of squeezing it. A full or simple image is one quad,
 * a straight fill one narrower quad, and a radial fill a fan of wedges.
 */
#include "engine/ui/Image.h"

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
    // The quads carry this pointer into the sprite's own string, so the sprite must outlive their
    // use.
    const std::string* tex = textured ? &m_sprite->texture : nullptr;
    // Without a texture the extent is zero, so all corners sample the atlas's white point and the
    // plain colour shows.
    const Vec4 uvr = textured ? m_sprite->uvRect : Vec4{font.WhiteUv(), 0, 0};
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
        // Origin 0 gives three quarters of a turn, the bottom; origin 1 gives a full turn, which
        // is the right side.
        const float start = (m_fillOrigin % 4) * (kTau / 4) + kTau * 0.75f; // 0 = bottom
        const float dir = m_fillClockwise ? 1.0f : -1.0f;
        // A quarter fill takes 0.25 * 48 = 12 wedges; rounding up and the minimum of 1 keep a tiny
        // fill visible.
        const int n = std::max(1, static_cast<int>(std::ceil(fill * kRadialSegments)));
        // A point on the box edge in the direction of an angle (clockwise from +x when dir < 0).
        auto edge = [](float angle) {
            const Vec2 d{std::cos(angle), std::sin(angle)};
            // Dividing by the larger component pushes the point from the circle out to the square:
            // 45 degrees lands on the corner (1, 1).
            const float m = std::max(std::abs(d.x), std::abs(d.y));
            return Vec2{0.5f, 0.5f} + d / m * 0.5f;
        };
        for (int i = 0; i < n; ++i) {
            // Clockwise lowers the angle: from the bottom at 270 degrees, a quarter fill ends at
            // 180, the left side.
            const float a0 = start - dir * kTau * fill * static_cast<float>(i) / static_cast<float>(n);
            const float a1 = start - dir * kTau * fill * static_cast<float>(i + 1) / static_cast<float>(n);
            // The centre is given twice, which folds the quad into a triangle.
            quad({0.5f, 0.5f}, {0.5f, 0.5f}, edge(a0), edge(a1));
        }
        return;
    }
    }
}

} // namespace engine
