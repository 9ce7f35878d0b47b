#pragma once
// GL textures of the font atlas and of sprite pictures (PNG files under the content folder), made on
// first use. A picture that cannot be read is reported once and drawn white, never as garbage.
// Changing pictures (TextureImage, a video's frames) get a texture each, refreshed in place when
// their version moves on and dropped once they go undrawn for a while.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/gl/Gl.h"

namespace engine {
class FontAtlas;
class TextureImage;
} // namespace engine

namespace engine::gl {

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    void ContentDir(std::string dir) { m_contentDir = std::move(dir); }
    // The atlas texture, uploaded again whenever the atlas was re-baked.
    GLuint Atlas(const FontAtlas& atlas);
    // A sprite texture by its content path; the atlas (white texel) when it cannot be loaded.
    GLuint Picture(const std::string& path, const FontAtlas& atlas);
    // The texture of a changing picture with its newest pixels; 0 while it has none.
    GLuint Image(const TextureImage& image);
    // Ends a drawn frame: textures of changing pictures not drawn for kIdleFrames are deleted.
    void EndFrame();

    static constexpr int kIdleFrames = 120;

private:
    struct Live {
        GLuint texture = 0;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        int idleFrames = 0;
    };
    GLuint m_atlas = 0;
    unsigned m_atlasVersion = 0;
    std::string m_contentDir;
    std::unordered_map<std::string, GLuint> m_pictures;
    std::unordered_map<std::uint64_t, Live> m_images;
};

} // namespace engine::gl
