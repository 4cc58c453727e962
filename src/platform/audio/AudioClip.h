#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sound decoded from a PCM WAV file (8 or 16 bit, mono or stereo). It keeps the file's bytes so a
// backend can hand them to its own decoder, and the samples for anything that inspects the sound.
class AudioClip {
public:
    // The folder clip names are resolved in: the one set, else the clips made at build time.
    static void SetFolder(std::filesystem::path folder);
    static std::filesystem::path Folder();

    // A clip by its path relative to Folder() ("ui/Coin.wav"). A missing, unreadable or malformed file,
    // or a path that leaves the folder, is logged as an error and gives nullptr.
    static std::shared_ptr<AudioClip> Load(std::string_view relativePath);
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file);
    // Parses WAV bytes; on failure returns nullptr and sets error (nothing is logged).
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::vector<uint8_t> bytes,
                                              std::string& error);

    // The file name without folder and extension ("Coin").
    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    int BitsPerSample() const { return bits_; }
    std::size_t FrameCount() const { return frames_; }
    double Length() const { return sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0.0; }
    // One sample in -1..1 (16-bit full scale is 32768).
    float Sample(std::size_t frame, int channel = 0) const;
    const std::vector<uint8_t>& WavBytes() const { return bytes_; }
    // Never reused within a process; backends key their caches on it.
    uint64_t Id() const { return id_; }

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

private:
    AudioClip() = default;

    std::string name_;
    int sampleRate_ = 0;
    int channels_ = 0;
    int bits_ = 0;
    std::size_t frames_ = 0;
    std::size_t dataOffset_ = 0;
    std::vector<uint8_t> bytes_;
    uint64_t id_ = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
