/*
 * Checks that sprite definitions in JSON turn into drawn sprites. Some tests read the shipped
 * definitions and check sizes, clear edges and the names that must exist. Others point the
 * resource root at a temporary folder, write small definition files there, and check caching,
 * order, failed lookups and the messages for malformed input. The last test paints all shipped
 * sprites onto one PNG. Registry and root are static state, so the fixture clears the registry
 * before and after each test and restores the root.
 */
#include "platform/engine/SpriteRegistry.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>

#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/render/FontCache.h"
#include "platform/render/TextRaster.h"
#include "support/TestEngine.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each test starts from an empty registry and leaves the shipped root in place.
class SpriteRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = Resources::Root();
        SpriteRegistry::Reset();
    }
    void TearDown() override {
        Resources::SetRoot(root_);
        // Drops sprites that came from a temporary root, so the next lookup loads again from the
        // root then in force.
        SpriteRegistry::Reset();
    }
    // Call this before the first lookup: that lookup loads the definitions from whatever root is
    // set at the time.
    void UseTempRoot() { Resources::SetRoot(dir_.Path()); }
    // Creates missing parent folders, so a test can name a nested path directly. Binary mode keeps
    // the bytes exactly as given.
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir_.Path() / rel).parent_path());
        std::ofstream(dir_.Path() / rel, std::ios::binary) << text;
    }

    fs::path root_;
    testing_support::TempDir dir_;
};

// "dot" stands before "box" on purpose for the order test: the file's order differs from the
// alphabetical one.
const char* const kSmall = R"({"folder": "Textures/UI", "sprites": {
    "dot": {"size": [8, 8], "shape": "circle", "fill": "#FF0000"},
    "box": {"size": [10, 6], "shape": "roundedRect", "radius": 2, "fill": "#00FF00"}}})";

TEST_F(SpriteRegistryTest, ShippedDefinitionsAllDrawAtTheirStatedSize) {
    SpriteRegistry::LoadDefinitions();
    const bool emoji = FontCache::Locate(FontFamily::Emoji, false).has_value();
    size_t count = 0;
    // Reads the files again as plain JSON, so the expected values come from the definitions and
    // not from the registry under test. The count at the end then shows that the registry holds as
    // many names as the files define.
    for (const auto& entry : fs::directory_iterator(Resources::Root() / "sprites")) {
        auto doc = Resources::LoadJson("sprites/" + entry.path().filename().string());
        ASSERT_TRUE(doc);
        for (const auto& [name, def] : (*doc)["sprites"].items()) {
            SCOPED_TRACE(name);
            ++count;
            auto sprite = SpriteRegistry::Get(name);
            ASSERT_NE(sprite, nullptr);
            // Indexing needs the two-number form of size. A shipped definition using the
            // single-number form, as "food_x" does further down, would throw here.
            const auto& size = def["size"];
            EXPECT_EQ(sprite->Width(), size[0].get<int>());
            EXPECT_EQ(sprite->Height(), size[1].get<int>());
            EXPECT_EQ(sprite->Name(), name);
            // The top byte of a pixel is its alpha. More than a tenth of the pixels must be over
            // half opaque: an 8 by 8 sprite has 64, 64 / 10 gives 6, so at least 7 are needed.
            size_t opaque = std::count_if(sprite->Pixels().begin(), sprite->Pixels().end(),
                                          [](uint32_t p) { return (p >> 24) > 128; });
            // Without the emoji face a glyph-only sprite has nothing to show; shapes always do.
            if (emoji || !def.contains("glyph")) {
                EXPECT_GT(opaque, sprite->Pixels().size() / 10) << "mostly empty";
            }
        }
    }
    EXPECT_EQ(count, SpriteRegistry::Names().size());
}

