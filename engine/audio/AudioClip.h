#pragma once
// A sound loaded from a file. The whole file is kept in memory (our clips are a few KB); back ends
// decode it into their own form when they first play it. Only uncompressed RIFF/WAVE files are
// read: 8-, 16-, 24- or 32-bit PCM or 32-bit float, any rate, mono or more channels.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Null when the file cannot be read or is not a WAV file we can play; `error` then names the
    // file and the fault.
    static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file, std::string& error);
    static std::shared_ptr<const AudioClip> FromBytes(std::vector<unsigned char> bytes, std::string name,
                                                      std::string& error);

    // The file name without its extension ("click").
    const std::string& Name() const { return m_name; }
    // Unique in the process and never reused, so a back end's cache keyed by it never mixes clips.
    std::uint64_t Id() const { return m_id; }
    int Channels() const { return m_channels; }
    int SampleRate() const { return m_sampleRate; }
    int BitsPerSample() const { return m_bitsPerSample; }
    std::int64_t Frames() const { return m_frames; }
    double Length() const { return m_sampleRate > 0 ? static_cast<double>(m_frames) / m_sampleRate : 0.0; }
    // The file as read.
    const std::vector<unsigned char>& Bytes() const { return m_bytes; }

private:
    AudioClip() = default;

    std::string m_name;
    std::uint64_t m_id = 0;
    int m_channels = 0;
    int m_sampleRate = 0;
    int m_bitsPerSample = 0;
    std::int64_t m_frames = 0;
    std::vector<unsigned char> m_bytes;
};

} // namespace engine
