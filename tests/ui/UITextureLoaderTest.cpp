/*
 * Writes small sprite definitions to a temporary folder and checks how the loader gathers them by
 * name and answers lookups. The resource root and the sprite registry outlive a single test, so
 * the fixture switches and clears them before each test and again after it. Loading is spread over
 * frames: a test calls StartProcess, runs the engine until isLoaded is set and only then asks for
 * sprites. Reset takes the loader back to the unloaded state.
 */
#include "ui/UITextureLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SpriteRegistry.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Gives one member of a JSON object without a comma after it, so callers put ", " between several.
std::string Dot(const std::string& name) {
    return "\"" + name + "\": {\"size\": [4, 4], \"shape\": \"circle\", \"fill\": \"#FF0000\"}";
}

// Sprite definitions of our own in a temporary resource folder: the price icons and Cheese's portraits
// under the UI folder, one food and one mission icon.
class UITextureLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = Resources::Root();
        Resources::SetRoot(dir_.Path());
        // Cleared after the switch of root, so that definitions read from another folder do not
        // answer here.
        SpriteRegistry::Reset();
        Write("sprites/ui.json", "{\"folder\": \"Textures/UI\", \"sprites\": {" + Dot("icon_coin") + ", " +
                                     Dot("icon_gem") + ", " + Dot("icon_ad") + ", " +
                                     Dot("thumbnail_Cheese") + ", " + Dot("thumbnail_tired_Cheese") + "}}");
        Write("sprites/food.json",
              "{\"folder\": \"Textures/Food\", \"sprites\": {" + Dot("food_apple") + "}}");
        Write("sprites/mission.json",
              "{\"folder\": \"Textures/Mission\", \"sprites\": {" + Dot("mission_care") + "}}");
        loader = UITextureLoader::Instance();
        ASSERT_NE(loader, nullptr);
    }
    void TearDown() override {
        Resources::SetRoot(root_);
        SpriteRegistry::Reset();
    }
    void Write(const std::string& rel, const std::string& text) {
        // An output stream does not create folders, so the parent comes first. The stream is a
        // temporary and closes at the end of its statement, which puts the text on disk before the
        // loader reads it.
        fs::create_directories((dir_.Path() / rel).parent_path());
        std::ofstream(dir_.Path() / rel, std::ios::binary) << text;
    }
    // A failed ASSERT leaves only this helper; the calling test carries on after it.
    void Load() {
        loader->StartProcess();
        ASSERT_TRUE(engine.RunUntil([this] { return loader->isLoaded; }, 10));
    }
    // Looks into the dictionary directly, because GetSprite would log an error for a name that is
    // not there yet.
    bool Has(const std::string& name) const { return loader->UiTexturesDic.count(name) > 0; }

    fs::path root_;
    // Members are destroyed in reverse order, so the engine goes before the folder it reads from.
    testing_support::TempDir dir_;
    testing_support::TestEngine engine;
    UITextureLoader* loader = nullptr;
};

TEST_F(UITextureLoaderTest, TheStepReportsNothingBeforeItStartsAndDoneWhenLoaded) {
    // Taken before the start and asked again until the end, which shows that the operation follows
    // the loader's state instead of keeping a snapshot.
    auto early = loader->GetAsyncOperation();
    EXPECT_FALSE(early->IsDone());
    EXPECT_EQ(early->Progress(), 0.f);
    engine.RunFrames(3);
    // Nothing loads by itself.
    EXPECT_FALSE(early->IsDone());

    loader->StartProcess();
    // One folder per frame, each after a wait of one frame; no progress between.
    EXPECT_TRUE(loader->UiTexturesDic.empty());
    engine.RunFrames(1);
    EXPECT_TRUE(Has("icon_coin"));
    EXPECT_FALSE(Has("food_apple"));
    engine.RunFrames(1);
    EXPECT_TRUE(Has("food_apple"));
    EXPECT_FALSE(Has("mission_care"));
    engine.RunFrames(1);
    EXPECT_TRUE(Has("mission_care"));
    // All three folders are in the dictionary by now, yet the step is not done until the bitmaps
    // are drawn as well.
    EXPECT_FALSE(early->IsDone());
    EXPECT_EQ(early->Progress(), 0.f);
    // Done once the interface bitmaps are drawn; the drawing threads take what real time they take.
    EXPECT_TRUE(engine.RunUntil([&] { return early->IsDone(); }, 100000));
    EXPECT_EQ(early->Progress(), 1.f);

    auto late = loader->GetAsyncOperation();
    EXPECT_TRUE(late->IsDone());
    EXPECT_EQ(late->Progress(), 1.f);
}

