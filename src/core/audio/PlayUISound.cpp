/*
 * Looks the clip up in the registry and passes it to the sound manager. When instance() gives no
 * registry, it returns without logging.
 */
#include "core/audio/PlayUISound.h"

#include "core/audio/UIAudioClips.h"
#include "platform/audio/SoundManager.h"

namespace core {

void PlayUISound(UIAudioType type, bool loop, bool isSpeedChangedByTimeScale) {
    auto* clips = UIAudioClips::instance();
    if (!clips) return;
    if (auto info = clips->GetAudioInfo(type))
        engine::SoundManager::PlayUISound(info->clip, loop, isSpeedChangedByTimeScale);
}

}  // namespace core
