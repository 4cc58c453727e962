/*
 * Maps the voice ids given to callers onto mixer channels, which are reused once their sound ends.
 * Play gets the decoded chunk, takes a free channel and records the pair in channelVoice_ and
 * voiceChannel_. The other calls go through ChannelOf, so the id of an ended sound cannot touch
 * whatever plays on its old channel. Open brings up SDL audio and then the mixer, and the
 * destructor takes them down in reverse.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Debug.h"

namespace engine {
namespace {

constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

// Scales 0..1 to the mixer's integer range, where MIX_MAX_VOLUME is 128: 0.5 gives 64. Negative
// values and NaN fail the test and become 0; values above 1 are capped.
int MixerVolume(float volume) {
    if (!(volume > 0)) return 0;
    return static_cast<int>(std::lround(std::min(volume, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(bool allowSilentDrivers) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("Audio: no audio system (") + SDL_GetError() + "); sounds are silent");
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    const std::string name = driver ? driver : "";
    if (!allowSilentDrivers && (name == "dummy" || name == "disk")) {
        // SDL counts subsystem starts, so each failure from here on gives back the one made above;
        // after success the destructor does it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Debug::LogWarning(std::string("Audio: no audio device opens (") + Mix_GetError() +
                          "); sounds are silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto backend = std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
    // The mixer returns the number of channels it really has, and channelVoice_ gets one slot for
    // each, with -1 for a channel that has started nothing yet.
    backend->channels_ = Mix_AllocateChannels(kInitialChannels);
    backend->channelVoice_.assign(static_cast<size_t>(backend->channels_), -1);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Silence the channels before freeing the chunks they play, and free the chunks before the
    // mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [id, cached] : chunks_) Mix_FreeChunk(cached.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClipPtr& clip) {
    // Keyed by id, not by address, because a new clip may be allocated where a dead one was.
    if (auto it = chunks_.find(clip->Id()); it != chunks_.end()) return it->second.chunk;
    const auto& bytes = clip->WavBytes();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the mixer close rw, on failure too. The chunk holds its own converted samples,
    // so the cache needs only a weak reference to the clip.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Debug::LogError("Audio: cannot decode the clip " + clip->Name() + ": " + Mix_GetError());
        return nullptr;
    }
    chunks_[clip->Id()] = CachedChunk{clip, chunk};
    return chunk;
}

// Frees a chunk only when its clip is gone and no channel holds it, since freeing one in use would
// cut the sound off. Mix_Playing counts paused channels as well, so a paused sound keeps its
// chunk.
void SdlAudioBackend::PruneChunks() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (!it->second.clip.expired()) {
            ++it;
            continue;
        }
        bool inUse = false;
        for (int ch = 0; ch < channels_ && !inUse; ++ch)
            inUse = Mix_Playing(ch) && Mix_GetChunk(ch) == it->second.chunk;
        if (inUse) {
            ++it;
            continue;
        }
        Mix_FreeChunk(it->second.chunk);
        it = chunks_.erase(it);
    }
}

int SdlAudioBackend::Play(const AudioClipPtr& clip, bool loop, float volume) {
    if (!clip) return -1;
    PruneChunks();
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return -1;
    int channel = -1;
    for (int ch = 0; ch < channels_; ++ch)
        if (!Mix_Playing(ch)) {
            channel = ch;
            break;
        }
    if (channel < 0 && channels_ < kMaxChannels) {
        // Channels are numbered from 0, so the old count is the index of the first new one:
        // growing from 32 to 64 uses channel 32.
        channel = channels_;
        channels_ = Mix_AllocateChannels(std::min(channels_ * 2, kMaxChannels));
        channelVoice_.resize(static_cast<size_t>(channels_), -1);
    }
    if (channel < 0) {
        Debug::LogWarning("Audio: every mixer channel is busy; " + clip->Name() + " is not played");
        return -1;
    }
    // Set the volume first so the sound never starts louder than asked.
    Mix_Volume(channel, MixerVolume(volume));
    // The argument counts extra repeats: -1 loops without end, 0 plays once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Debug::LogError("Audio: cannot play " + clip->Name() + ": " + Mix_GetError());
        return -1;
    }
    const int voice = nextVoice_++;
    // The sound that last used this channel has ended; dropping its id here keeps voiceChannel_
    // from collecting dead voices.
    if (int old = channelVoice_[static_cast<size_t>(channel)]; old >= 0) voiceChannel_.erase(old);
    channelVoice_[static_cast<size_t>(channel)] = voice;
    voiceChannel_[voice] = channel;
    return voice;
}

int SdlAudioBackend::ChannelOf(int voice) const {
    auto it = voiceChannel_.find(voice);
    if (it == voiceChannel_.end()) return -1;
    const int channel = it->second;
    // A sound that runs out leaves its map entry behind until the channel is reused, so finding
    // the entry is not enough. A paused channel still counts as playing here.
    if (channelVoice_[static_cast<size_t>(channel)] != voice || !Mix_Playing(channel)) return -1;
    return channel;
}

void SdlAudioBackend::Stop(int voice) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
    voiceChannel_.erase(voice);
}

void SdlAudioBackend::Pause(int voice) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Pause(ch);
}

void SdlAudioBackend::Resume(int voice) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Resume(ch);
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixerVolume(volume));
}

bool SdlAudioBackend::IsActive(int voice) const {
    return ChannelOf(voice) >= 0;
}

}  // namespace engine
