#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::BuildGeometry(UIGeometry& out, const FontAtlas&, float alpha) const {
    const RectTransform* rt = Rect();
    if (!rt || !m_texture || m_texture->Empty())
        return;
    const engine::Rect r = rt->GetRect();
    UIQuad q;
    q.p[0] = {r.x, r.y};
    q.p[1] = {r.x, r.y + r.height};
    q.p[2] = {r.x + r.width, r.y + r.height};
    q.p[3] = {r.x + r.width, r.y};
    // The picture's rows run top-down while texture coordinates start at the bottom.
    q.uv[0] = {0, 1};
    q.uv[1] = {0, 0};
    q.uv[2] = {1, 0};
    q.uv[3] = {1, 1};
    q.color = DrawColor();
    q.color.a *= alpha;
    q.image = m_texture.get();
    out.push_back(q);
}

} // namespace engine
