#pragma once
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace engine {

// The output the sound manager plays through. A voice is one clip sounding; its id is the backend's
// own and never reused while the backend lives. Volumes are 0..1. Main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view Name() const = 0;
    // Starts the clip; -1 when it cannot be played (the backend logs why).
    virtual int Play(const AudioClipPtr& clip, bool loop, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // True while the voice has not ended: sounding or paused.
    virtual bool IsActive(int voice) const = 0;
    // Real time that passed since the last call; only backends without a device clock use it.
    virtual void Advance(double /*realSeconds*/) {}
};

}  // namespace engine
