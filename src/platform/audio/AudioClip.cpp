/*
 * Turns WAV bytes into a clip that keeps them unchanged and only notes where the samples lie and
 * how they are laid out. Load resolves a relative path against the shared folder and passes it to
 * LoadFile, which reads the bytes and hands them to FromWav, where the content is checked. Sample
 * decodes single values from those bytes on demand. Clips share only the folder, guarded by a
 * mutex, and an atomic id counter.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/engine/Debug.h"

namespace engine {
namespace {

std::mutex g_folderMutex;
// Starts at 1, so the 0 that id_ defaults to does not belong to a parsed clip.
std::atomic<uint64_t> g_nextClipId{1};

// Returns a reference to shared state, so callers hold g_folderMutex while they use it.
std::filesystem::path& FolderSlot() {
#ifdef TIBBELOT_GENERATED_AUDIO_DIR
    static std::filesystem::path folder = TIBBELOT_GENERATED_AUDIO_DIR;
#else
    static std::filesystem::path folder = "audio";
#endif
    return folder;
}

// WAV numbers are little-endian. Building them byte by byte works at unaligned addresses and on
// any host: 44 AC 00 00 (hex) gives 44100. The caller checks that the bytes exist.
uint32_t Read32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Read16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

void AudioClip::SetFolder(std::filesystem::path folder) {
    std::lock_guard lock(g_folderMutex);
    FolderSlot() = std::move(folder);
}

// Returns a copy taken under the lock, so a later SetFolder cannot change it while the caller
// reads it.
std::filesystem::path AudioClip::Folder() {
    std::lock_guard lock(g_folderMutex);
    return FolderSlot();
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view relativePath) {
    // Normalising first folds inner "..": "ui/../Coin.wav" becomes "Coin.wav" and passes, while
    // "ui/../../Coin.wav" becomes "../Coin.wav" and is refused by its first component.
    const std::filesystem::path relative = std::filesystem::path(relativePath).lexically_normal();
    // The empty test must precede *relative.begin(), as an empty path has no first component. A
    // NUL is refused because fopen would end the name there.
    if (relative.empty() || relative.has_root_path() || *relative.begin() == ".." ||
        relativePath.find('\0') != std::string_view::npos) {
        Debug::LogError("AudioClip: refused the path \"" + std::string(relativePath) +
                        "\", it leaves the clip folder");
        return nullptr;
    }
    return LoadFile(Folder() / relative);
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) {
        Debug::LogError("AudioClip: cannot open " + file.string() + ": " + std::strerror(errno));
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    uint8_t buffer[16384];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart and
    // must be asked before the stream is closed.
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        Debug::LogError("AudioClip: cannot read " + file.string());
        return nullptr;
    }
    std::string error;
    auto clip = FromWav(file.stem().string(), std::move(bytes), error);
    if (!clip) Debug::LogError("AudioClip: " + file.string() + " is not a usable WAV file: " + error);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::vector<uint8_t> bytes,
                                              std::string& error) {
    const std::size_t size = bytes.size();
    const uint8_t* d = bytes.data();
    if (size < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) {
        error = "no RIFF/WAVE header";
        return nullptr;
    }
    bool haveFormat = false;
    uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t rate = 0;
    std::size_t dataOffset = 0, dataSize = 0;
    bool haveData = false;
    std::size_t pos = 12;
    // Chunks may come in any order. Unknown ones are stepped over, a repeated one replaces the
    // earlier, and fewer than 8 bytes left over end the walk without an error.
    while (pos + 8 <= size) {
        const uint8_t* chunk = d + pos;
        const std::size_t chunkSize = Read32(chunk + 4);
        const std::size_t body = pos + 8;
        // The loop condition guarantees body <= size, so this subtraction cannot wrap, whereas
        // body + chunkSize could with a 32-bit size_t.
        if (chunkSize > size - body) {
            error = "chunk \"" + std::string(reinterpret_cast<const char*>(chunk), 4) + "\" is truncated";
            return nullptr;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16) {
                error = "format chunk too short";
                return nullptr;
            }
            format = Read16(d + body);
            channels = Read16(d + body + 2);
            rate = Read32(d + body + 4);
            blockAlign = Read16(d + body + 12);
            bits = Read16(d + body + 14);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            dataOffset = body;
            dataSize = chunkSize;
            haveData = true;
        }
        // Chunks are padded to an even length.
        pos = body + chunkSize + (chunkSize & 1);
    }
    if (!haveFormat || !haveData) {
        error = haveFormat ? "no data chunk" : "no format chunk";
        return nullptr;
    }
    if (format != 1) {
        error = "only uncompressed PCM is supported (format " + std::to_string(format) + ")";
        return nullptr;
    }
    // blockAlign must be the bytes of one frame, for 16-bit stereo 2 * 16 / 8 = 4. That also keeps
    // it above zero for the division that gives frames_.
    if ((bits != 8 && bits != 16) || channels < 1 || channels > 2 || rate < 1000 || rate > 192000 ||
        blockAlign != channels * bits / 8) {
        error = "unsupported layout (" + std::to_string(channels) + " channels, " + std::to_string(bits) +
                " bits, " + std::to_string(rate) + " Hz)";
        return nullptr;
    }
    // make_shared cannot reach the private constructor, hence the plain new.
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = std::move(name);
    clip->sampleRate_ = static_cast<int>(rate);
    clip->channels_ = channels;
    clip->bits_ = bits;
    clip->frames_ = dataSize / blockAlign;  // a trailing partial frame is ignored
    clip->dataOffset_ = dataOffset;
    clip->bytes_ = std::move(bytes);
    clip->id_ = g_nextClipId++;
    return clip;
}

float AudioClip::Sample(std::size_t frame, int channel) const {
    if (frame >= frames_ || channel < 0 || channel >= channels_) return 0.f;
    // Channels are interleaved: in stereo, frame 3 of channel 1 is sample 7, which at 16 bits
    // starts 14 bytes into the data.
    const std::size_t index = frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel);
    // 8-bit WAV samples are unsigned with silence at 128, so 0 gives -1 and 128 gives 0. 16-bit
    // ones are signed, hence the int16_t cast below.
    if (bits_ == 8) return (static_cast<int>(bytes_[dataOffset_ + index]) - 128) / 128.f;
    const uint8_t* p = bytes_.data() + dataOffset_ + index * 2;
    return static_cast<int16_t>(Read16(p)) / 32768.f;
}

}  // namespace engine
