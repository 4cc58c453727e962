/*
 * Checks the two audio registries, which map an id to a clip for interface sounds and for
 * background music. The first read of a registry uses one already placed in a scene, or else
 * creates an object and fills it from a JSON template of the same name. Lookups return an
 * optional, and a missing id is logged as an error instead of throwing. Each test therefore writes
 * its template or loads its scene before the first read, then checks both the entries and the log.
 */
#include "core/audio/UIAudioClips.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/audio/BGMAudioClips.h"
#include "platform/audio/TestWav.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

// Templates and clips come from a temporary assets folder and clip folder.
class AudioClipsTest : public ::testing::Test {
protected:
    // The asset root and the clip folder are static settings, so the old values are kept and
    // TearDown puts them back; otherwise later tests would look in deleted folders.
    void SetUp() override {
        previousRoot = Resources::Root();
        previousFolder = AudioClip::Folder();
        Resources::SetRoot(assets.Path());
        AudioClip::SetFolder(clips.Path());
        // Template paths are relative to the clip folder. A clip that a test expects to load has
        // to be in this list.
        for (const char* name : {"ui/Click.wav", "ui/Coin.wav", "music/Title.wav"})
            testing_support::WriteWavFile(clips.Path() / name, 0.2);
        SceneManager::RegisterScene("Next", [](Scene&) {});
    }
    void TearDown() override {
        Resources::SetRoot(previousRoot);
        AudioClip::SetFolder(previousFolder);
    }
    // The template is read when the registry is first used, so this must be called before that.
    // The temporary stream closes at the end of the statement, which puts the whole text on disk
    // before anything reads it.
    void WriteTemplate(const std::string& name, const std::string& json) {
        std::ofstream(assets.Path() / (name + ".json")) << json;
    }

    TempDir assets;
    TempDir clips;
    std::filesystem::path previousRoot;
    std::filesystem::path previousFolder;
    // Declared last so that it is destroyed first, while the two folders are still there.
    TestEngine engine;
};

TEST_F(AudioClipsTest, FirstUseCreatesAPersistentRegistryFromTheTemplate) {
    WriteTemplate("UIAudioClips", R"({"uiAudioClips": [
        {"audioType": "ButtonClick", "clip": "ui/Click.wav"},
        {"audioType": "Coin", "clip": "ui/Coin.wav"}]})");
    ScopedLogCapture log;
    UIAudioClips* registry = UIAudioClips::instance();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry->GetGameObject()->Name(), "UIAudioClips");
    EXPECT_TRUE(IsDontDestroyOnLoad(registry->GetGameObject()));
    EXPECT_EQ(registry->uiAudioClips.size(), 2u);

    auto click = UIAudioClips::ButtonClick();
    ASSERT_TRUE(click.has_value());
    EXPECT_EQ(click->audioType, UIAudioType::ButtonClick);
    ASSERT_NE(click->clip, nullptr);
    // A loaded clip is named after its file without folder or extension: "ui/Click.wav" becomes
    // "Click".
    EXPECT_EQ(click->clip->Name(), "Click");
    EXPECT_EQ(UIAudioClips::Coin()->clip->Name(), "Coin");

    SceneManager::LoadScene("Next");
    // The same pointer and a single object after the load show that the registry was kept and not
    // rebuilt.
    EXPECT_EQ(UIAudioClips::instance(), registry);
    EXPECT_EQ(FindObjectsOfType<UIAudioClips>().size(), 1u);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(AudioClipsTest, MissingIdsAreLoggedByNameAndGiveNothing) {
    WriteTemplate("UIAudioClips", R"({"uiAudioClips": [{"audioType": "Coin", "clip": "ui/Coin.wav"}]})");
    ScopedLogCapture log;
    EXPECT_FALSE(UIAudioClips::ButtonClick().has_value());
    // None is looked up like any other id and gets its own error message.
    EXPECT_FALSE(UIAudioClips::instance()->GetAudioInfo(UIAudioType::None).has_value());
    EXPECT_FALSE(UIAudioClips::instance()->GetAudioInfo(UIAudioType::TutorialFinish).has_value());
    std::vector<std::string> errors;
    // Only errors are collected, so a warning from elsewhere cannot disturb the exact comparison
    // of messages and their order.
    for (const auto& e : log.Entries())
        if (e.type == LogType::Error) errors.push_back(e.message);
    EXPECT_EQ(errors,
              (std::vector<std::string>{"ButtonClick audio clip is missing!", "None audio clip is missing!",
                                        "TutorialFinish audio clip is missing!"}));
}

