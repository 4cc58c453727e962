/*
 * Turns an audio type into a playing sound by looking up its clip entry and passing the clip to
 * SoundManager.
 */
#include "minigames/MiniGameSound.h"

#include "core/audio/BGMAudioClips.h"
#include "core/audio/SoundManager.h"
#include "core/audio/UIAudioClips.h"

namespace minigames {

int PlaySound(UIAudioType type) {
    auto* clips = UIAudioClips::instance();
    if (!clips) return -1;
    auto info = clips->GetAudioInfo(type);
    return info ? SoundManager::PlayUISound(info->clip, false, true) : -1;
}

int PlayMusic(BGMAudioType type) {
    auto* clips = BGMAudioClips::instance();
    if (!clips) return -1;
    auto info = clips->GetAudioInfo(type);
    return info ? SoundManager::PlayMusic(info->clip) : -1;
}

void StopSound(int audioId) {
    // The -1 of a failed start is dropped here, so callers can pass on whatever id they were
    // given.
    if (audioId >= 0 && SoundManager::Find(audioId)) SoundManager::StopAudio(audioId);
}

}  // namespace minigames
