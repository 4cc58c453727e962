#pragma once
#include "core/audio/BGMAudioType.h"
#include "platform/audio/AudioClip.h"

// One entry of the music registry.
struct BGMAudioInfo {
    BGMAudioType audioType = BGMAudioType::Title;
    engine::AudioClipPtr clip;
};
