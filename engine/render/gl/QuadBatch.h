#pragma once
// Collects textured quads and draws them with as few calls as possible: one call per run of quads
// that share a texture. Used for the UI, texts, sprites, trails and particles.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FrameStats.h"
#include "engine/render/gl/Gl.h"

namespace engine::gl {

struct QuadVertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
    // x: the shape drawn (QuadShape: the texture, a soft dot, the backdrop or a signed-distance
    // shape over uv 0..1), y: desaturate, z and w: the shape's parameters.
    Vec4 flags;
};

class QuadBatch {
public:
    QuadBatch();
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Corners in order lower-left, upper-left, upper-right, lower-right (a fan of two triangles).
    void Add(GLuint texture, const QuadVertex corners[4]);
    // Draws everything added since the last flush with the bound quad program. With `useProgram`,
    // each run first asks for the program it needs: shaped (a quad of it draws a signed-distance
    // shape) or plain (textures and dots only), so the plain runs skip the shapes' cost.
    void Flush(FrameStats& stats, const std::function<void(bool shaped)>& useProgram = {});
    bool Empty() const { return m_vertices.empty(); }

private:
    struct Run {
        GLuint texture;
        size_t firstQuad;
        size_t quadCount;
        bool shaped;
    };
    GLuint m_vao = 0, m_vbo = 0, m_ibo = 0;
    size_t m_iboQuads = 0;
    std::vector<QuadVertex> m_vertices;
    std::vector<Run> m_runs;
    std::vector<std::uint32_t> m_indexScratch;
};

} // namespace engine::gl
