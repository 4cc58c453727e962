#pragma once
#include "core/audio/BGMAudioType.h"
#include "core/audio/UIAudioType.h"

namespace minigames {

// The mini games' sounds: never looped, following the time scale. Returns the audio id, -1 when
// nothing plays (no clip registered, no sound service).
int PlaySound(UIAudioType type);
// The game's music track; -1 when nothing plays.
int PlayMusic(BGMAudioType type);
// Stops the sound of that id when it still plays.
void StopSound(int audioId);

}  // namespace minigames