// Things the close views draw far larger than an emoji's single bitmap strike: drawn shapes, so they
// stay sharp, and each well inside its own box, so no foot or top is cut off at the box's edge.
TEST_F(SpriteRegistryTest, CloseUpThingsAreShapesInsideTheirBoxes) {
    SpriteRegistry::LoadDefinitions();
    using Json = nlohmann::ordered_json;
    // Merges both files by sprite name, so the loop below need not know which file a sprite comes
    // from.
    std::map<std::string, Json> defs;
    for (const char* file : {"sprites/rooms.json", "sprites/care.json"}) {
        auto doc = Resources::LoadJson(file);
        ASSERT_TRUE(doc) << file;
        for (const auto& [name, def] : (*doc)["sprites"].items()) defs[name] = def;
    }
    // Layers can hold layers, so this searches to any depth. It is a std::function because a plain
    // lambda cannot call itself by its own name.
    const std::function<bool(const Json&)> hasGlyph = [&](const Json& layer) {
        if (layer.contains("glyph")) return true;
        if (layer.contains("layers"))
            for (const auto& l : layer["layers"])
                if (hasGlyph(l)) return true;
        return false;
    };
    for (const char* name : {"bathtub_classic", "toilet_white", "toilet_pastel", "toilet_golden", "shower",
                             "soap", "shower_head", "care_soap", "poop"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(defs.count(name));
        EXPECT_FALSE(hasGlyph(defs[name])) << "an emoji glyph goes soft drawn this large";
        auto sprite = SpriteRegistry::Get(name);
        ASSERT_NE(sprite, nullptr);
        const int w = sprite->Width(), h = sprite->Height();
        // Counts pixels in the outermost rows and columns whose alpha is above 64, so a faint
        // smoothed edge is tolerated. Row y starts at y * w in the pixel array; a 10 by 6 sprite
        // has 28 such border pixels, with each corner counted once.
        int onEdge = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((x == 0 || y == 0 || x == w - 1 || y == h - 1) &&
                    (sprite->Pixels()[static_cast<size_t>(y) * w + x] >> 24) > 64)
                    ++onEdge;
        EXPECT_EQ(onEdge, 0) << "drawn up to the box's edge, so cut off there";
    }
}

TEST_F(SpriteRegistryTest, ShippedContentCoversTheNamesTheGameLooksUp) {
    // Searches only the given folder's names, so a sprite defined under another folder does not
    // count as present.
    auto has = [](std::string_view folder, const std::string& name) {
        auto names = SpriteRegistry::Names(folder);
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (
        const char* name :
        {"icon_coin",   "icon_gem",       "icon_ad",          "icon_main_coin",       "icon_main_gem",
         "icon_new",    "icon_care_play", "icon_care_hunger", "icon_care_sleepiness", "icon_care_cleanliness",
         "Heart2",      "talk_hungry",    "talk_sleepy",      "talk_clean",           "question",
         "boxblue",     "panel",          "button_pink",      "button_orange",        "button_blue",
         "button_teal", "button_circle",  "gauge_back",       "gauge_fill",           "bubble"})
        EXPECT_TRUE(has("Textures/UI", name)) << name;
    // The keys come from the food table itself, so a new row without a matching sprite fails here
    // with no change to this test.
    auto foods = Resources::LoadJson("data/FoodInfo");
    ASSERT_TRUE(foods);
    for (const auto& row : (*foods)["rows"])
        EXPECT_TRUE(has("Textures/Food", row["key"].get<std::string>())) << row["key"];
    for (const char* name : {"mission_care", "mission_food", "mission_sleep", "mission_shower", "mission_poo",
                             "mission_game", "mission_all", "default_sprite"})
        EXPECT_TRUE(has("Textures/Mission", name)) << name;
    // Sliced sprites carry borders.
    for (const char* name : {"panel", "button_pink", "gauge_back", "gauge_fill", "bubble"})
        EXPECT_NE(SpriteRegistry::Get(name)->Border(), glm::vec4(0.f)) << name;
}

TEST_F(SpriteRegistryTest, MissingNameIsLoggedOnceAndGivesNone) {
    UseTempRoot();
    Write("sprites/ui.json", kSmall);
    ScopedLogCapture log;
    EXPECT_EQ(SpriteRegistry::Get("icon_nowhere"), nullptr);
    // The repeated miss must give null again but add no second error, hence the count of one
    // below.
    EXPECT_EQ(SpriteRegistry::Get("icon_nowhere"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "icon_nowhere"));
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    // A miss does not spoil later lookups of names that are defined.
    EXPECT_NE(SpriteRegistry::Get("dot"), nullptr);
}

TEST_F(SpriteRegistryTest, DefinitionsLoadOnFirstLookupAndSpritesAreCached) {
    UseTempRoot();
    Write("sprites/ui.json", kSmall);
    auto a = SpriteRegistry::Get("dot");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Width(), 8);
    // The middle of the 8 by 8 circle. The six-digit fill "#FF0000" gets full alpha in front,
    // giving 0xFFFF0000.
    EXPECT_EQ(a->PixelAt(4, 4), 0xFFFF0000u);
    // Compares pointers, so an equal but newly drawn sprite would fail.
    EXPECT_EQ(SpriteRegistry::Get("dot"), a);
}

TEST_F(SpriteRegistryTest, LoadGivesTheSpritesOfOneFolderInOrder) {
    UseTempRoot();
    Write("sprites/a_ui.json", kSmall);
    Write("sprites/b_food.json", R"({"folder": "Textures/Food", "sprites": {
        "food_x": {"size": 4, "shape": "circle", "fill": "#FFFFFF"}}})");
    // Loading must pass over files that are not .json, as this text would not parse.
    Write("sprites/notes.txt", "not a definition");
    SpriteRegistry::LoadDefinitions();
    auto ui = SpriteRegistry::Load("Textures/UI");
    ASSERT_EQ(ui.size(), 2u);
    // Sprites come in the order the file lists them; sorted by name, "box" would be first.
    EXPECT_EQ(ui[0]->Name(), "dot");
    EXPECT_EQ(ui[1]->Name(), "box");
    // Load and Get hand out the same cached object.
    EXPECT_EQ(ui[0], SpriteRegistry::Get("dot"));
    ASSERT_EQ(SpriteRegistry::Load("Textures/Food").size(), 1u);
    EXPECT_TRUE(SpriteRegistry::Load("Textures/Mission").empty());
    // Folders follow the file names a_ui and b_food here. Sorted by folder name, Textures/Food
    // would come first.
    EXPECT_EQ(SpriteRegistry::Folders(), (std::vector<std::string>{"Textures/UI", "Textures/Food"}));
}

