/*
 * Drives the SDL backend directly: it plays looped and one-shot voices, pauses and stops them, and
 * fills the channels until more are needed. Open(true) accepts the dummy driver and Open(false)
 * refuses it, which is how the last test gets SoundManager to fall back to its null backend. The
 * driver has to be chosen in the environment before a backend is opened.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/SoundManager.h"
#include "platform/audio/TestWav.h"

using namespace engine;

namespace {

// Runs SDL_mixer on SDL's silent "dummy" driver: real channels and decoding, no hardware.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    // The last argument overwrites a driver that is already set, so a developer's own setting
    // cannot bring in real hardware.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { SoundManager::Close(); }
};

TEST_F(SdlAudioBackendTest, PlaysPausesAndStopsVoicesOnMixerChannels) {
    auto backend = SdlAudioBackend::Open(true);
    if (!backend) GTEST_SKIP() << "SDL cannot open even the dummy audio driver here";
    auto clip = testing_support::MakeClip("Tone", 2.0);
    // Looped, so this voice cannot run out by itself before it is stopped; the other has 2 s to
    // play.
    const int a = backend->Play(clip, true, 0.5f);
    const int b = backend->Play(clip, false, 1.f);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(backend->IsActive(a));
    backend->Pause(a);
    EXPECT_TRUE(backend->IsActive(a));  // paused is not ended
    backend->Resume(a);
    backend->Stop(a);
    EXPECT_FALSE(backend->IsActive(a));
    EXPECT_TRUE(backend->IsActive(b));
    EXPECT_FALSE(backend->IsActive(999));
}

TEST_F(SdlAudioBackendTest, GrowsItsChannelsWhenAllAreBusy) {
    auto backend = SdlAudioBackend::Open(true);
    if (!backend) GTEST_SKIP() << "SDL cannot open even the dummy audio driver here";
    auto clip = testing_support::MakeClip("Tone", 1.0);
    const int start = backend->ChannelCount();
    // Runs start + 1 times: with 8 channels it plays 9 voices. Looping keeps the earlier ones
    // busy, so the last one finds no free channel.
    for (int i = 0; i <= start; ++i) ASSERT_GE(backend->Play(clip, true, 0.1f), 0);
    EXPECT_GT(backend->ChannelCount(), start);
}

TEST_F(SdlAudioBackendTest, TheDummyDriverCountsAsNoDeviceForTheGame) {
    EXPECT_EQ(SdlAudioBackend::Open(false), nullptr);
    SoundManager::Open(false);
    ASSERT_NE(SoundManager::Backend(), nullptr);
    EXPECT_EQ(SoundManager::Backend()->Name(), "null");
}

}  // namespace
