#pragma once
// The canvases of a scene as quads for the renderer: world canvases in the world, screen canvases
// over it in their sorting order. A window host adds one to its renderer.
#include <vector>

#include "engine/render/QuadLayer.h"
#include "engine/render/UIGeometry.h"
#include "engine/ui/UISystem.h"

namespace engine {

class CanvasQuads final : public QuadLayer {
public:
    void Draw(Scene& scene, QuadSpace space, const FontAtlas& atlas, QuadSink& sink) override;

private:
    // Scratch lists, kept between frames so a steady scene allocates nothing here.
    std::vector<Canvas*> m_canvases;
    std::vector<UISystem::DrawItem> m_items;
    UIGeometry m_geometry;
};

} // namespace engine
