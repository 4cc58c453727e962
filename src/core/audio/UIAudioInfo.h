#pragma once
#include "core/audio/UIAudioType.h"
#include "platform/audio/AudioClip.h"

// One entry of the interface-sound registry.
struct UIAudioInfo {
    UIAudioType audioType = UIAudioType::None;
    engine::AudioClipPtr clip;
};
