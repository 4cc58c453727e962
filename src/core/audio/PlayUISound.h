#pragma once
#include "core/audio/UIAudioType.h"

namespace core {

// Plays the registered clip of an interface sound on the sound manager's interface channel; a type
// without a clip is logged by the registry and plays nothing.
void PlayUISound(UIAudioType type, bool loop = false, bool isSpeedChangedByTimeScale = false);

}  // namespace core
