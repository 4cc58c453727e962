/*
 * Checks how AudioClip turns WAV bytes into frames, samples and a length, and how it loads clips
 * by name from a folder. The parsing tests start from the well-formed bytes of WavBytes and patch
 * them at fixed offsets of its 44-byte header, so a change to that layout breaks them. A failed
 * parse has to give a null clip and a reason in the error string; a failed Load has to give null
 * and a logged error. The clip folder is static state, so the test that changes it saves the old
 * one first and puts it back.
 */
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/audio/TestWav.h"
#include "platform/engine/Debug.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::WavBytes;

namespace {

// The vector is taken by value, so the caller's base file stays intact for the next case. strlen
// leaves out the terminator, so a four-letter tag overwrites exactly four bytes; the text must fit
// between the offset and the end.
std::vector<uint8_t> Corrupt(std::vector<uint8_t> bytes, std::size_t at, const char* text) {
    std::memcpy(bytes.data() + at, text, std::strlen(text));
    return bytes;
}

// Low byte first, as WAV stores its numbers: the value 3 becomes the bytes 3, 0.
void Set16(std::vector<uint8_t>& b, std::size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

TEST(AudioClipTest, ReadsTheLayoutAndSamplesOfPcmFiles) {
    struct Case {
        int rate, channels, bits;
    };
    for (Case c : {Case{8000, 1, 16}, Case{22050, 2, 16}, Case{16000, 1, 8}}) {
        SCOPED_TRACE(std::to_string(c.channels) + "ch " + std::to_string(c.bits) + "bit");
        std::string error;
        auto clip = AudioClip::FromWav("tone", WavBytes(0.5, c.rate, c.channels, c.bits), error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->SampleRate(), c.rate);
        EXPECT_EQ(clip->Channels(), c.channels);
        // A frame counts once however many channels it has: half a second at 22050 Hz is 11025
        // frames in stereo too.
        EXPECT_EQ(clip->FrameCount(), static_cast<std::size_t>(c.rate / 2));
        EXPECT_NEAR(clip->Length(), 0.5, 1e-9);
        // A quarter-amplitude sine: its peak reads back near 0.25 in either channel.
        float peak = 0;
        // Reads the last channel, so the stereo case proves that the second sample of each frame
        // is found.
        for (std::size_t f = 0; f < clip->FrameCount(); ++f)
            peak = std::max(peak, clip->Sample(f, c.channels - 1));
        EXPECT_NEAR(peak, 0.25, 0.02);
        EXPECT_EQ(clip->Sample(clip->FrameCount()), 0.f);  // past the end reads as silence
    }
}

TEST(AudioClipTest, SkipsUnknownChunksIncludingOddSizedPadding) {
    auto wav = WavBytes(0.1);
    // Insert a 3-byte "LIST" chunk (padded to 4) between "fmt " and "data".
    const std::vector<uint8_t> extra = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is where "data" begins: 12 bytes of RIFF header plus 24 of the "fmt " chunk. The
    // chunk says 3 bytes but takes 4, so a reader that ignores the padding would look for the next
    // tag one byte early.
    wav.insert(wav.begin() + 36, extra.begin(), extra.end());
    std::string error;
    auto clip = AudioClip::FromWav("padded", wav, error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->FrameCount(), 800u);
}

TEST(AudioClipTest, RejectsMalformedFilesWithAReason) {
    auto base = WavBytes(0.1);
    auto truncated = base;
    // The data chunk still announces 1600 bytes while 1590 are left.
    truncated.resize(base.size() - 10);
    auto floatFormat = base;
    // Offset 20 holds the format tag, where 1 is PCM and 3 is floating point.
    Set16(floatFormat, 20, 3);
    auto threeChannels = base;
    // Offset 22 holds the channel count.
    Set16(threeChannels, 22, 3);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // The reason is a fragment of the expected message, not its full text. Renaming the tag at 36
    // turns the samples into an unknown chunk, so the reader gets to the end without having met
    // "data".
    const Case cases[] = {
        {"empty", {}, "RIFF"},
        {"not riff", Corrupt(base, 0, "RIFX"), "RIFF"},
        {"truncated data", truncated, "truncated"},
        {"float samples", floatFormat, "PCM"},
        {"three channels", threeChannels, "unsupported"},
        {"no data chunk", Corrupt(base, 36, "junk"), "no data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(AudioClip::FromWav("bad", c.bytes, error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(AudioClipTest, LoadsByNameFromTheFolderAndRefusesPathsOutsideIt) {
    testing_support::TempDir dir;
    const auto previous = AudioClip::Folder();
    AudioClip::SetFolder(dir.Path());
    testing_support::WriteWavFile(dir.Path() / "ui" / "Ping.wav", 0.2);
    {
        ScopedLogCapture log;
        auto clip = AudioClip::Load("ui/Ping.wav");
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), "Ping");
        // Checked before the failing loads below, which add errors to the same capture.
        EXPECT_EQ(log.Count(LogType::Error), 0u);

        EXPECT_EQ(AudioClip::Load("ui/Missing.wav"), nullptr);
        EXPECT_TRUE(log.Contains(LogType::Error, "Missing.wav"));
        EXPECT_EQ(AudioClip::Load("../outside.wav"), nullptr);
        EXPECT_EQ(AudioClip::Load("/etc/passwd"), nullptr);
        EXPECT_TRUE(log.Contains(LogType::Error, "leaves the clip folder"));
    }
    AudioClip::SetFolder(previous);
}

TEST(AudioClipTest, EveryClipHasItsOwnId) {
    // Same name and same samples, so the id is what tells the two clips apart.
    auto a = testing_support::MakeClip("a", 0.1);
    auto b = testing_support::MakeClip("a", 0.1);
    EXPECT_NE(a->Id(), b->Id());
}

}  // namespace
