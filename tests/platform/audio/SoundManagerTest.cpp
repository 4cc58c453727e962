/*
 * Tests SoundManager's three channels (music, effects and interface sounds) for volume, fades,
 * pausing, lookup and lifetime. Each play call returns an id; the tests use it to get a handle
 * from the manager or, through VoiceVolume, to read what the backend really plays. RunFor moves
 * the engine and the sound clock together, while Advance moves the backend alone. The manager, the
 * volumes and the time scale are static, so the fixture sets them up before each test and cleans
 * up after it.
 */
#include "platform/audio/SoundManager.h"

#include <gtest/gtest.h>

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/TestWav.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::MakeClip;
using testing_support::TestEngine;

namespace {

// The engine runs frames; the null backend keeps the sound clock, so what plays when is exact.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager takes ownership of the backend; the pointer kept here is for looking into it
        // and must not be used once the manager has let it go.
        backend = SoundManager::UseBackend(std::make_unique<NullAudioBackend>());
        SoundManager::SetMusicVolume(1);
        SoundManager::SetSoundVolume(1);
        SoundManager::SetUISoundVolume(1);
    }
    void TearDown() override {
        // One test stops game time, and the scale would otherwise stay at 0 for the tests after
        // it.
        Time::SetTimeScale(1);
        SoundManager::Close();
    }
    // Goes from the audio id to its voice and then to the backend's record of that voice. A result
    // of -1 means that the audio or its voice is gone, which keeps it apart from a voice playing
    // at volume 0.
    float VoiceVolume(int audioId) {
        const auto* audio = SoundManager::Find(audioId);
        if (!audio) return -1;
        auto voice = backend->Voice(audio->voice);
        return voice ? voice->volume : -1;
    }

    TestEngine engine;
    NullAudioBackend* backend = nullptr;
    // The run times in the tests are chosen around these lengths of 0.5 s and 5 s; changing one
    // shifts which sounds have ended at each check.
    AudioClipPtr shortClip = MakeClip("Click", 0.5);
    AudioClipPtr longClip = MakeClip("Song", 5.0);
};

TEST_F(SoundManagerTest, InterfaceSoundsPlayInRealTimeWhileTheGameIsPaused) {
    Time::SetTimeScale(0);
    for (bool followsTimeScale : {true, false}) {
        SCOPED_TRACE(followsTimeScale);
        const int id = SoundManager::PlayUISound(shortClip, false, followsTimeScale);
        ASSERT_GE(id, 0);
        engine.RunFor(0.3);
        EXPECT_TRUE(SoundManager::GetAudio(id).IsPlaying());
        EXPECT_NEAR(backend->Voice(SoundManager::Find(id)->voice)->position, 0.3, 0.02);
        engine.RunFor(0.3);  // past its 0.5 s although no game time passed
        EXPECT_FALSE(SoundManager::GetAudio(id));
    }
    // Confirms that game time really stood still, so the sounds above were driven by real time.
    EXPECT_EQ(Time::time(), 0.0);
}

TEST_F(SoundManagerTest, LoopedSoundsKeepPlayingUntilStopped) {
    const int ui = SoundManager::PlayUISound(shortClip, true, true);
    const int fx = SoundManager::PlaySound(shortClip, true);
    // Four times the length of the clip, so both sounds must have started over.
    engine.RunFor(2.0);
    EXPECT_TRUE(SoundManager::GetAudio(ui).IsPlaying());
    EXPECT_TRUE(SoundManager::GetAudio(fx).IsPlaying());
    SoundManager::GetAudio(ui).Stop();
    SoundManager::GetSoundAudio(fx).Stop();
    // No frame runs between Stop and this check: stopping takes effect at once.
    EXPECT_FALSE(SoundManager::GetAudio(ui));
    EXPECT_FALSE(SoundManager::GetAudio(fx));
    EXPECT_EQ(backend->ActiveCount(), 0u);
}

