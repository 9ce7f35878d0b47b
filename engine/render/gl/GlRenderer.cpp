/*
 * Draws one scene per Render call into whichever framebuffer is bound. The whole target is cleared
 * first, then come the optional backdrop, the meshes, the world's blended quads and finally the
 * screen quads. Meshes are gathered into lists, sorted, and drawn in instanced runs that share one
 * instance buffer; everything flat goes through one quad batch, which must be flushed before the
 * program or matrix it relies on changes. GPU copies of meshes are made on demand and dropped at
 * the end of a frame once their source is gone. Create must have succeeded, and its context must
 * be current, for all other calls.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/FontAtlas.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QuadLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/UIGeometry.h"
#include "engine/render/View.h"
#include "engine/render/gl/DriverAllocations.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/QuadBatch.h"
#include "engine/render/gl/ShaderSources.h"
#include "engine/render/gl/TextureCache.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// The GPU copy of one mesh. The map that holds it is keyed by the mesh's address, which a new mesh
// may reuse, so the weak pointer tells whether the entry still belongs to a living mesh.
struct GpuMesh {
    std::weak_ptr<Mesh> source;
    std::uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

// Uploaded byte for byte, so its layout is the vertex format: the matrix's four columns go to
// attributes 3 to 6 and the colour to 7, 80 bytes an instance.
struct Instance {
    Mat4 model;
    Vec4 color;
};

// One mesh to draw this frame. The raw pointers are valid for the frame they were gathered in; the
// lists are cleared before they are filled again. `depth` is the distance ahead of the eye.
struct DrawItem {
    const Mesh* mesh;
    Mat4 model;
    Vec4 color;
    bool lit;
    float gloss; // the material's "_Gloss": a sharp bright highlight (the balls)
    float bevel; // 1 for the material's "_Bevel" (box faces as bevelled slabs), 2 for "_Tube" (glass)
    float depth;
    const Outline* outline;
    size_t order; // scene order, the tie-break that keeps sorting stable without a buffer
};

Vec4 ToVec4(Color c) {
    return {c.r, c.g, c.b, c.a};
}

} // namespace

struct GlRenderer::Impl {
    gl::Shader meshShader, quadShader, plainQuadShader, backdropShader;
    // Locations start at -1, which GL ignores in uniform calls, so a uniform that a shader does
    // not have does no harm.
    GLint meshViewProj = -1, meshExtrude = -1, meshLightDir = -1, meshLit = -1;
    GLint meshEyeDir = -1, meshSky = -1, meshGloss = -1, meshBevel = -1;
    GLint quadViewProj = -1, quadTexture = -1, plainViewProj = -1, plainTexture = -1;
    GLint backdropViewProj = -1, backdropViewport = -1;
    // One buffer for the instances of all meshes; DrawItems refills it for each list.
    GLuint instanceVbo = 0;
    GLuint fbo = 0, fboColor = 0, fboDepth = 0;
    std::unique_ptr<gl::QuadBatch> quads;
    gl::TextureCache textures;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    Vec3 lightDir = glm::normalize(Vec3{0.35f, -0.6f, 0.7f});
    FrameStats stats;

    // Scratch lists, kept between frames so a steady scene allocates nothing here.
    std::vector<MeshRenderer*> renderers;
    // `outlined` holds copies of items that are also in one of the other two lists.
    std::vector<DrawItem> opaque, transparent, outlined;
    // Soft shadows behind the meshes whose material asks for one ("_Shadow": its darkness).
    struct ShadowSpot {
        Vec3 centre;
        float radius;
        float alpha;
    };
    std::vector<ShadowSpot> shadows;
    std::vector<Instance> instances;
    std::vector<TrailRenderer*> trails;
    std::vector<ParticleSystem*> particles;
    std::vector<SpriteRenderer*> sprites;
    std::vector<TextMesh*> texts;
    std::vector<Vec3> trailPoints, trailSides;
    std::vector<float> trailAges;
    std::vector<std::unique_ptr<QuadLayer>> layers;

    // A zero `fbo` means there is no offscreen target. The names are zeroed after the delete, so
    // calling this twice in a row is harmless.
    void DropOffscreen() {
        if (fbo) {
            glDeleteFramebuffers(1, &fbo);
            glDeleteRenderbuffers(1, &fboColor);
            glDeleteRenderbuffers(1, &fboDepth);
        }
        fbo = fboColor = fboDepth = 0;
    }

    // Deletes GL objects, so the context must still be current when the renderer is destroyed.
    ~Impl() {
        DropOffscreen();
        for (auto& [k, g] : meshes)
            Release(g);
        if (instanceVbo)
            glDeleteBuffers(1, &instanceVbo);
    }

    // Leaves the names in `g` as they were, so the entry must not be drawn afterwards:
    // CollectGarbage erases it and the destructor discards the whole map.
    static void Release(GpuMesh& g) {
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
        glDeleteVertexArrays(1, &g.vao);
    }

    // Returns the mesh's GPU copy, filling it first if it is new or out of date. Changed data goes
    // into the same buffers and vertex array. The reference points into the map and is good until
    // the entry is erased.
    GpuMesh& Upload(const std::shared_ptr<Mesh>& mesh) {
        GpuMesh& g = meshes[mesh.get()];
        // The version alone is not enough: a new mesh at a dead one's address may carry the same
        // version number, and the expired source then forces the upload.
        if (g.vao && g.version == mesh->Version() && !g.source.expired())
            return g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        g.source = mesh;
        g.version = mesh->Version();
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
                     mesh->vertices.data(), GL_STATIC_DRAW);
        // The vertex array records the index buffer binding, so this has to happen while `g.vao`
        // is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                     mesh->indices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        // Each pointer call captures the buffer bound to GL_ARRAY_BUFFER at that moment, so these
        // must come before the instance buffer is bound below.
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // A divisor of 1 moves these attributes on once per instance rather than per vertex. Their
        // pointers are set in DrawInstanced, because the offset differs for each run.
        for (GLuint i = 0; i < 5; ++i) {
            glEnableVertexAttribArray(3 + i);
            glVertexAttribDivisor(3 + i, 1);
        }
        // Unbound so that a later index buffer binding cannot change this mesh's vertex array.
        glBindVertexArray(0);
        g.indexCount = static_cast<GLsizei>(mesh->indices.size());
        return g;
    }

    // Drops the GPU copies of meshes nobody holds any more.
    void CollectGarbage() {
        // `erase` hands back the next entry, so the iterator moves on by hand only when nothing
        // was removed.
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.source.expired()) {
                Release(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Draws `count` instances starting at `firstInstance` of the buffer DrawItems has just filled.
    void DrawInstanced(const GpuMesh& g, size_t firstInstance, size_t count, size_t trianglesPerInstance) {
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        const auto stride = static_cast<GLsizei>(sizeof(Instance));
        // The draw call takes no first instance, so the start is put into the attribute offsets. A
        // run from instance 3 starts at byte 3 * 80 = 240: the columns lie at 240, 256, 272 and
        // 288, the colour at 304.
        const size_t base = firstInstance * sizeof(Instance);
        for (GLuint i = 0; i < 4; ++i)
            glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + i * sizeof(Vec4)));
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(Instance, color)));
        // The null pointer is an offset of 0 into the index buffer held by the vertex array, so
        // the whole mesh is drawn.
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(count));
        ++stats.drawCalls;
        stats.triangles += static_cast<long long>(trianglesPerInstance * count);
    }

    // Draws a list of items that is already in drawing order, one instanced call for each run of
    // the same mesh and shading. `outlinePass` draws the outline hulls of the items instead.
    void DrawItems(std::vector<DrawItem>& items, bool outlinePass) {
        if (items.empty())
            return;
        // Filled in step with `items`, so an item's index is also its instance's index in the
        // buffer.
        instances.clear();
        for (const DrawItem& d : items)
            instances.push_back({d.model, outlinePass ? ToVec4(d.outline->OutlineColor()) : d.color});
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // Respecifying the whole store gives this list its own data, while draws already issued
        // from the previous list keep theirs.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                     instances.data(), GL_STREAM_DRAW);
        // Each turn draws the run [i, j). Items with meshes A, A, B give one call for instances 0
        // and 1 and another for instance 2.
        for (size_t i = 0; i < items.size();) {
            size_t j = i + 1;
            const float extrude = outlinePass ? items[i].outline->OutlineWidth() : 0.0f;
            // Whatever is set as a uniform below has to match across the run. Colour and matrix
            // may differ, since each instance carries its own.
            while (j < items.size() && items[j].mesh == items[i].mesh && items[j].lit == items[i].lit &&
                   items[j].gloss == items[i].gloss && items[j].bevel == items[i].bevel &&
                   (!outlinePass || items[j].outline->OutlineWidth() == extrude))
                ++j;
            // `find` rather than `[]`, so a lookup that fails adds no empty entry. MeshPasses has
            // uploaded each listed mesh beforehand.
            auto it = meshes.find(items[i].mesh);
            if (it != meshes.end()) {
                glUniform1f(meshExtrude, extrude);
                // Outline hulls are drawn in their flat colour, so the lighting, gloss and bevel
                // are switched off for them.
                glUniform1f(meshLit, outlinePass ? 0.0f : (items[i].lit ? 1.0f : 0.0f));
                glUniform1f(meshGloss, outlinePass ? 0.0f : items[i].gloss);
                glUniform1f(meshBevel, outlinePass ? 0.0f : items[i].bevel);
                DrawInstanced(it->second, i, j - i, items[i].mesh->TriangleCount());
            }
            i = j;
        }
    }

    // Gathers the drawable meshes, sorts them, then draws opaque ones, outline hulls and
    // transparent ones in that order. Leaves blending and culling on and depth writes off; the
    // quads drawn next set the state they need themselves. Also fills `shadows`, which Shadows
    // turns into quads later in the same frame.
    void MeshPasses(Scene& scene, const View& view, const Mat4& viewProj) {
        renderers.clear();
        scene.FindObjectsOfType(renderers);
        opaque.clear();
        transparent.clear();
        outlined.clear();
        shadows.clear();
        const Mat4 viewMatrix = view.ViewMatrix();
        for (MeshRenderer* r : renderers) {
            const auto& mesh = r->SharedMesh();
            const auto& mat = r->SharedMaterial();
            if (!r->IsActiveAndEnabled() || !mesh || !mat || mesh->indices.empty())
                continue;
            // Done before the item is listed, since DrawItems skips a mesh it cannot find in the
            // map.
            Upload(mesh);
            Mat4 model = r->transform().LocalToWorldMatrix();
            // "_DrawScale" draws the mesh larger or smaller than its object (and its collider).
            if (const float s = mat->GetFloat("_DrawScale"); s > 0 && s != 1)
                model = model * glm::scale(Mat4(1.0f), Vec3(s));
            // The fourth column is the object's position, which the draw scale leaves alone. Eye
            // space has +Z ahead, so `eye.z` grows with distance.
            const Vec4 eye = viewMatrix * model[3];
            const Outline* outline = r->gameObject().GetComponent<Outline>();
            if (outline && !outline->IsActiveAndEnabled())
                outline = nullptr;
            // The last field numbers the items in the order found: after 3 opaque and 2
            // transparent items the next one gets 5.
            DrawItem d{mesh.get(),
                       model,
                       ToVec4(mat->BaseColor()),
                       mat->Lit(),
                       math::Clamp01(mat->GetFloat("_Gloss")),
                       mat->GetFloat("_Tube") > 0 ? 2.0f : math::Clamp01(mat->GetFloat("_Bevel")),
                       eye.z,
                       outline,
                       opaque.size() + transparent.size()};
            if (const float shadow = mat->GetFloat("_Shadow"); shadow > 0) {
                // The halving and the doubling cancel, leaving the x scale times the half extent:
                // scale 2 and extent 0.5 give radius 1. The length is taken from `model`, so
                // "_DrawScale" counts too.
                const float radius = 0.5f * glm::length(Vec3(model[0])) * mesh->BoundsExtents().x * 2;
                shadows.push_back({Vec3(model[3]), radius, math::Clamp01(shadow)});
            }
            (mat->Transparent() ? transparent : opaque).push_back(d);
            // DrawItems reads `outline` without a check in the outline pass, so an item without
            // one must not get into this list.
            if (outline && outline->OutlineWidth() > 0)
                outlined.push_back(d);
        }
        // Opaque: grouped by mesh and shading. (std::sort with the scene order as the last key:
        // stable_sort would allocate a buffer every frame.)
        std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
            // The keys before `order` are the fields on which DrawItems splits its runs, so items
            // that can share a call end up next to each other.
            return std::tie(a.mesh, a.lit, a.gloss, a.bevel, a.order) <
                   std::tie(b.mesh, b.lit, b.gloss, b.bevel, b.order);
        });
        std::sort(outlined.begin(), outlined.end(), [](const DrawItem& a, const DrawItem& b) {
            // Width is not a key here, so one mesh with the widths 0.1, 0.2, 0.1 in scene order
            // takes three calls.
            return std::tie(a.mesh, a.order) < std::tie(b.mesh, b.order);
        });
        // Transparent: far to near, so nearer glass blends over what is behind it.
        std::sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
            // Depths 3, 8, 5 are drawn as 8, 5, 3. Only neighbours in this order can share a call,
            // so equal meshes may still need several.
            return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
        });

        // Uniform calls write to the program in use, so this comes before them and before
        // DrawItems, which sets more.
        meshShader.Use();
        glUniformMatrix4fv(meshViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(meshLightDir, 1, glm::value_ptr(lightDir));
        // One direction for the whole frame, against the line of sight, even in a perspective
        // view.
        const Vec3 toEye = -(view.rotation * math::kForward);
        glUniform3fv(meshEyeDir, 1, glm::value_ptr(toEye));
        glUniform3f(meshSky, view.skyLight.r, view.skyLight.g, view.skyLight.b);
        glEnable(GL_DEPTH_TEST);
        // Depth writes may still be off from the backdrop, and the opaque meshes must fill the
        // depth buffer to hide what lies behind them.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        ++stats.stateChanges;
        DrawItems(opaque, false);
        // Outline hulls: the back faces of a slightly larger copy show as a rim around the object.
        glCullFace(GL_FRONT);
        stats.stateChanges += outlined.empty() ? 0 : 1;
        DrawItems(outlined, true);
        glCullFace(GL_BACK);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Still tested against depth but not written: opaque meshes hide the glass, while one pane
        // does not cut out another.
        glDepthMask(GL_FALSE);
        stats.stateChanges += transparent.empty() ? 0 : 1;
        DrawItems(transparent, false);
    }

    // Behind the world: a gradient from the view's background (top) to its low colour, a pattern
    // that scrolls at a third of the camera's pace, and the vignette (in the quad program).
    void Backdrop(const View& view, int width, int height, GLuint atlasTex) {
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        // The cell grows with the viewport, 46 pixels at height 960 and 34.5 at 720, so the same
        // number of cells fits the height at any size.
        const float cell = 46.0f * h / 960.0f;
        // Measured in cells: a camera 10 units up shifts the pattern by 3.5.
        const float drift = view.position.y * 0.35f;
        const Vec3 p[4] = {{0, 0, 0}, {0, h, 0}, {w, h, 0}, {w, 0, 0}};
        const Vec2 uv[4] = {
            {0, drift}, {0, h / cell + drift}, {w / cell, h / cell + drift}, {w / cell, drift}};
        const Vec4 low = ToVec4(view.backdropLow), top = ToVec4(view.background);
        gl::QuadVertex v[4];
        const Vec4 flags{static_cast<float>(QuadShape::Backdrop), 0, 0, 0};
        // Corners 1 and 2 are the upper ones, so the colour blends from bottom to top across the
        // quad.
        for (int i = 0; i < 4; ++i)
            v[i] = {p[i], uv[i], (i == 1 || i == 2) ? top : low, flags};
        quads->Add(atlasTex, v);
    }

    // Adds a soft dot for each spot gathered by MeshPasses. The quads lie parallel to the world's
    // XY plane and do not turn with the camera.
    void Shadows(GLuint atlasTex) {
        const Vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (const ShadowSpot& s : shadows) {
            // For radius 1 the quad reaches 1.35 to each side and 1.08 up and down, around a
            // centre moved 0.25 right, 0.45 down and 0.9 along +Z, which is behind the object for
            // a view looking along +Z.
            const float r = s.radius * 1.35f;
            const Vec3 c = s.centre + Vec3{0.25f * s.radius, -0.45f * s.radius, 0.9f * s.radius};
            const Vec3 p[4] = {c + Vec3{-r, -r * 0.8f, 0}, c + Vec3{-r, r * 0.8f, 0},
                               c + Vec3{r, r * 0.8f, 0}, c + Vec3{r, -r * 0.8f, 0}};
            Quad(atlasTex, p, uv, {0.02f, 0.02f, 0.05f, s.alpha},
                 {static_cast<float>(QuadShape::Dot), 0, 0, 0});
        }
    }

    // Queues a quad with the same colour and flags at all four corners. The flags are shape,
    // desaturation, shape parameter and an unused 0. Nothing is drawn until the batch is flushed.
    void Quad(GLuint texture, const Vec3 p[4], const Vec2 uv[4], Vec4 color, Vec4 flags) {
        gl::QuadVertex v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = {p[i], uv[i], color, flags};
        quads->Add(texture, v);
    }

    // Queues flat geometry in the order given, placed by `toWorld`. World and screen quads both
    // pass through here; for the screen the matrix leads to pixels.
    void AddGeometry(const UIGeometry& geo, const Mat4& toWorld, GLuint atlasTex, const FontAtlas& atlas) {
        for (const UIQuad& q : geo) {
            // A fully transparent quad (a press surface over the screen) would only cost fill.
            if (q.color.a <= 0)
                continue;
            Vec3 p[4];
            for (int i = 0; i < 4; ++i)
                p[i] = Vec3(toWorld * Vec4(q.p[i], 0, 1));
            // An image wins over a texture file, and with neither the quad uses the atlas, which
            // holds the glyphs and the white texel.
            GLuint tex = atlasTex;
            if (q.image) {
                // A changing picture with no pixels yet (a video still opening) shows nothing.
                if (!(tex = textures.Image(*q.image)))
                    continue;
            } else if (q.texture) {
                tex = textures.Picture(*q.texture, atlas);
            }
            // A desaturated Rounded quad with parameter 0.2 gets the flags 3, 1, 0.2, 0.
            Quad(tex, p, q.uv, ToVec4(q.color),
                 {static_cast<float>(q.shape), q.desaturate ? 1.0f : 0.0f, q.shapeParam, 0});
        }
    }

    // Builds each trail as a strip of quads turned toward the eye, from the oldest recorded point
    // to the live head.
    void Trails(Scene& scene, const View& view, GLuint atlasTex, const FontAtlas& atlas) {
        trails.clear();
        scene.FindObjectsOfType(trails);
        const Vec2 white = atlas.WhiteUv();
        // With all corners on the white texel a quad comes out in its plain colour, yet shares the
        // atlas texture with the text.
        const Vec2 uv[4] = {white, white, white, white};
        const Vec3 viewForward = view.rotation * math::kForward;
        for (TrailRenderer* t : trails) {
            // A time of 0 would also divide by zero in the ages below.
            if (!t->IsActiveAndEnabled() || t->Time() <= 0)
                continue;
            trailPoints.clear();
            trailAges.clear();
            for (const auto& p : t->Points()) {
                trailPoints.push_back(p.position);
                // Age 0 is fresh, 1 is faded out: at time 10, a point recorded at 9.75 with a
                // trail time of 0.5 has age 0.5.
                trailAges.push_back(static_cast<float>((t->Now() - p.time) / t->Time()));
            }
            // The head is left out when it equals the newest point, which would add a segment of
            // no length.
            if (trailPoints.empty() || trailPoints.back() != t->Head()) {
                trailPoints.push_back(t->Head());
                trailAges.push_back(0);
            }
            const size_t n = trailPoints.size();
            if (n < 2)
                continue;
            trailSides.resize(n);
            for (size_t i = 0; i < n; ++i) {
                // The direction runs from the previous point to the next; at the two ends the
                // point itself stands in for the missing neighbour.
                const Vec3 tangent = trailPoints[std::min(i + 1, n - 1)] - trailPoints[i > 0 ? i - 1 : 0];
                const Vec3 toEye = view.orthographic ? -viewForward : view.position - trailPoints[i];
                Vec3 side = glm::cross(tangent, toEye);
                const float len = glm::length(side);
                // A trail running straight at the eye, or one that stands still, has no sideways
                // direction. Zero pinches it to a line there instead of dividing by almost
                // nothing.
                trailSides[i] = len > 1e-6f ? side / len : Vec3{0, 0, 0};
            }
            const Color tint = t->SharedMaterial() ? t->SharedMaterial()->BaseColor() : Color{1, 1, 1, 1};
            for (size_t i = 0; i + 1 < n; ++i) {
                const float aa = math::Clamp01(trailAges[i]), ab = math::Clamp01(trailAges[i + 1]);
                // Half the width, as the side is applied both ways: widths 0.2 to 0 at age 0.5
                // give 0.05. Adjoining quads compute the same edge at their common point, so the
                // ribbon has no gaps.
                const float wa = math::Lerp(t->StartWidth(), t->EndWidth(), aa) * 0.5f;
                const float wb = math::Lerp(t->StartWidth(), t->EndWidth(), ab) * 0.5f;
                const Color ca = t->ColorGradient().Evaluate(aa), cb = t->ColorGradient().Evaluate(ab);
                // Quad takes a single colour, so a segment gets the average of its two ends,
                // tinted by the material.
                const Color c{(ca.r + cb.r) * 0.5f * tint.r, (ca.g + cb.g) * 0.5f * tint.g,
                              (ca.b + cb.b) * 0.5f * tint.b, (ca.a + cb.a) * 0.5f * tint.a};
                const Vec3 p[4] = {trailPoints[i] - trailSides[i] * wa, trailPoints[i] + trailSides[i] * wa,
                                   trailPoints[i + 1] + trailSides[i + 1] * wb,
                                   trailPoints[i + 1] - trailSides[i + 1] * wb};
                Quad(atlasTex, p, uv, ToVec4(c), {0, 0, 0, 0});
            }
        }
    }

    // Adds a quad per particle, spanned by the view's right and up directions so that it faces the
    // camera.
    void Particles(Scene& scene, const View& view, GLuint atlasTex, const FontAtlas& atlas) {
        particles.clear();
        scene.FindObjectsOfType(particles);
        const Vec3 right = view.rotation * math::kRight, up = view.rotation * math::kUp;
        const Vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (ParticleSystem* ps : particles) {
            if (!ps->IsActiveAndEnabled() || ps->ParticleCount() == 0)
                continue;
            const auto& mat = ps->RendererMaterial();
            const Color tint = mat ? mat->BaseColor() : Color{1, 1, 1, 1};
            const bool textured = mat && !mat->Texture().empty();
            const GLuint tex = textured ? textures.Picture(mat->Texture(), atlas) : atlasTex;
            for (int i = 0; i < ps->ParticleCount(); ++i) {
                const auto& p = ps->Particles()[i];
                const Vec3 r = right * p.size.x * 0.5f, u = up * p.size.y * 0.5f;
                const Vec3 c[4] = {p.position - r - u, p.position - r + u, p.position + r + u,
                                   p.position + r - u};
                const Vec4 col{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b,
                               p.color.a * tint.a};
                // The first flag is the shape: 0 draws the material's picture, 1 is QuadShape::Dot
                // for particles without one.
                Quad(tex, c, uv, col, {textured ? 0.0f : 1.0f, 0, 0, 0});
            }
        }
    }

    // Adds a quad per sprite in its object's XY plane; without a sprite it is a white 1 x 1 square
    // in the renderer's colour.
    void Sprites(Scene& scene, const FontAtlas& atlas, GLuint atlasTex) {
        sprites.clear();
        scene.FindObjectsOfType(sprites);
        for (SpriteRenderer* s : sprites) {
            if (!s->IsActiveAndEnabled())
                continue;
            const auto& sp = s->GetSprite();
            const Vec2 size = s->WorldSize();
            const Vec2 pivot = sp ? sp->pivot : Vec2{0.5f, 0.5f};
            // The pivot is the point of the picture that sits at the object's origin. Size 2 x 1
            // with pivot 0.5, 0.5 spans -1, -0.5 to 1, 0.5; pivot 0, 0 puts the lower-left corner
            // at the origin.
            const Vec2 lo = -size * pivot, hi = lo + size;
            const Mat4 m = s->transform().LocalToWorldMatrix();
            const Vec3 p[4] = {Vec3(m * Vec4(lo.x, lo.y, 0, 1)), Vec3(m * Vec4(lo.x, hi.y, 0, 1)),
                               Vec3(m * Vec4(hi.x, hi.y, 0, 1)), Vec3(m * Vec4(hi.x, lo.y, 0, 1))};
            const bool textured = sp && !sp->texture.empty();
            Vec2 uv[4];
            if (textured) {
                // `z` and `w` are width and height, not the far corner: 0.5, 0, 0.5, 1 shows the
                // right half of the picture.
                const Vec4 r = sp->uvRect;
                uv[0] = {r.x, r.y};
                uv[1] = {r.x, r.y + r.w};
                uv[2] = {r.x + r.z, r.y + r.w};
                uv[3] = {r.x + r.z, r.y};
            } else {
                uv[0] = uv[1] = uv[2] = uv[3] = atlas.WhiteUv();
            }
            Quad(textured ? textures.Picture(sp->texture, atlas) : atlasTex, p, uv, ToVec4(s->SpriteColor()),
                 {0, 0, 0, 0});
        }
    }

    // Adds the glyph quads of each text, either in its object's plane or, for a text that faces
    // the camera, in the view's plane.
    void WorldTexts(Scene& scene, const View& view, const FontAtlas& atlas, GLuint atlasTex) {
        texts.clear();
        scene.FindObjectsOfType(texts);
        const Mat4 facing = glm::mat4_cast(view.rotation);
        const Vec3 viewForward = view.rotation * math::kForward;
        for (TextMesh* t : texts) {
            if (!t->IsActiveAndEnabled() || t->Text().empty())
                continue;
            const Transform& pose = t->transform();
            Mat4 toWorld = pose.LocalToWorldMatrix();
            if (t->FaceCamera()) {
                const Vec3 scale = pose.LossyScale();
                Vec3 at = pose.Position();
                if (t->TowardEye() > 0) {
                    const Vec3 toEye = view.orthographic ? -viewForward : glm::normalize(view.position - at);
                    // The distance is in the object's units, so its largest scale converts it: 0.5
                    // at scale 1, 2, 1 moves the text 1 world unit toward the eye.
                    at += toEye * (t->TowardEye() * std::max({scale.x, scale.y, scale.z}));
                }
                // Applied right to left: scale, turn to the view, then move. The object's own
                // rotation is left out.
                toWorld = glm::translate(Mat4(1.0f), at) * facing * glm::scale(Mat4(1.0f), scale);
            }
            // FitScale returns exactly 1 when nothing has to shrink, so the comparison is exact.
            // The scale goes on the right and thus works around the anchor point: maximum width 1
            // and text width 1.25 give 0.8.
            if (const float fit = t->FitScale(atlas); fit != 1.0f)
                toWorld = toWorld * glm::scale(Mat4(1.0f), Vec3(fit, fit, 1));
            AddGeometry(t->Geometry(atlas), toWorld, atlasTex, atlas);
        }
    }

    // The quads of every added layer in `space`, into the batch.
    void Layers(Scene& scene, QuadSpace space, const FontAtlas& atlas, GLuint atlasTex) {
        // Hands a layer's geometry on to AddGeometry. It lives on the stack for this call, so a
        // layer must not keep the reference.
        struct Sink final : QuadSink {
            Impl& r;
            const FontAtlas& atlas;
            GLuint atlasTex;
            Sink(Impl& r, const FontAtlas& atlas, GLuint atlasTex) : r(r), atlas(atlas), atlasTex(atlasTex) {}
            void Add(const UIGeometry& geometry, const Mat4& toWorld) override {
                r.AddGeometry(geometry, toWorld, atlasTex, atlas);
            }
        } sink(*this, atlas, atlasTex);
        // Layers draw in the order they were added.
        for (const auto& layer : layers)
            layer->Draw(scene, space, atlas, sink);
    }
};

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : m(std::move(impl)) {}
// Defined here, where Impl is complete, because the owning pointer needs the full type to delete
// it.
GlRenderer::~GlRenderer() = default;

// Needs a current GL context and returns null with the reason in `error` when something is
// missing. Entry points come first, as everything after them calls GL; the uniform locations can
// be looked up only once the shaders are built.
std::unique_ptr<GlRenderer> GlRenderer::Create(ProcLoader loader, std::string& error) {
    const int version = gladLoadGL(reinterpret_cast<GLADloadfunc>(loader));
    if (!version) {
        error = "cannot load the OpenGL entry points";
        return nullptr;
    }
    // The same code runs on desktop GL 3.3 core and on GLES 3.0; the shaders get the matching
    // version line.
    const char* versionText = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const bool gles = versionText && std::string_view(versionText).starts_with("OpenGL ES");
    // Major and minor become one number to compare: 3.3 gives 33, 4.6 gives 46.
    const int have = GLAD_VERSION_MAJOR(version) * 10 + GLAD_VERSION_MINOR(version);
    if (have < (gles ? 30 : 33)) {
        error = std::string(gles ? "OpenGL ES 3.0" : "OpenGL 3.3") + " is needed, the context offers " +
                (versionText ? versionText : "an unknown version");
        return nullptr;
    }
    // The loader fills what the reported version has (and leaves the rest as an earlier context
    // left it); GLES 3.0 has instanced attributes and draws under the GL 3.3 and 3.1 names, so
    // fetch those always (a context that says "ES 3.0", as WebGL2 does, gets only GL 3.0's).
    glad_glVertexAttribDivisor =
        reinterpret_cast<PFNGLVERTEXATTRIBDIVISORPROC>(loader("glVertexAttribDivisor"));
    glad_glDrawElementsInstanced =
        reinterpret_cast<PFNGLDRAWELEMENTSINSTANCEDPROC>(loader("glDrawElementsInstanced"));
    if (!glad_glVertexAttribDivisor || !glad_glDrawElementsInstanced) {
        error = "the OpenGL context has no instanced vertex attributes";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // The checks stop at the first shader that fails, and what was built so far is released with
    // `impl`.
    if (!impl->meshShader.Build("mesh", gl::shaders::kMeshVertex, gl::shaders::kMeshFragment, gles, error) ||
        !impl->quadShader.Build("quad", gl::shaders::kQuadVertex, gl::shaders::kQuadFragment, gles, error) ||
        !impl->plainQuadShader.Build("plain quad", gl::shaders::kQuadVertex, gl::shaders::kPlainQuadFragment,
                                     gles, error) ||
        !impl->backdropShader.Build("backdrop", gl::shaders::kQuadVertex, gl::shaders::kBackdropFragment,
                                    gles, error))
        return nullptr;
    impl->meshViewProj = impl->meshShader.Uniform("u_ViewProj");
    impl->meshExtrude = impl->meshShader.Uniform("u_Extrude");
    impl->meshLightDir = impl->meshShader.Uniform("u_LightDir");
    impl->meshLit = impl->meshShader.Uniform("u_Lit");
    impl->meshEyeDir = impl->meshShader.Uniform("u_EyeDir");
    impl->meshSky = impl->meshShader.Uniform("u_Sky");
    impl->meshGloss = impl->meshShader.Uniform("u_Gloss");
    impl->meshBevel = impl->meshShader.Uniform("u_Bevel");
    impl->plainViewProj = impl->plainQuadShader.Uniform("u_ViewProj");
    impl->plainTexture = impl->plainQuadShader.Uniform("u_Texture");
    impl->backdropViewProj = impl->backdropShader.Uniform("u_ViewProj");
    impl->backdropViewport = impl->backdropShader.Uniform("u_Viewport");
    impl->quadViewProj = impl->quadShader.Uniform("u_ViewProj");
    impl->quadTexture = impl->quadShader.Uniform("u_Texture");
    glGenBuffers(1, &impl->instanceVbo);
    impl->quads = std::make_unique<gl::QuadBatch>();
    glFrontFace(GL_CW); // the engine's triangles wind clockwise on screen when they face the eye
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

// Makes a colour and depth target of the given size and leaves it bound, so later Render and
// ReadPixels calls use it. Any earlier offscreen target is freed first, so this also serves to
// change the size.
void GlRenderer::UseOffscreenTarget(int width, int height) {
    m->DropOffscreen();
    glGenFramebuffers(1, &m->fbo);
    glGenRenderbuffers(1, &m->fboColor);
    glGenRenderbuffers(1, &m->fboDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, m->fboColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, m->fboDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m->fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m->fboColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m->fboDepth);
}

// Binds the window's framebuffer again and frees the offscreen one.
void GlRenderer::UseWindowTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m->DropOffscreen();
}

void GlRenderer::ContentDir(std::string dir) {
    m->textures.ContentDir(std::move(dir));
}
void GlRenderer::LightDirection(Vec3 dir) {
    // `dir` may have any length except zero, which cannot be normalised.
    m->lightDir = glm::normalize(dir);
}
void GlRenderer::AddLayer(std::unique_ptr<QuadLayer> layer) {
    m->layers.push_back(std::move(layer));
}
const FrameStats& GlRenderer::Stats() const {
    return m->stats;
}

// Asks the current context; a string that GL does not return is shown as "?".
std::string GlRenderer::Describe() const {
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(GL_VERSION) + " / " + str(GL_RENDERER);
}

void GlRenderer::Render(Scene& scene, const View& view, int width, int height) {
    Render(scene, view, width, height, ScreenFit{0, 0, width, height});
}

// Clears the whole target but draws inside the `fit` rectangle, whose shape also sets the aspect.
// Binds no framebuffer itself.
void GlRenderer::Render(Scene& scene, const View& view, int targetWidth, int targetHeight,
                        const ScreenFit& fit) {
    Impl& r = *m;
    const gl::DriverAllocations driver; // first draws build the driver's shader variants
    r.stats.drawCalls = 0;
    r.stats.triangles = 0;
    r.stats.stateChanges = 0;
    // The clear ignores the viewport: the bars beside the column get the background too.
    glViewport(0, 0, std::max(1, targetWidth), std::max(1, targetHeight));
    glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
    // A clear obeys the depth mask, so writes must be on or the old depths would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // At least one pixel, so a window shrunk to nothing does not divide by zero in the aspect.
    const int width = std::max(1, fit.width);
    const int height = std::max(1, fit.height);
    glViewport(fit.x, fit.y, width, height);

    const Mat4 viewProj = view.ViewProjection(static_cast<float>(width) / static_cast<float>(height));
    // Maps pixels with the origin at the bottom left to clip space: in a viewport 1080 wide, x =
    // 540 lands at 0.
    const Mat4 screen =
        glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    const FontAtlas& atlas = FontAtlas::Default();
    const GLuint atlasTex = r.textures.Atlas(atlas);
    // Each run of quads draws with the shapes' program only when it holds a shape.
    Mat4 quadMatrix = viewProj;
    // Called back by the batch as it draws. It holds `quadMatrix` by reference, so assigning a new
    // matrix below is enough to switch spaces.
    const auto useProgram = [&](bool shaped) {
        (shaped ? r.quadShader : r.plainQuadShader).Use();
        glUniformMatrix4fv(shaped ? r.quadViewProj : r.plainViewProj, 1, GL_FALSE,
                           glm::value_ptr(quadMatrix));
    };
    // Sets the state for blended quads: both sides visible, tested against depth but not writing
    // it. Both programs get their sampler here, as either may be used in a flush.
    auto useQuads = [&] {
        r.plainQuadShader.Use();
        glUniform1i(r.plainTexture, 0);
        r.quadShader.Use();
        glUniform1i(r.quadTexture, 0);
        glActiveTexture(GL_TEXTURE0);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        ++r.stats.stateChanges;
    };
    if (view.backdrop) {
        r.backdropShader.Use();
        glUniform4f(r.backdropViewport, static_cast<float>(fit.x), static_cast<float>(fit.y),
                    static_cast<float>(width), static_cast<float>(height));
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        // The backdrop leaves no depth behind, so every mesh draws over it whatever its distance.
        glDepthMask(GL_FALSE);
        glDisable(GL_DEPTH_TEST);
        ++r.stats.stateChanges;
        glUniformMatrix4fv(r.backdropViewProj, 1, GL_FALSE, glm::value_ptr(screen));
        r.Backdrop(view, width, height, atlasTex);
        // Flushed at once, while the backdrop's program and matrix are in use.
        r.quads->Flush(r.stats);
        glEnable(GL_DEPTH_TEST);
    }
    r.MeshPasses(scene, view, viewProj);

    useQuads();
    // The world's blended quads, in one batch.
    r.Shadows(atlasTex);
    // Depth is not written here, so the order of these calls decides what blends over what: trails
    // over shadows, texts over sprites, the layers last.
    r.Trails(scene, view, atlasTex, atlas);
    r.Particles(scene, view, atlasTex, atlas);
    r.Sprites(scene, atlas, atlasTex);
    r.WorldTexts(scene, view, atlas, atlasTex);
    r.Layers(scene, QuadSpace::World, atlas, atlasTex);
    // Must come before `quadMatrix` changes, or the world's quads would be placed as screen
    // pixels.
    r.quads->Flush(r.stats, useProgram);

    // Screen canvases over everything, in screen pixels.
    glDisable(GL_DEPTH_TEST);
    ++r.stats.stateChanges;
    quadMatrix = screen;
    r.Layers(scene, QuadSpace::Screen, atlas, atlasTex);
    r.quads->Flush(r.stats, useProgram);

    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    // After the last draw, since the frame's draw lists refer to these copies.
    r.CollectGarbage();
    r.textures.EndFrame();
}

// Copies the bound framebuffer's lower-left width x height pixels into `rgba`, resized to fit.
// Neither size may be negative.
void GlRenderer::ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba) const {
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    // GL returns the bottom row first, so the rows are turned over: with height 3, output row 0
    // comes from row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(height - 1 - y)),
                    row, rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
}

} // namespace engine
