/*
 * Keeps a list of live audios, each tying a public id to a backend voice. The public play calls
 * end in Play, which starts the voice and adds the entry; Update advances the backend, moves the
 * music fades and removes what has ended. A voice's volume is its group's volume times its own
 * fade. The state behind S() has no lock, so calls belong on the main thread, as the backend
 * requires.
 */
#include "platform/audio/SoundManager.h"

#include <algorithm>

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/audio/SoundManagerDriver.h"
#include "platform/device/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace engine {
namespace {

struct State {
    std::unique_ptr<AudioBackend> backend;
    std::vector<SoundManager::Audio> audios;
    float musicVolume = 1;
    float soundVolume = 1;
    float uiVolume = 1;
    // Only counts up, so a handle to an ended audio cannot match a newer one; -1 stays free to
    // mean failure.
    int nextId = 1;
    Ref<SoundManagerDriver> driver;
};

// Never destroyed: audio must not be torn down during static destruction, after SDL may be gone.
// Close() releases the device at a proper time.
State& S() {
    static State* state = new State();
    return *state;
}

// NaN fails the comparison and becomes 0.
float Clamp01(float v) {
    return v > 0 ? std::min(v, 1.f) : 0.f;
}

// Also returns entries whose voice has already ended, unlike Find. The pointer leads into the
// vector, so it must not be used after an audio is added or erased.
SoundManager::Audio* FindMutable(int audioId) {
    auto& audios = S().audios;
    auto it = std::find_if(audios.begin(), audios.end(), [&](const auto& a) { return a.id == audioId; });
    return it == audios.end() ? nullptr : &*it;
}

void Erase(int audioId) {
    std::erase_if(S().audios, [&](const auto& a) { return a.id == audioId; });
}

}  // namespace

// The audios are stopped first because their voice ids mean something only to the old backend.
void SoundManager::SetBackend(std::unique_ptr<AudioBackend> backend) {
    StopAll();
    S().backend.reset();  // a device must close before another opens
    S().backend = std::move(backend);
}

// Leaves a backend in place whatever happens: if the SDL one does not open, the null one takes
// over and sounds still start and end on time.
void SoundManager::Open(bool silent) {
    SetBackend(nullptr);
    std::unique_ptr<AudioBackend> backend;
    if (!silent) backend = SdlAudioBackend::Open();
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    S().backend = std::move(backend);
}

void SoundManager::Close() {
    SetBackend(nullptr);
}

AudioBackend* SoundManager::Backend() {
    return S().backend.get();
}

// Runs before each voice starts. The device opens on first use; the driver object has to wait for
// a running application and engine, so a sound played earlier starts without it and a later Play
// creates it.
void SoundManager::EnsureReady() {
    State& s = S();
    if (!s.backend) Open(false);
    if (!s.driver && Application::IsPlaying() && Engine::Current()) {
        GameObject* go = GameObject::Create("SoundManager");
        s.driver.Reset(go->AddComponent<SoundManagerDriver>());
        DontDestroyOnLoad(go);
    }
}

float SoundManager::ChannelVolume(AudioChannel channel) {
    switch (channel) {
        case AudioChannel::Music:
            return S().musicVolume;
        case AudioChannel::Sound:
            return S().soundVolume;
        case AudioChannel::UISound:
            return S().uiVolume;
    }
    // Reached only by a value outside the enum, as the switch returns for all three groups.
    return 0;
}

void SoundManager::ApplyVolume(const Audio& audio) {
    if (auto* b = S().backend.get()) b->SetVolume(audio.voice, ChannelVolume(audio.channel) * audio.fade);
}

int SoundManager::Play(AudioChannel channel, const AudioClipPtr& clip, bool loop, float fade) {
    if (!clip) {
        Debug::LogWarning("SoundManager: there is no clip to play");
        return -1;
    }
    EnsureReady();
    State& s = S();
    // The entry is added only once the backend has accepted the clip, so a refused sound uses no
    // id and leaves nothing to clean up.
    const int voice = s.backend->Play(clip, loop, ChannelVolume(channel) * fade);
    if (voice < 0) return -1;
    Audio audio;
    audio.id = s.nextId++;
    audio.channel = channel;
    audio.clip = clip;
    audio.loop = loop;
    audio.voice = voice;
    audio.fade = fade;
    s.audios.push_back(std::move(audio));
    return s.audios.back().id;
}

int SoundManager::PlayUISound(const AudioClipPtr& clip, bool loop, bool /*isSpeedChangedByTimeScale*/) {
    return Play(AudioChannel::UISound, clip, loop, 1);
}

int SoundManager::PlayMusic(const AudioClipPtr& clip) {
    // Checked here as well as in Play, so that a null clip leaves the current music running.
    if (!clip) {
        Debug::LogWarning("SoundManager: there is no music clip to play");
        return -1;
    }
    // Sounding music only begins its fade-out here, while the new one starts at fade 0, so for a
    // while both are in the list and cross-fade.
    StopAllMusic();
    return Play(AudioChannel::Music, clip, false, 0);
}

// Collects the ids first because StopAudio may erase from the list, which would break a loop
// running over it.
void SoundManager::StopAllMusic() {
    std::vector<int> music;
    for (const auto& a : S().audios)
        if (a.channel == AudioChannel::Music) music.push_back(a.id);
    for (int id : music) StopAudio(id);
}

