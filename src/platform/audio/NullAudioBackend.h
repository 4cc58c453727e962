#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

// Plays nothing, but keeps time: a voice ends when Advance has moved it past its clip's length, unless
// it loops or is paused. Used when headless or without an audio device, and by tests, which read
// the recorded calls and voices.
class NullAudioBackend : public AudioBackend {
public:
    struct PlayCall {
        std::string clip;
        bool loop;
        float volume;
    };
    struct VoiceState {
        AudioClipPtr clip;
        bool loop = false;
        bool paused = false;
        float volume = 0;
        double position = 0;  // seconds into the clip
    };

    std::string_view Name() const override { return "null"; }
    int Play(const AudioClipPtr& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsActive(int voice) const override;
    void Advance(double realSeconds) override;

    const std::vector<PlayCall>& Plays() const { return plays_; }
    // The voice while it is active.
    std::optional<VoiceState> Voice(int voice) const;
    std::size_t ActiveCount() const { return voices_.size(); }
    double Clock() const { return clock_; }

private:
    std::map<int, VoiceState> voices_;
    std::vector<PlayCall> plays_;
    int nextVoice_ = 0;
    double clock_ = 0;
};

}  // namespace engine
