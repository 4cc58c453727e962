/*
 * Answers each question about an audio by looking its id up again in SoundManager, so a handle
 * holds no pointer that could dangle. When the lookup gives null, the queries fall back to false,
 * the Sound channel or a null clip.
 */
#include "platform/audio/AudioHandle.h"

#include "platform/audio/SoundManager.h"

namespace engine {

bool AudioHandle::Activated() const {
    return SoundManager::Find(id_) != nullptr;
}

bool AudioHandle::IsPlaying() const {
    const auto* a = SoundManager::Find(id_);
    return a && !a->paused;
}

bool AudioHandle::IsPaused() const {
    const auto* a = SoundManager::Find(id_);
    return a && a->paused;
}

AudioChannel AudioHandle::Channel() const {
    const auto* a = SoundManager::Find(id_);
    return a ? a->channel : AudioChannel::Sound;
}

AudioClipPtr AudioHandle::Clip() const {
    const auto* a = SoundManager::Find(id_);
    return a ? a->clip : nullptr;
}

void AudioHandle::Stop() const {
    SoundManager::StopAudio(id_);
}
void AudioHandle::Pause() const {
    SoundManager::PauseAudio(id_, true);
}
void AudioHandle::Resume() const {
    SoundManager::PauseAudio(id_, false);
}

}  // namespace engine
