/*
 * Turns the bytes of a RIFF/WAVE file into an immutable clip, checking the header and sample
 * format but decoding no samples. Load reads the whole file and hands it to FromBytes, which walks
 * the chunks once, collects the format fields and the data size, and builds the clip only after
 * the checks pass. Failure gives null with the reason in error; Load puts the path in front.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Little-endian whatever the host's byte order: 44 AC 00 00 reads as 0xAC44, which is 44100. The
// caller makes sure that at + 3 is inside the buffer.
std::uint32_t U32(const std::vector<unsigned char>& b, size_t at) {
    return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
           (std::uint32_t{b[at + 3]} << 24);
}
std::uint16_t U16(const std::vector<unsigned char>& b, size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
bool Tag(const std::vector<unsigned char>& b, size_t at, const char* tag) {
    return b[at] == tag[0] && b[at + 1] == tag[1] && b[at + 2] == tag[2] && b[at + 3] == tag[3];
}

std::atomic<std::uint64_t> g_nextId{1};

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

} // namespace

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return nullptr;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto clip = FromBytes(std::move(bytes), file.stem().string(), error);
    if (!clip)
        error = file.string() + ": " + error;
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromBytes(std::vector<unsigned char> bytes, std::string name,
                                                      std::string& error) {
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
        error = "not a WAV file (no RIFF/WAVE header)";
        return nullptr;
    }
    std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0;
    // -1 means no data chunk was seen; an empty one gives 0 and still makes a clip, with no
    // frames.
    std::int64_t dataSize = -1;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = U32(bytes, at + 4);
        const size_t body = at + 8;
        // The loop condition keeps body within the buffer, so this subtraction cannot wrap,
        // whereas adding a huge size to body could where size_t is 32 bits.
        if (size > bytes.size() - body) {
            error = "a chunk runs past the end of the file (truncated?)";
            return nullptr;
        }
        if (Tag(bytes, at, "fmt ")) {
            if (size < 16) {
                error = "the format chunk is too short";
                return nullptr;
            }
            format = U16(bytes, body);
            channels = U16(bytes, body + 2);
            rate = U32(bytes, body + 4);
            blockAlign = U16(bytes, body + 12);
            bits = U16(bytes, body + 14);
            // The extensible form holds the real format code at offset 24, so the chunk must reach
            // at least 26 bytes.
            if (format == kExtensible && size >= 26)
                format = U16(bytes, body + 24);
        } else if (Tag(bytes, at, "data")) {
            dataSize = size;
        }
        at = body + size + (size & 1); // chunks are padded to an even size
    }
    // These stay zero when no format chunk was met; a zero blockAlign would also divide by zero
    // below.
    if (channels == 0 || rate == 0 || blockAlign == 0) {
        error = "no usable format chunk";
        return nullptr;
    }
    const bool pcm = format == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool flt = format == kFloat && bits == 32;
    if (!pcm && !flt) {
        error = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) +
                " bits (uncompressed PCM or 32-bit float only)";
        return nullptr;
    }
    if (dataSize < 0) {
        error = "no data chunk";
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->m_name = std::move(name);
    clip->m_id = g_nextId++;
    clip->m_channels = channels;
    clip->m_sampleRate = static_cast<int>(rate);
    clip->m_bitsPerSample = bits;
    // Whole frames only: 4002 bytes at 4 bytes a frame give 1000.
    clip->m_frames = dataSize / blockAlign;
    clip->m_bytes = std::move(bytes);
    return clip;
}

} // namespace engine