int SoundManager::PlaySound(const AudioClipPtr& clip, bool loop) {
    return Play(AudioChannel::Sound, clip, loop, 1);
}

// Stops music too without a fade, so no voice is left on a backend that is about to be replaced.
void SoundManager::StopAll() {
    State& s = S();
    auto audios = std::move(s.audios);
    s.audios.clear();
    if (s.backend)
        for (const auto& a : audios) s.backend->Stop(a.voice);
}

const SoundManager::Audio* SoundManager::Find(int audioId) {
    const Audio* a = FindMutable(audioId);
    if (!a) return nullptr;
    // A sound that ran out since the last frame is already gone for callers.
    if (!a->paused && (!S().backend || !S().backend->IsActive(a->voice))) return nullptr;
    return a;
}

// Searches from the newest entry, so a clip sounding several times gives its latest audio. Clips
// are compared by address: two loads of the same file are different clips.
AudioHandle SoundManager::GetAudio(const AudioClipPtr& clip) {
    if (!clip) return {};
    const auto& audios = S().audios;
    for (auto it = audios.rbegin(); it != audios.rend(); ++it)
        if (it->clip.get() == clip.get() && Find(it->id)) return AudioHandle(it->id);
    return {};
}

AudioHandle SoundManager::GetAudio(int audioId) {
    return Find(audioId) ? AudioHandle(audioId) : AudioHandle();
}

AudioHandle SoundManager::GetSoundAudio(int audioId) {
    const Audio* a = Find(audioId);
    return a && a->channel == AudioChannel::Sound ? AudioHandle(audioId) : AudioHandle();
}

void SoundManager::StopAudio(int audioId) {
    Audio* a = FindMutable(audioId);
    if (!a) return;
    // Only music that can be heard fades out, and Update finishes the job. Paused music is cut at
    // once because Update skips paused audios and its fade would never move; at fade 0 there is
    // nothing to fade.
    if (a->channel == AudioChannel::Music && !a->paused && a->fade > 0) {
        a->stopping = true;
        return;
    }
    if (S().backend) S().backend->Stop(a->voice);
    Erase(audioId);
}

void SoundManager::PauseAudio(int audioId, bool paused) {
    Audio* a = FindMutable(audioId);
    // Without the Find test a sound that has just run out could be marked paused, and Update,
    // which skips paused audios, would keep it in the list.
    if (!a || a->paused == paused || !Find(audioId)) return;
    a->paused = paused;
    if (paused)
        S().backend->Pause(a->voice);
    else
        S().backend->Resume(a->voice);
}

std::size_t SoundManager::AudioCount() {
    return S().audios.size();
}

float SoundManager::MusicVolume() {
    return S().musicVolume;
}
float SoundManager::SoundVolume() {
    return S().soundVolume;
}
float SoundManager::UISoundVolume() {
    return S().uiVolume;
}

namespace {
// Stores the clamped volume, then applies it to the group's running voices. Multiplying by the
// fade keeps a fade in progress: volume 0.5 at fade 0.5 gives 0.25.
void SetChannelVolume(AudioChannel channel, float& slot, float volume) {
    slot = Clamp01(volume);
    for (const auto& a : S().audios)
        if (a.channel == channel && S().backend) S().backend->SetVolume(a.voice, slot * a.fade);
}
}  // namespace

void SoundManager::SetMusicVolume(float volume) {
    SetChannelVolume(AudioChannel::Music, S().musicVolume, volume);
}
void SoundManager::SetSoundVolume(float volume) {
    SetChannelVolume(AudioChannel::Sound, S().soundVolume, volume);
}
void SoundManager::SetUISoundVolume(float volume) {
    SetChannelVolume(AudioChannel::UISound, S().uiVolume, volume);
}

void SoundManager::Update(double realSeconds) {
    State& s = S();
    if (!s.backend) return;
    const double dt = realSeconds > 0 ? realSeconds : 0;
    // Advance comes before the IsActive checks, so a voice that runs out in this step is removed
    // in the same call.
    s.backend->Advance(dt);
    // The share of a full fade covered in this step: a tenth of kMusicFadeSeconds gives 0.1. Music
    // stopped at fade 0.4 therefore falls silent in 0.4 of the full time.
    const float step = static_cast<float>(dt / kMusicFadeSeconds);
    // Ids are gathered and erased after the loop, since erasing inside it would invalidate the
    // iteration.
    std::vector<int> ended;
    for (auto& a : s.audios) {
        if (a.paused) continue;
        if (!s.backend->IsActive(a.voice)) {
            ended.push_back(a.id);
            continue;
        }
        if (a.stopping) {
            a.fade = std::max(0.f, a.fade - step);
            if (a.fade <= 0) {
                s.backend->Stop(a.voice);
                ended.push_back(a.id);
                continue;
            }
        } else if (a.fade < 1) {
            a.fade = std::min(1.f, a.fade + step);
        } else {
            // Fully faded in and not stopping, so the volume already set still holds.
            continue;
        }
        ApplyVolume(a);
    }
    for (int id : ended) Erase(id);
}

}  // namespace engine
