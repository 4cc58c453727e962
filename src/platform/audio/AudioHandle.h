#pragma once
#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioClip.h"

namespace engine {

// A caller's view of one audio of the sound manager, by its id. It stays safe to use after the audio
// ended: it then reads as empty and its operations do nothing.
class AudioHandle {
public:
    AudioHandle() = default;
    explicit AudioHandle(int audioId) : id_(audioId) {}

    int AudioID() const { return id_; }
    // True while the sound manager still holds the audio (playing, paused or fading out).
    bool Activated() const;
    explicit operator bool() const { return Activated(); }
    // Sounding now: started, not paused, not ended. A music fading out still plays.
    bool IsPlaying() const;
    bool IsPaused() const;
    AudioChannel Channel() const;
    AudioClipPtr Clip() const;

    // Music fades out over its fade time; other sounds stop at once.
    void Stop() const;
    void Pause() const;
    void Resume() const;

private:
    int id_ = -1;
};

}  // namespace engine
