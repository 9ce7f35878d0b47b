#pragma once
// Flat geometry a renderer draws after the world's meshes: the UI's canvases, placed in the world or
// over everything in screen pixels. The renderer knows no UI types; a layer hands it, for one space,
// each element's quads with the matrix that places them, in draw order.
#include "engine/core/Math.h"
#include "engine/render/UIGeometry.h"

namespace engine {

class FontAtlas;
class Scene;

enum class QuadSpace {
    World,  // drawn with the world's blended quads, through the camera
    Screen, // drawn last, over everything, in screen pixels
};

class QuadSink {
public:
    // `toWorld` maps the quads' corners into the space being drawn.
    virtual void Add(const UIGeometry& geometry, const Mat4& toWorld) = 0;

protected:
    ~QuadSink() = default;
};

class QuadLayer {
public:
    virtual ~QuadLayer() = default;
    // Adds everything of `scene` drawn in `space`, bottom first.
    virtual void Draw(Scene& scene, QuadSpace space, const FontAtlas& atlas, QuadSink& sink) = 0;
};

} // namespace engine