TEST_F(SoundManagerTest, EachChannelPlaysAtItsOwnVolume) {
    SoundManager::SetMusicVolume(0.2f);
    SoundManager::SetSoundVolume(0.5f);
    SoundManager::SetUISoundVolume(0.8f);
    const int music = SoundManager::PlayMusic(longClip);
    const int fx = SoundManager::PlaySound(longClip, false);
    const int ui = SoundManager::PlayUISound(longClip, false, true);
    engine.RunFor(1.1);  // the music has faded in
    EXPECT_FLOAT_EQ(VoiceVolume(music), 0.2f);
    EXPECT_FLOAT_EQ(VoiceVolume(fx), 0.5f);
    EXPECT_FLOAT_EQ(VoiceVolume(ui), 0.8f);

    // A change reaches the playing sounds of that channel only.
    SoundManager::SetSoundVolume(0.1f);
    EXPECT_FLOAT_EQ(VoiceVolume(fx), 0.1f);
    EXPECT_FLOAT_EQ(VoiceVolume(ui), 0.8f);
    EXPECT_FLOAT_EQ(VoiceVolume(music), 0.2f);

    // Volumes are clamped to 0..1, so 3 becomes 1 and -1 becomes 0.
    SoundManager::SetUISoundVolume(3.f);
    EXPECT_EQ(SoundManager::UISoundVolume(), 1.f);
    SoundManager::SetMusicVolume(-1.f);
    EXPECT_EQ(SoundManager::MusicVolume(), 0.f);
    // Exactly 0 and not -1: muted music keeps its voice and goes on playing.
    EXPECT_FLOAT_EQ(VoiceVolume(music), 0.f);
}

TEST_F(SoundManagerTest, MusicFadesInOverOneSecondAndPlaysOnce) {
    SoundManager::SetMusicVolume(0.6f);
    const int id = SoundManager::PlayMusic(longClip);
    ASSERT_GE(id, 0);
    EXPECT_FALSE(backend->Plays().back().loop);
    EXPECT_FLOAT_EQ(backend->Plays().back().volume, 0.f);  // never starts loud
    engine.RunFor(0.5);
    // Halfway through the fade: 0.5 x 0.6 = 0.3.
    EXPECT_NEAR(VoiceVolume(id), 0.3f, 0.02f);
    engine.RunFor(0.6);
    EXPECT_FLOAT_EQ(VoiceVolume(id), 0.6f);
    // 0.5 + 0.6 + 4.0 = 5.1 s in total, just past the end.
    engine.RunFor(4.0);  // the 5 s clip has ended
    EXPECT_FALSE(SoundManager::GetAudio(id));
}

TEST_F(SoundManagerTest, NewMusicCrossFadesAndStopAllMusicFadesOut) {
    const int first = SoundManager::PlayMusic(longClip);
    // Lets the first fade-in finish, so that the cross-fade starts from full volume.
    engine.RunFor(1.2);
    auto second = MakeClip("Other", 5.0);
    const int next = SoundManager::PlayMusic(second);
    engine.RunFor(0.5);
    // Both fades take one second: after half of it the old music has fallen from 1 to 0.5 and the
    // new one has risen from 0 to 0.5.
    EXPECT_NEAR(VoiceVolume(first), 0.5f, 0.03f);
    EXPECT_NEAR(VoiceVolume(next), 0.5f, 0.03f);
    EXPECT_TRUE(SoundManager::GetAudio(first).IsPlaying());  // still audible while it fades
    engine.RunFor(0.6);
    // 1.1 s after the change the old music is not just silent but removed.
    EXPECT_FALSE(SoundManager::GetAudio(first));
    EXPECT_FLOAT_EQ(VoiceVolume(next), 1.f);

    const int ui = SoundManager::PlayUISound(longClip, true, true);
    SoundManager::StopAllMusic();
    engine.RunFor(0.5);
    EXPECT_NEAR(VoiceVolume(next), 0.5f, 0.03f);
    engine.RunFor(0.6);
    EXPECT_FALSE(SoundManager::GetAudio(next));
    EXPECT_TRUE(SoundManager::GetAudio(ui).IsPlaying());  // only music stops
}

TEST_F(SoundManagerTest, MusicStoppedBeforeItIsHeardEndsAtOnce) {
    const int id = SoundManager::PlayMusic(longClip);
    // No frame has run since PlayMusic, so the volume is still 0 and there is nothing to fade out.
    SoundManager::StopAllMusic();
    EXPECT_FALSE(SoundManager::GetAudio(id));
    EXPECT_EQ(backend->ActiveCount(), 0u);
}