TEST_F(UITextureLoaderTest, PriceTypesGiveTheirIconsAndAnythingElseNothingQuietly) {
    Load();
    struct Case {
        const char* priceType;
        const char* sprite;  // nullptr: none
    };
    ScopedLogCapture capture;
    // The match is exact: "coin" gives icon_coin, but "Coin" gives none. An unknown type must be
    // turned away before the lookup by name, which would log an error.
    for (const Case& c :
         {Case{"coin", "icon_coin"}, Case{"gem", "icon_gem"}, Case{"ad", "icon_ad"}, Case{"Coin", nullptr},
          Case{"GEM", nullptr}, Case{"", nullptr}, Case{"ruby", nullptr}}) {
        SCOPED_TRACE(c.priceType);
        auto sprite = loader->GetPriceSprite(c.priceType);
        if (c.sprite) {
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->Name(), c.sprite);
        } else {
            EXPECT_EQ(sprite, nullptr);
        }
    }
    EXPECT_EQ(capture.Count(LogType::Error), 0u);
}

TEST_F(UITextureLoaderTest, AMissingNameIsLoggedAsItselfAndGivesNone) {
    // Replaces the fixture's file before anything is loaded, leaving icon_coin as the only sprite
    // of this folder.
    Write("sprites/ui.json", "{\"folder\": \"Textures/UI\", \"sprites\": {" + Dot("icon_coin") + "}}");
    ScopedLogCapture capture;
    Load();
    EXPECT_NE(loader->GetSprite("food_apple"), nullptr);
    EXPECT_EQ(loader->GetSprite("icon_nowhere"), nullptr);
    // A price type whose icon is missing logs that icon's name.
    EXPECT_EQ(loader->GetPriceSprite("ad"), nullptr);
    const auto lines = capture.Entries();
    // The message has to equal the bare name, with nothing put around it.
    auto logged = [&](const std::string& message) {
        for (const auto& e : lines)
            if (e.type == LogType::Error && e.message == message) return true;
        return false;
    };
    EXPECT_TRUE(logged("icon_nowhere"));
    EXPECT_TRUE(logged("icon_ad"));
}

TEST_F(UITextureLoaderTest, PortraitsComeBySpeciesAndAMissingOneIsLoggedByName) {
    ScopedLogCapture capture;
    Load();
    ASSERT_NE(loader->GetThumbnailSprite(CharacterType::Cheese), nullptr);
    EXPECT_EQ(loader->GetThumbnailSprite(CharacterType::Cheese)->Name(), "thumbnail_Cheese");
    EXPECT_EQ(loader->GetTiredThumbnailSprite(CharacterType::Cheese)->Name(), "thumbnail_tired_Cheese");
    // Neither species has a definition here. The logged name joins prefix and species, as in
    // "thumbnail_tired_" and "Eggplant".
    EXPECT_EQ(loader->GetThumbnailSprite(CharacterType::Reaper), nullptr);
    EXPECT_EQ(loader->GetTiredThumbnailSprite(CharacterType::Eggplant), nullptr);
    EXPECT_TRUE(capture.Contains(LogType::Error, "thumbnail_Reaper"));
    EXPECT_TRUE(capture.Contains(LogType::Error, "thumbnail_tired_Eggplant"));
    EXPECT_FALSE(capture.Contains(LogType::Error, "thumbnail_Cheese"));
}

TEST_F(UITextureLoaderTest, TheSpriteListComesFirstAndARepeatedNameKeepsTheFirst) {
    auto own = Sprite::Create("icon_coin", 2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu));
    // Has to be in the list before Load; the folder's sprite of the same name then comes second
    // and is dropped with a warning.
    loader->uiSprites.push_back(own);
    ScopedLogCapture capture;
    Load();
    EXPECT_EQ(loader->GetSprite("icon_coin"), own);
    EXPECT_TRUE(capture.Contains(LogType::Warning, "icon_coin"));
    // The repeated name costs only that one sprite, not the rest of its folder.
    EXPECT_NE(loader->GetSprite("icon_gem"), nullptr);
}

TEST_F(UITextureLoaderTest, StartingTwiceLoadsOnceAndResetEmptiesTheRegistry) {
    ScopedLogCapture capture;
    loader->StartProcess();
    engine.RunFrames(1);
    // Comes when one folder is already in. A second run would meet the same names again and log
    // each as a repeat, so a warning count of zero shows that there was none.
    loader->StartProcess();
    ASSERT_TRUE(engine.RunUntil([this] { return loader->isLoaded; }, 10));
    EXPECT_EQ(capture.Count(LogType::Warning), 0u);

    loader->Reset();
    EXPECT_FALSE(loader->isLoaded);
    EXPECT_TRUE(loader->UiTexturesDic.empty());
    EXPECT_FALSE(loader->GetAsyncOperation()->IsDone());
    Load();
    EXPECT_NE(loader->GetSprite("mission_care"), nullptr);

    // A reset during the loading stops it; it does not finish behind the caller's back.
    loader->Reset();
    loader->StartProcess();
    engine.RunFrames(1);
    loader->Reset();
    // Three frames are enough for all the folders, so a run that survived the reset would have
    // filled the dictionary by now.
    engine.RunFrames(5);
    EXPECT_FALSE(loader->isLoaded);
    EXPECT_TRUE(loader->UiTexturesDic.empty());
}

}  // namespace
