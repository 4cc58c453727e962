#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioHandle.h"

namespace engine {

// The game's sound service: music, effect (Sound) and interface (UISound) channels with one global
// volume each. Everything is static and main-thread only. Interface sounds and effects play at normal
// speed whatever the time scale; music fades in and out over kMusicFadeSeconds of real time.
// While the engine runs, a persistent "SoundManager" object advances fades and drops ended audios
// once per frame; without one, call Update yourself.
class SoundManager {
public:
    static constexpr double kMusicFadeSeconds = 1.0;

    // One sound the manager holds, from its start until it ends or is stopped.
    struct Audio {
        int id = -1;
        AudioChannel channel = AudioChannel::Sound;
        AudioClipPtr clip;
        bool loop = false;
        int voice = -1;
        bool paused = false;
        bool stopping = false;  // fading out, then stops
        float fade = 1;         // 0..1, multiplies the channel volume
    };

    // Chooses the output: silent (the null backend) or the audio device, which falls back to silent
    // when none opens. Stops whatever played. Without a call, the first sound opens the device.
    static void Open(bool silent);
    // Installs a backend (tests use NullAudioBackend to watch the calls) and returns it.
    template <class B>
    static B* UseBackend(std::unique_ptr<B> backend) {
        B* raw = backend.get();
        SetBackend(std::move(backend));
        return raw;
    }
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Stops everything and releases the device; a later sound opens it again.
    static void Close();
    static AudioBackend* Backend();

    // On the interface channel at the interface volume, looped when asked, always at normal speed:
    // isSpeedChangedByTimeScale has no effect. Returns the audio id, or -1 when nothing plays.
    static int PlayUISound(const AudioClipPtr& clip, bool loop, bool isSpeedChangedByTimeScale);
    // The music track: plays the clip once at the music volume, fading in; music already playing
    // fades out. Returns the audio id, or -1.
    static int PlayMusic(const AudioClipPtr& clip);
    // Fades out and then stops every music audio.
    static void StopAllMusic();
    // On the effect channel at the effect volume. Returns the audio id, or -1.
    static int PlaySound(const AudioClipPtr& clip, bool loop);
    // Stops every audio at once, music included.
    static void StopAll();

    // The newest audio of the clip on any channel; empty when none.
    static AudioHandle GetAudio(const AudioClipPtr& clip);
    // The audio of the id on any channel, or only on the effect channel; empty when none.
    static AudioHandle GetAudio(int audioId);
    static AudioHandle GetSoundAudio(int audioId);

    // Global volumes, 0..1 (values outside are clamped); a change reaches playing audios at once.
    static float MusicVolume();
    static void SetMusicVolume(float volume);
    static float SoundVolume();
    static void SetSoundVolume(float volume);
    static float UISoundVolume();
    static void SetUISoundVolume(float volume);

    // Advances fades by real (unscaled) seconds and drops the audios that ended.
    static void Update(double realSeconds);

    // The audio of an id while the manager holds it.
    static const Audio* Find(int audioId);
    static void StopAudio(int audioId);
    static void PauseAudio(int audioId, bool paused);
    static std::size_t AudioCount();

private:
    static int Play(AudioChannel channel, const AudioClipPtr& clip, bool loop, float fade);
    static float ChannelVolume(AudioChannel channel);
    static void ApplyVolume(const Audio& audio);
    static void EnsureReady();
};

}  // namespace engine