TEST_F(SoundManagerTest, PausedAudioKeepsItsPlaceAndResumes) {
    const int id = SoundManager::PlayUISound(shortClip, false, true);
    // The same handle is used to the end of the test, so it must follow the audio's state instead
    // of holding a snapshot.
    AudioHandle audio = SoundManager::GetAudio(id);
    engine.RunFor(0.2);
    audio.Pause();
    // Activated means that the audio still exists, playing or paused; IsPlaying is false during a
    // pause.
    EXPECT_TRUE(audio.Activated());
    EXPECT_FALSE(audio.IsPlaying());
    EXPECT_TRUE(audio.IsPaused());
    engine.RunFor(2.0);  // far longer than the clip: a paused sound does not run out
    ASSERT_TRUE(audio.Activated());
    audio.Resume();
    EXPECT_TRUE(audio.IsPlaying());
    engine.RunFor(0.2);
    EXPECT_TRUE(audio.IsPlaying());
    engine.RunFor(0.2);  // 0.2 + 0.2 + 0.2 > 0.5
    EXPECT_FALSE(audio.Activated());
    // A handle of an ended audio is empty and its operations do nothing.
    audio.Stop();
    audio.Resume();
    EXPECT_FALSE(audio.IsPlaying());
    EXPECT_EQ(audio.Clip(), nullptr);
}

TEST_F(SoundManagerTest, LooksUpAudiosByClipAndById) {
    const int ui = SoundManager::PlayUISound(shortClip, false, true);
    const int fx1 = SoundManager::PlaySound(longClip, false);
    const int fx2 = SoundManager::PlaySound(longClip, false);
    EXPECT_NE(fx1, fx2);
    EXPECT_EQ(SoundManager::GetAudio(longClip).AudioID(), fx2);  // the newest of the clip
    EXPECT_EQ(SoundManager::GetAudio(shortClip).AudioID(), ui);
    EXPECT_EQ(SoundManager::GetAudio(ui).Channel(), AudioChannel::UISound);
    EXPECT_FALSE(SoundManager::GetSoundAudio(ui));  // not on the effect channel
    EXPECT_TRUE(SoundManager::GetSoundAudio(fx1));
    // An unknown clip or id gives an empty handle, which tests as false.
    EXPECT_FALSE(SoundManager::GetAudio(MakeClip("NeverPlayed", 1)));
    EXPECT_FALSE(SoundManager::GetAudio(12345));
    SoundManager::GetAudio(fx2).Stop();
    // With the newest one stopped, the lookup by clip falls back to the older audio that is still
    // playing.
    EXPECT_EQ(SoundManager::GetAudio(longClip).AudioID(), fx1);
}

TEST_F(SoundManagerTest, AClipThatRanOutIsGoneBeforeTheNextFrame) {
    const int id = SoundManager::PlaySound(shortClip, false);
    // Moves the sound clock without an engine frame, so the lookup itself has to notice that the
    // voice has ended.
    backend->Advance(1.0);  // the device finished it between frames
    EXPECT_FALSE(SoundManager::GetAudio(id));
    EXPECT_FALSE(SoundManager::GetAudio(shortClip));
}

TEST_F(SoundManagerTest, NothingToPlayIsLoggedAndGivesMinusOne) {
    ScopedLogCapture log;
    EXPECT_EQ(SoundManager::PlayUISound(nullptr, false, true), -1);
    EXPECT_EQ(SoundManager::PlaySound(nullptr, false), -1);
    EXPECT_EQ(SoundManager::PlayMusic(nullptr), -1);
    // One warning for each of the three calls, and nothing reaches the backend.
    EXPECT_EQ(log.Count(LogType::Warning), 3u);
    EXPECT_TRUE(backend->Plays().empty());
}

TEST_F(SoundManagerTest, SoundsSurviveSceneLoadsAndStopWithTheEngine) {
    // The scene is empty, so the sound has nothing in it to depend on.
    SceneManager::RegisterScene("Next", [](Scene&) {});
    const int id = SoundManager::PlayUISound(shortClip, true, true);
    SceneManager::LoadScene("Next");
    engine.RunFrames(3);
    EXPECT_TRUE(SoundManager::GetAudio(id).IsPlaying());
    // Shutdown ends the sounds but must leave the backend alive, since its voices are counted
    // below.
    engine.Get().Shutdown();
    EXPECT_EQ(SoundManager::AudioCount(), 0u);
    EXPECT_EQ(backend->ActiveCount(), 0u);
}

}  // namespace