// The entries are, in order, a good one, a repeated id, an unknown id, an absent file, a missing
// clip field and another good one. The last proves that loading goes on after a bad entry.
TEST_F(AudioClipsTest, BadTemplateEntriesAreLoggedAndTheRestStillWorks) {
    WriteTemplate("UIAudioClips", R"({"uiAudioClips": [
        {"audioType": "Coin", "clip": "ui/Coin.wav"},
        {"audioType": "Coin", "clip": "ui/Click.wav"},
        {"audioType": "Evolution2", "clip": "ui/Click.wav"},
        {"audioType": "Gem", "clip": "ui/NoSuchFile.wav"},
        {"audioType": "Heart"},
        {"audioType": "ButtonClick", "clip": "ui/Click.wav"}]})");
    ScopedLogCapture log;
    EXPECT_EQ(UIAudioClips::Coin()->clip->Name(), "Coin");  // the first entry of an id wins
    EXPECT_EQ(UIAudioClips::ButtonClick()->clip->Name(), "Click");
    EXPECT_TRUE(log.Contains(LogType::Error, "appears twice"));
    EXPECT_TRUE(log.Contains(LogType::Error, "unknown audio id \"Evolution2\""));
    EXPECT_TRUE(log.Contains(LogType::Error, "NoSuchFile.wav"));
    EXPECT_TRUE(log.Contains(LogType::Error, "without a text audioType and clip"));
    // An entry whose file cannot be loaded counts as absent, so this lookup adds the usual missing
    // message to the load error.
    EXPECT_FALSE(UIAudioClips::Gem().has_value());
    EXPECT_TRUE(log.Contains(LogType::Error, "Gem audio clip is missing!"));
}

TEST_F(AudioClipsTest, AMissingOrBrokenTemplateGivesAnEmptyRegistry) {
    // The empty text stands for no template file at all and has to come first, because files
    // written in later rounds stay in the folder. The other two are text that does not parse and
    // valid JSON without the expected array.
    for (const char* text : {"", "{ not json", R"({"other": []})"}) {
        SCOPED_TRACE(text);
        if (*text) WriteTemplate("BGMAudioClips", text);
        ScopedLogCapture log;
        EXPECT_FALSE(BGMAudioClips::Title().has_value());
        EXPECT_TRUE(log.Contains(LogType::Error, "the audio template \"BGMAudioClips\""));
        EXPECT_TRUE(log.Contains(LogType::Error, "Title audio clip is missing!"));
        DestroyImmediate(BGMAudioClips::instance()->GetGameObject());  // so the next case loads again
    }
}

TEST_F(AudioClipsTest, ARegistryPlacedInASceneRegistersItselfAndTheTemplateIsNotRead) {
    auto clip = testing_support::MakeClip("Theme", 1.0);
    SceneManager::RegisterScene("WithRegistry", [clip](Scene&) {
        GameObject::Create("Sounds")->AddComponent<BGMAudioClips>(
            std::vector<BGMAudioInfo>{{BGMAudioType::MiniGameFootball, clip}});
    });
    SceneManager::LoadScene("WithRegistry");
    ScopedLogCapture log;
    auto entry = BGMAudioClips::MiniGameFootball();
    ASSERT_TRUE(entry.has_value());
    // The entry must hold the very clip given to the component, not one loaded by name.
    EXPECT_EQ(entry->clip, clip);
    EXPECT_EQ(BGMAudioClips::instance()->GetGameObject()->Name(), "Sounds");
    EXPECT_EQ(log.Count(LogType::Error), 0u);  // no template exists here, and none was asked for

    // When its scene goes, the next read falls back to the template.
    WriteTemplate("BGMAudioClips",
                  R"({"bgmAudioClips": [{"audioType": "Title", "clip": "music/Title.wav"}]})");
    // A registry placed in a scene is not made persistent, unlike one created from a template, so
    // this load destroys it.
    SceneManager::LoadScene("Next");
    EXPECT_EQ(BGMAudioClips::instance()->GetGameObject()->Name(), "BGMAudioClips");
    EXPECT_TRUE(BGMAudioClips::Title().has_value());
}

TEST_F(AudioClipsTest, IdNamesRoundTrip) {
    EXPECT_EQ(ToString(UIAudioType::TutorialFinish), "TutorialFinish");
    // Pins the numeric value, so inserting an id before this one makes the test fail.
    EXPECT_EQ(static_cast<int>(UIAudioType::TutorialFinish), 49);
    EXPECT_EQ(ParseUIAudioType("HitPoop"), UIAudioType::HitPoop);
    EXPECT_EQ(ParseUIAudioType("Evolution2"), std::nullopt);
    // A value without a name is written as its number, while parsing an unknown name gives an
    // empty optional.
    EXPECT_EQ(ToString(static_cast<UIAudioType>(77)), "77");
    EXPECT_EQ(ToString(BGMAudioType::ShowerRoom), "ShowerRoom");
    EXPECT_EQ(ParseBGMAudioType("MiniGameHideNSeek"), BGMAudioType::MiniGameHideNSeek);
}

}  // namespace
