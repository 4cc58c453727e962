/*
 * Simulates playback with a map of voices and a clock that only Advance moves. Play adds an entry,
 * and Advance ages the unpaused ones and drops those that have run out. Being in the map is what
 * makes a voice active, so calls with an ended id change nothing.
 */
#include "platform/audio/NullAudioBackend.h"

#include <cmath>

namespace engine {

int NullAudioBackend::Play(const AudioClipPtr& clip, bool loop, float volume) {
    if (!clip) return -1;
    plays_.push_back({clip->Name(), loop, volume});
    const int id = nextVoice_++;
    voices_[id] = VoiceState{clip, loop, false, volume, 0.0};
    return id;
}

void NullAudioBackend::Stop(int voice) {
    voices_.erase(voice);
}

void NullAudioBackend::Pause(int voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
}

void NullAudioBackend::Resume(int voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}

void NullAudioBackend::SetVolume(int voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

bool NullAudioBackend::IsActive(int voice) const {
    return voices_.count(voice) != 0;
}

void NullAudioBackend::Advance(double realSeconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(realSeconds > 0)) return;
    clock_ += realSeconds;
    for (auto it = voices_.begin(); it != voices_.end();) {
        VoiceState& v = it->second;
        if (!v.paused) {
            v.position += realSeconds;
            const double length = v.clip->Length();
            if (v.loop) {
                // Wraps the position: 2.5 s into a 1 s loop becomes 0.5 s. An empty clip is left
                // out because fmod by zero gives NaN.
                if (length > 0) v.position = std::fmod(v.position, length);
            } else if (v.position >= length) {
                it = voices_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

std::optional<NullAudioBackend::VoiceState> NullAudioBackend::Voice(int voice) const {
    if (auto it = voices_.find(voice); it != voices_.end()) return it->second;
    return std::nullopt;
}

}  // namespace engine