struct MalformedCase {
    // Also becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* label;
    // The whole text of broken.json for this case.
    const char* json;
    const char* fragment;  // beside the file, the message names this
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MalformedCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.label;
}

// Adds a parameter to the plain fixture, so these cases share its temporary folder and its
// cleanup.
class SpriteRegistryMalformedTest : public SpriteRegistryTest,
                                    public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(SpriteRegistryMalformedTest, NamesTheFileAndTheSprite) {
    UseTempRoot();
    Write("sprites/good.json", kSmall);
    // This load must succeed before broken.json is written. The second load is then the one that
    // fails, and there is a working set whose survival can be checked.
    SpriteRegistry::LoadDefinitions();
    Write("sprites/broken.json", GetParam().json);
    try {
        SpriteRegistry::LoadDefinitions();
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("broken.json"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().fragment), std::string::npos) << what;
    }
    // The definitions in place survive the failed load.
    EXPECT_NE(SpriteRegistry::Get("dot"), nullptr);
}

// Each fragment pins the part of the message that leads to the mistake. Layers count from zero, so
// the misspelt key in the second layer is reported at layers[1]. "#F00" is refused because the
// short colour form is not accepted, and two borders of 5 do not fit into a size of 8.
// RepeatedName clashes with "dot" in good.json; its fragment stops after "sprites/", leaving open
// which file is named. In NotJson the stray comma is on the third line.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteRegistryMalformedTest,
    ::testing::Values(
        MalformedCase{"UnknownShape", R"({"folder": "F", "sprites": {"star": {"size": 8, "shape": "star"}}})",
                      "\"star\""},
        MalformedCase{
            "BadColour",
            R"({"folder": "F", "sprites": {"red": {"size": 8, "shape": "circle", "fill": "#F00"}}})",
            "sprite \"red\": fill"},
        MalformedCase{"NoSize", R"({"folder": "F", "sprites": {"tiny": {"shape": "circle"}}})",
                      "sprite \"tiny\""},
        MalformedCase{"TypoInLayer", R"({"folder": "F", "sprites": {"icon": {"size": 8, "layers": [
                          {"shape": "circle"}, {"glyph": "x", "colour": "#FFFFFF"}]}}})",
                      "sprite \"icon\": layers[1]: unknown key \"colour\""},
        MalformedCase{"UnknownPaletteName",
                      R"({"folder": "F", "sprites": {"p": {"size": 8, "shape": "pill", "fill": "mauve"}}})",
                      "sprite \"p\""},
        MalformedCase{"PolygonTooFewPoints",
                      R"({"folder": "F", "sprites": {"tri": {"size": 8, "shape": "polygon",
                          "points": [[0, 0], [1, 1]]}}})",
                      "sprite \"tri\": points"},
        MalformedCase{"BorderTooWide", R"({"folder": "F", "sprites": {"panel": {"size": 8, "shape": "circle",
                          "border": [5, 0, 5, 0]}}})",
                      "sprite \"panel\": border"},
        MalformedCase{"RepeatedName",
                      R"({"folder": "F", "sprites": {"dot": {"size": 8, "shape": "circle"}}})",
                      "sprite \"dot\": the name is already defined in sprites/"},
        MalformedCase{"NoFolder", R"({"sprites": {}})", "folder"},
        MalformedCase{"NotJson", "{\n \"folder\": \"F\",\n \"sprites\": {,}\n}", "line 3"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SpriteRegistryTest, BrokenDefaultSetIsLoggedAndLookupsGiveNone) {
    UseTempRoot();
    Write("sprites/ui.json", R"({"folder": "F", "sprites": {"bad": {"size": 0, "shape": "circle"}}})");
    ScopedLogCapture log;
    // Get turns a failed load into a logged exception and a null sprite, while a direct call to
    // LoadDefinitions lets the error through to its caller.
    EXPECT_EQ(SpriteRegistry::Get("bad"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Exception, "sprite \"bad\""));
}

