/*
 * Feeds the quads of one space, world or screen, to a sink, canvas by canvas and graphic by
 * graphic, each graphic's geometry together with its local-to-world matrix.
 */
#include "engine/ui/CanvasQuads.h"

#include "engine/scene/GameObject.h"

namespace engine {

void CanvasQuads::Draw(Scene& scene, QuadSpace space, const FontAtlas& atlas, QuadSink& sink) {
    const RenderMode mode =
        space == QuadSpace::World ? RenderMode::WorldSpace : RenderMode::ScreenSpaceOverlay;
    UISystem::CollectCanvases(scene, m_canvases);
    for (Canvas* canvas : m_canvases) {
        if (canvas->GetRenderMode() != mode)
            continue;
        m_items.clear();
        UISystem::CollectGraphics(*canvas, m_items);
        for (const auto& item : m_items) {
            // One buffer is reused for each graphic, so the sink must be done with its contents
            // when Add returns.
            m_geometry.clear();
            item.graphic->BuildGeometry(m_geometry, atlas, item.alpha);
            sink.Add(m_geometry, item.graphic->transform().LocalToWorldMatrix());
        }
    }
}

} // namespace engine
