#pragma once
// GL textures of the font atlas and of sprite pictures (PNG files under the content folder), made on
// first use. A picture that cannot be read is reported once and drawn white, never as garbage.
#include <string>
#include <unordered_map>

#include "engine/render/gl/Gl.h"

namespace engine {
class FontAtlas;
}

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

private:
    GLuint m_atlas = 0;
    unsigned m_atlasVersion = 0;
    std::string m_contentDir;
    std::unordered_map<std::string, GLuint> m_pictures;
};

} // namespace engine::gl