// Not a check: draws every shipped sprite on one sheet, named, into the build folder for a person to look at.
TEST_F(SpriteRegistryTest, WritesContactSheet) {
    SpriteRegistry::LoadDefinitions();
    // Every sprite gets a square of 180 pixels with a strip of 28 below it for its name, eight to
    // a row.
    const int cell = 180, label = 28, cols = 8;
    std::vector<std::shared_ptr<Sprite>> all;
    for (const std::string& folder : SpriteRegistry::Folders())
        for (auto& s : SpriteRegistry::Load(folder)) all.push_back(s);
    ASSERT_FALSE(all.empty());
    // Rounds up so that a partly filled last row gets space: 17 sprites give (17 + 7) / 8 = 3
    // rows.
    const int rows = static_cast<int>((all.size() + cols - 1) / cols);
    PixelBuffer sheet(cols * cell, rows * (cell + label), 0xFFFFF4E6);
    FontCache fonts;
    TextRaster text(fonts);
    for (size_t i = 0; i < all.size(); ++i) {
        const Sprite& s = *all[i];
        // Top left corner of the sprite's square. Index 10 falls in column 2 of row 1, so cx is
        // 360 and cy is 208.
        int cx = static_cast<int>(i % cols) * cell, cy = static_cast<int>(i / cols) * (cell + label);
        PixelBuffer img(s.Width(), s.Height());
        img.pixels = s.Pixels();
        // Fits the longer side into 168 pixels, leaving a margin, and never enlarges. A 336 by 100
        // sprite gets f = 0.5 and is drawn at 168 by 50; the lower limit of 1 keeps a very thin
        // sprite from shrinking to nothing.
        float f = std::min(1.f, (cell - 12.f) / static_cast<float>(std::max(s.Width(), s.Height())));
        if (f < 1.f)
            img = img.Scaled(std::max(1, static_cast<int>(s.Width() * f)),
                             std::max(1, static_cast<int>(s.Height() * f)));
        // Centres the picture in its square: 168 by 50 is shifted by 6 and 65.
        sheet.BlendOver(img, cx + (cell - img.width) / 2, cy + (cell - img.height) / 2);
        TextRequest r;
        r.text = s.Name();
        r.pixelSize = 18;
        r.color = 0xFF5A4636;
        PixelBuffer name = text.Render(r);
        // A name wider than the cell starts at the cell's left edge instead of reaching into the
        // neighbour on that side.
        if (!name.Empty()) sheet.BlendOver(name, cx + std::max(0, (cell - name.width) / 2), cy + cell);
    }
    // The surface uses the sheet's pixels in place without copying them, so sheet must outlive it.
    // The pitch is in bytes, four for each pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(sheet.pixels.data(), sheet.width, sheet.height,
                                                              32, sheet.width * 4, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    const fs::path out = fs::current_path() / "sprite_contact_sheet.png";
    // IMG_SavePNG returns 0 on success. EXPECT lets the test go on after a failure, so the surface
    // is still freed.
    EXPECT_EQ(IMG_SavePNG(surface, out.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    std::cout << "contact sheet: " << out.string() << "\n";
}

}  // namespace
}  // namespace engine
