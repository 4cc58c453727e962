#pragma once
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Plays through SDL2_mixer on the default audio device. Every sound takes a mixer channel; channels
// grow when all are busy. Decoded clips are cached until their clip is gone and no channel uses them.
class SdlAudioBackend : public AudioBackend {
public:
    // nullptr (logged) when no audio device opens. SDL's "dummy" and "disk" drivers count as no device
    // unless allowed, so a run without sound hardware gets the silent backend.
    static std::unique_ptr<SdlAudioBackend> Open(bool allowSilentDrivers = false);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::string_view Name() const override { return "sdl_mixer"; }
    int Play(const AudioClipPtr& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsActive(int voice) const override;

    int ChannelCount() const { return channels_; }

private:
    SdlAudioBackend() = default;
    // The mixer channel playing this voice, or -1 when it ended.
    int ChannelOf(int voice) const;
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    void PruneChunks();

    struct CachedChunk {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk;
    };
    std::map<uint64_t, CachedChunk> chunks_;
    std::vector<int> channelVoice_;  // the voice each channel last started
    std::map<int, int> voiceChannel_;
    int channels_ = 0;
    int nextVoice_ = 0;
};

}  // namespace engine
