#pragma once
#include "platform/audio/SoundManager.h"

// The game names the sound service without a namespace: clips from UIAudioClips go to
// SoundManager::PlayUISound, music from BGMAudioClips to SoundManager::PlayMusic, pet voices to
// SoundManager::PlaySound.
using engine::SoundManager;
