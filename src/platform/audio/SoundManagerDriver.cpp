/*
 * Passes each frame's unscaled time to the sound manager and stops every audio on destruction.
 */
#include "platform/audio/SoundManagerDriver.h"

#include "platform/audio/SoundManager.h"
#include "platform/engine/Time.h"

namespace engine {

void SoundManagerDriver::Update() {
    SoundManager::Update(Time::unscaledDeltaTime());
}

void SoundManagerDriver::OnDestroy() {
    SoundManager::StopAll();
}

}  // namespace engine
