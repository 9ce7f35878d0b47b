/*
 * Makes GL textures from the font atlas, picture files and changing images on demand, and owns
 * them until they are replaced, sit idle too long or the cache is destroyed. Atlas() also serves
 * as the fallback of Picture(), which remembers failed loads so that a path is tried once. Image()
 * resets an idle counter that EndFrame() raises, so EndFrame() should run once per drawn frame.
 * Uploads and deletions need a current GL context, in the destructor too.
 */
#include "engine/render/gl/TextureCache.h"

#include <vector>

#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/TextureImage.h"

namespace engine::gl {
namespace {

GLuint Upload(int w, int h, const unsigned char* rgba) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The minifying filter above reads mip levels; without them the texture would be incomplete.
    // They are built from level 0, so this must follow glTexImage2D.
    glGenerateMipmap(GL_TEXTURE_2D);
    return t;
}

} // namespace

TextureCache::~TextureCache() {
    if (m_atlas)
        glDeleteTextures(1, &m_atlas);
    // Failed loads are stored as 0, which glDeleteTextures ignores.
    for (auto& [k, t] : m_pictures)
        if (t != m_atlas)
            glDeleteTextures(1, &t);
    for (auto& [id, live] : m_images)
        glDeleteTextures(1, &live.texture);
}

// A version change deletes the old texture, so callers should ask again rather than keep the
// returned name.
GLuint TextureCache::Atlas(const FontAtlas& atlas) {
    if (m_atlas && m_atlasVersion == atlas.Version())
        return m_atlas;
    if (m_atlas)
        glDeleteTextures(1, &m_atlas);
    std::vector<unsigned char> rgba;
    int w = 1, h = 1;
    if (atlas.Loaded()) {
        w = FontAtlas::kWidth;
        h = FontAtlas::kHeight;
        const auto& cov = atlas.Coverage();
        rgba.resize(cov.size() * 4);
        // White texels with the coverage as alpha let the vertex colour tint the glyphs: coverage
        // 128 becomes 255, 255, 255, 128.
        for (size_t i = 0; i < cov.size(); ++i) {
            rgba[i * 4 + 0] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
            rgba[i * 4 + 3] = cov[i];
        }
    } else {
        // No font: a single white texel keeps solid quads drawable.
        rgba.assign(4, 255);
    }
    m_atlas = Upload(w, h, rgba.data());
    m_atlasVersion = atlas.Version();
    return m_atlas;
}

GLuint TextureCache::Picture(const std::string& path, const FontAtlas& atlas) {
    // A stored 0 marks an earlier failure. Going through Atlas() each time, instead of storing its
    // texture here, keeps the fallback valid after a re-bake.
    if (auto it = m_pictures.find(path); it != m_pictures.end())
        return it->second ? it->second : Atlas(atlas);
    const std::string full = m_contentDir.empty() ? path : m_contentDir + "/" + path;
    int w = 0, h = 0, n = 0;
    // GL takes the first row as the bottom one, while stb_image delivers the top row first. The
    // setting outlasts this call.
    stbi_set_flip_vertically_on_load(1);
    unsigned char* pixels = stbi_load(full.c_str(), &w, &h, &n, 4);
    GLuint t = 0;
    if (pixels) {
        t = Upload(w, h, pixels);
        stbi_image_free(pixels);
    } else {
        log::Error("texture '{}': {}", full,
                   stbi_failure_reason() ? stbi_failure_reason() : "cannot be read");
    }
    m_pictures.emplace(path, t);
    return t ? t : Atlas(atlas);
}

} // namespace engine::gl

namespace engine::gl {

GLuint TextureCache::Image(const TextureImage& image) {
    if (image.Empty())
        return 0;
    // An unknown id gets a zeroed entry, whose texture 0 and size 0x0 lead it through creation and
    // a full allocation below.
    Live& live = m_images[image.Id()];
    // Reset before the version check, so an unchanged image that is still drawn does not age.
    live.idleFrames = 0;
    if (live.texture && live.version == image.Version())
        return live.texture;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!live.texture) {
        glGenTextures(1, &live.texture);
        glBindTexture(GL_TEXTURE_2D, live.texture);
        // No mipmaps: they would have to be rebuilt for every frame.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, live.texture);
    }
    if (live.width != image.Width() || live.height != image.Height()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.Pixels());
        live.width = image.Width();
        live.height = image.Height();
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, live.width, live.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        image.Pixels());
    }
    live.version = image.Version();
    return live.texture;
}

void TextureCache::EndFrame() {
    for (auto it = m_images.begin(); it != m_images.end();) {
        // The frame that draws an image already raises its counter to 1, so the texture goes at
        // the 121st EndFrame() after the last use.
        if (++it->second.idleFrames > kIdleFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = m_images.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine::gl
