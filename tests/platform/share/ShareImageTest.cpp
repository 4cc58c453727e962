/*
 * Checks how a picture title becomes a file name, and how a picture is written into the share
 * folder and that folder is then opened. The fixture points the share setting at a temporary path
 * and replaces the folder opener with one that records its calls, so no file manager starts during
 * the tests.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>

#include "platform/device/Settings.h"
#include "platform/share/ShareImage.h"
#include "support/TestEngine.h"

using engine::ShareImage;
using engine::ShareImageFormat;
namespace fs = std::filesystem;

namespace {

// Separators and control characters become "_", then dots and spaces are trimmed from the ends:
// "../../etc/passwd" turns into ".._.._etc_passwd" and loses its leading dots. A title with
// nothing left falls back to "Tibbelot". Names Windows reserves for devices get a "_" in front, in
// either case.
TEST(ShareImageTest, AFileNameFromATitleIsSafe) {
    struct Case {
        const char* title;
        const char* name;
    };
    const Case cases[] = {
        {"Sunny Beach", "Sunny Beach"},
        {"../../etc/passwd", "_.._etc_passwd"},
        {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
        {"tab\there\nline", "tab_here_line"},
        {"  . hidden .  ", "hidden"},
        {"", "Tibbelot"},
        {"...", "Tibbelot"},
        {"CON", "_CON"},
        {"lpt1", "_lpt1"},
        {"ひだまりビーチ", "ひだまりビーチ"},
        {"الشاطئ المشمس", "الشاطئ المشمس"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShareImage::SanitizeFileName(c.title), c.name) << c.title;
}

TEST(ShareImageTest, ALongTitleIsCutAtAWholeCharacter) {
    std::string title;
    for (int i = 0; i < 60; ++i) title += "浜";  // three bytes each
    // The title is 180 bytes. A cut inside a character would leave a length that 3 does not
    // divide.
    const std::string name = ShareImage::SanitizeFileName(title);
    EXPECT_LE(name.size(), ShareImage::kMaxNameBytes);
    EXPECT_EQ(name.size() % 3, 0u);
    EXPECT_EQ(name, title.substr(0, name.size()));
}

class ShareFolderTest : public ::testing::Test {
protected:
    // The "shared" folder is only named here, not created, so sharing has to create it.
    void SetUp() override {
        previous = engine::Settings::All();
        engine::Settings::SetForTests({{"share", {{"folder", (dir.Path() / "shared").string()}}}});
        previousOpener =
            ShareImage::SetFolderOpener([this](const fs::path& folder) { opened.push_back(folder); });
    }
    // The recording opener captures this fixture, so it must not stay installed once the fixture
    // is gone.
    void TearDown() override {
        engine::Settings::SetForTests(previous);
        ShareImage::SetFolderOpener(previousOpener);
    }
    static engine::PixelBuffer Picture() {
        engine::PixelBuffer p(4, 3, 0xFF336699u);
        p.At(0, 0) = 0xFFFF0000u;
        return p;
    }
    testing_support::TempDir dir;
    nlohmann::json previous;
    ShareImage::FolderOpener previousOpener;
    // Folders the opener was asked to show, in order, repeats included.
    std::vector<fs::path> opened;
};

TEST_F(ShareFolderTest, EachFormatIsWrittenIntoTheShareFolderWithoutReplacingAnEarlierPicture) {
    struct Case {
        ShareImageFormat format;
        const char* file;
    };
    // The fourth case repeats the first title and format, so it has to get " (2)" instead of
    // overwriting. The same title with another extension is no clash.
    for (Case c : {Case{ShareImageFormat::PNG, "Sunny Beach.png"},
                   {ShareImageFormat::JPG, "Sunny Beach.jpg"},
                   {ShareImageFormat::TGA, "Sunny Beach.tga"},
                   {ShareImageFormat::PNG, "Sunny Beach (2).png"}}) {
        auto path = ShareImage::Share(Picture(), "Sunny Beach", c.format, 70);
        ASSERT_TRUE(path) << c.file;
        EXPECT_EQ(*path, dir.Path() / "shared" / c.file);
        // Loading the file back proves it is a real image of its format, not just a file with the
        // right name.
        SDL_Surface* back = IMG_Load(path->c_str());
        ASSERT_NE(back, nullptr) << c.file << ": " << IMG_GetError();
        EXPECT_EQ(back->w, 4);
        EXPECT_EQ(back->h, 3);
        SDL_FreeSurface(back);
    }
    // Each share shows the folder it went to.
    EXPECT_EQ(opened, std::vector<fs::path>(4, dir.Path() / "shared"));
}

TEST_F(ShareFolderTest, AFolderThatTakesNoFilesCannotShare) {
    // A regular file takes the folder's path, so the folder cannot be created.
    std::ofstream(dir.Path() / "shared") << "a file where the folder should be";
    EXPECT_FALSE(ShareImage::CanShare());
    EXPECT_FALSE(ShareImage::Share(Picture(), "x", ShareImageFormat::PNG, 70));
    EXPECT_TRUE(opened.empty());
}

TEST_F(ShareFolderTest, NoPictureSharesNothing) {
    // A default-constructed buffer holds no pixels; the call must fail without leaving an empty
    // file behind.
    EXPECT_FALSE(ShareImage::Share(engine::PixelBuffer{}, "x", ShareImageFormat::PNG, 70));
    EXPECT_FALSE(fs::exists(dir.Path() / "shared" / "x.png"));
}

}  // namespace
