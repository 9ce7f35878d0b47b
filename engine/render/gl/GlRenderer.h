#pragma once
// Draws a scene after the world's frame: opaque meshes (instanced: one call per mesh), outline
// hulls, transparent meshes back to front, then trails, particles, sprites, world texts and the
// layers' world quads (world canvases) as blended quads, and last the layers' screen quads (screen
// canvases). The renderer knows no UI: the window host adds the UI's layer (engine/ui/CanvasQuads.h).
// Needs a current GL 3.3 core or GLES 3.0 context; the header exposes no GL types.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/device/ScreenFit.h"
#include "engine/render/FrameStats.h"

namespace engine {

class QuadLayer;
class Scene;
struct View;

class GlRenderer {
public:
    using ProcLoader = void* (*)(const char*);

    // Loads the GL entry points through `loader` and builds the programs. On failure returns
    // nullptr with the reason in `error`.
    static std::unique_ptr<GlRenderer> Create(ProcLoader loader, std::string& error);
    ~GlRenderer();

    // Where sprite textures are read from.
    void ContentDir(std::string dir);
    // The direction the light travels in, world space.
    void LightDirection(Vec3 dir);
    // Flat quads drawn after the world, in the order the layers were added.
    void AddLayer(std::unique_ptr<QuadLayer> layer);

    // Renders into a texture of that size from now on (screenshots, tests): exact pixels, no
    // window-system effects such as overlapping windows or multisampling.
    void UseOffscreenTarget(int width, int height);
    // Renders into the window again.
    void UseWindowTarget();

    // Draws the scene into the current target of that pixel size.
    void Render(Scene& scene, const View& view, int width, int height);
    // Draws the scene into the column `fit` of the target (the camera and the screen canvases see
    // a screen of the column's size) and fills the rest with the view's background.
    void Render(Scene& scene, const View& view, int targetWidth, int targetHeight, const ScreenFit& fit);
    // The draw calls and triangles of the last Render.
    const FrameStats& Stats() const;
    // The pixels just drawn into the current target, RGBA, rows top-down.
    void ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba) const;
    // The GL version and renderer strings of the context.
    std::string Describe() const;

private:
    struct Impl;
    explicit GlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m;
};

} // namespace engine
