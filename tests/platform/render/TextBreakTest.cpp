#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/FontCache.h"
#include "platform/render/TextRaster.h"

using namespace engine;

namespace {

// Where each language's lines break. A case's wrap width is the width of `fits` (set in the case's
// face) and a pixel, so the first line can hold `fits` and nothing more.
struct BreakCase {
    const char* language;
    FontFamily face;
    const char* text;
    const char* fits;
    std::vector<std::string> lines;
};

const BreakCase kBreakCases[] = {
    // Japanese: no line starts with closing punctuation or the prolonged-sound mark.
    {"ja", FontFamily::CjkJapanese, "ありがとう。またね", "ありがとう", {"ありがと", "う。またね"}},
    {"ja", FontFamily::CjkJapanese, "ケーキとコーヒー", "ケーキとコ", {"ケーキと", "コーヒー"}},
    {"ja", FontFamily::CjkJapanese, "「はい」", "「はい", {"「は", "い」"}},
    // ... and best breaks after a comma or where kanji and kana change.
    {"ja",
     FontFamily::CjkJapanese,
     "きょうは、いいてんきです",
     "きょうは、いい",
     {"きょうは、", "いいてんきです"}},
    {"ja", FontFamily::CjkJapanese, "よし！がんばる", "よしがんば", {"よし！", "がんばる"}},
    {"ja", FontFamily::CjkJapanese, "新しい家具", "新しい家", {"新しい", "家具"}},
    // Chinese: the same closing punctuation, full-width commas and marks.
    {"zh", FontFamily::CjkSimplifiedChinese, "太好了！谢谢你", "太好了", {"太好", "了！", "谢谢你"}},
    {"zh", FontFamily::CjkSimplifiedChinese, "你好，小伙伴", "你好，小", {"你好，", "小伙伴"}},
    {"zh-TW", FontFamily::CjkTraditionalChinese, "準備好了。出發", "準備好了", {"準備好", "了。出發"}},
    // Korean breaks only at spaces, never inside a word.
    {"ko", FontFamily::CjkKorean, "새 가구를 샀어요", "새 가구를 샀", {"새 가구를", "샀어요"}},
    {"ko", FontFamily::CjkKorean, "씻고 싶어!", "씻고 싶", {"씻고", "싶어!"}},
    // Arabic and the Latin scripts break at spaces.
    {"ar", FontFamily::Arabic, "شكرا لك يا صديقي", "شكرا لك يا", {"شكرا لك يا", "صديقي"}},
    {"en", FontFamily::Sans, "Put the bed in the room", "Put the bed in", {"Put the bed in", "the room"}},
    {"vi", FontFamily::Sans, "Cho bạn nhỏ ăn nào", "Cho bạn nhỏ", {"Cho bạn nhỏ", "ăn nào"}},
    // French sets a space before ! and ?; the mark stays with its word.
    {"fr", FontFamily::Sans, "Très bien !", "Très bien", {"Très", "bien !"}},
};

TEST(TextBreakTest, EachScriptBreaksWhereItsReadersExpect) {
    FontCache fonts;
    TextRaster raster{fonts};
    for (const BreakCase& c : kBreakCases) {
        SCOPED_TRACE(std::string(c.language) + ": " + c.text);
        if (!FontCache::Locate(c.face, false)) {
            ADD_FAILURE() << "the face of " << c.language << " is not installed";
            continue;
        }
        TextRequest r;
        r.family = c.face;
        r.pixelSize = 32;
        r.text = c.fits;
        const int fits = raster.Render(r).width;
        ASSERT_GT(fits, 0);
        r.text = c.text;
        r.wrapWidth = fits + 1;
        EXPECT_EQ(raster.BreakLines(r), c.lines);
    }
}

}  // namespace
