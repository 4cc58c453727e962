/*
 * Checks the audio clips produced by the build against the registries that name them. The
 * interface and music tests expand the id lists into registry lookups and pass each clip to a
 * shared check of format, length, loudness and silent ends, while the pet voices are loaded by
 * path. The last test compares the registries with the manifest written next to the clips, so an
 * id without a file shows up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "core/audio/BGMAudioClips.h"
#include "core/audio/UIAudioClips.h"
#include "platform/engine/Debug.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// The clips the build synthesised, read through the shipped templates as the game reads them.
class GeneratedClipsTest : public ::testing::Test {
protected:
    // Takes the largest absolute sample, so a negative swing counts as much as a positive one; a
    // clip with no frames gives 0 and fails the audible limit.
    static float Peak(const AudioClip& clip) {
        float peak = 0;
        for (std::size_t f = 0; f < clip.FrameCount(); ++f) peak = std::max(peak, std::abs(clip.Sample(f)));
        return peak;
    }
    static void ExpectWellFormed(const std::string& id, const AudioClipPtr& clip) {
        SCOPED_TRACE(id);
        // A missing clip ends only this helper, not the calling test, so the remaining ids are
        // still checked.
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->BitsPerSample(), 16);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_GT(clip->Length(), 0.05);
        const float peak = Peak(*clip);
        EXPECT_GT(peak, 0.1f);   // audible
        EXPECT_LT(peak, 0.95f);  // and never at full scale
        // Every clip starts and ends in silence, so neither a start nor a loop seam clicks.
        EXPECT_LT(std::abs(clip->Sample(0)), 0.01f);
        EXPECT_LT(std::abs(clip->Sample(clip->FrameCount() - 1)), 0.01f);
    }
    testing_support::TestEngine engine;
};

TEST_F(GeneratedClipsTest, EveryInterfaceSoundIdHasAWellFormedClip) {
    ScopedLogCapture log;
    std::vector<std::pair<std::string, std::optional<UIAudioInfo>>> entries;
// The type list calls this macro once per id. Stringising the name keeps the failure trace
// readable, and a lookup without a result stays an empty optional, which the loop turns into a
// null clip.
#define TIBBELOT_ENTRY(name, value) entries.emplace_back(#name, UIAudioClips::name());
    TIBBELOT_UI_AUDIO_TYPES(TIBBELOT_ENTRY)
#undef TIBBELOT_ENTRY
    for (const auto& [name, entry] : entries) ExpectWellFormed(name, entry ? entry->clip : nullptr);
    EXPECT_EQ(UIAudioClips::instance()->audioClipsDict.size(), 50u);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(GeneratedClipsTest, EveryMusicIdHasALoopLongEnoughToCarryAScene) {
    ScopedLogCapture log;
    std::vector<std::pair<std::string, std::optional<BGMAudioInfo>>> entries;
#define TIBBELOT_ENTRY(name, value) entries.emplace_back(#name, BGMAudioClips::name());
    TIBBELOT_BGM_AUDIO_TYPES(TIBBELOT_ENTRY)
#undef TIBBELOT_ENTRY
    for (const auto& [name, entry] : entries) {
        ExpectWellFormed(name, entry ? entry->clip : nullptr);
        // The check above returns here even after failing on a null clip, so the length test needs
        // its own guard.
        if (entry && entry->clip) {
            EXPECT_GT(entry->clip->Length(), 10.0) << name;
        }
    }
    EXPECT_EQ(BGMAudioClips::instance()->audioClipsDict.size(), 11u);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(GeneratedClipsTest, PetVoicesAreGeneratedToo) {
    for (const char* id : {"MaxCarePlay", "MaxCareClearness", "MaxCareHungry", "Refusal", "Wakeup",
                           "TouchClearness", "LowClearness", "TouchPlay1", "TouchPlay2", "Sleep"})
        ExpectWellFormed(id, AudioClip::Load(std::string("voice/") + id + ".wav"));
}

TEST_F(GeneratedClipsTest, TheManifestListsExactlyTheFilesOfTheRegistries) {
    std::ifstream manifest(AudioClip::Folder() / "clips.txt");
    ASSERT_TRUE(manifest) << "the clip generator did not run";
    std::set<std::string> listed;
    for (std::string line; std::getline(manifest, line);) listed.insert(line);
    // The total is 50 interface clips, 11 music clips and the 10 pet voices: 71 distinct lines. A
    // set drops repeated lines, so duplicates cannot make up for a missing file.
    EXPECT_EQ(listed.size(), 71u);
    for (const auto& [type, info] : UIAudioClips::instance()->audioClipsDict)
        EXPECT_TRUE(listed.count("ui/" + info.clip->Name() + ".wav")) << ToString(type);
    for (const auto& [type, info] : BGMAudioClips::instance()->audioClipsDict)
        EXPECT_TRUE(listed.count("music/" + info.clip->Name() + ".wav")) << ToString(type);
}

}  // namespace
