#pragma once
// A picture whose pixels change while it is shown (a playing video): the renderer uploads it again
// whenever its version moved on. The pixels belong to whoever fills the image and must stay valid
// until they are replaced; with none the image draws nothing.
#include <atomic>
#include <cstdint>

namespace engine {

class TextureImage {
public:
    TextureImage() : m_id(s_nextId.fetch_add(1, std::memory_order_relaxed)) {}
    TextureImage(const TextureImage&) = delete;
    TextureImage& operator=(const TextureImage&) = delete;

    // RGBA, rows top-down, `width * 4` bytes a row. Null (or no size) shows nothing.
    void Set(const std::uint8_t* rgba, int width, int height) {
        m_rgba = rgba;
        m_width = width;
        m_height = height;
        ++m_version;
    }
    void Clear() { Set(nullptr, 0, 0); }

    const std::uint8_t* Pixels() const { return m_rgba; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return !m_rgba || m_width <= 0 || m_height <= 0; }
    // Rises with every Set; the renderer compares it with what it uploaded last.
    std::uint64_t Version() const { return m_version; }
    // Unique for the run, so a renderer can key its textures on it (an address may be reused).
    std::uint64_t Id() const { return m_id; }

private:
    static inline std::atomic<std::uint64_t> s_nextId{1};
    std::uint64_t m_id;
    std::uint64_t m_version = 0;
    const std::uint8_t* m_rgba = nullptr;
    int m_width = 0;
    int m_height = 0;
};

} // namespace engine
