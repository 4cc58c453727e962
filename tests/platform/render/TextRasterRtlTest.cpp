#include <gtest/gtest.h>

#include <string>

#include "platform/render/FontCache.h"
#include "platform/render/TextRaster.h"

using namespace engine;

namespace {

// Where the ink of a rendered text sits.
struct Ink {
    int left = -1, right = -1, topColumn = -1;  // topColumn: a column holding the highest inked pixel
};

Ink Measure(const PixelBuffer& b) {
    Ink ink;
    int top = b.height;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            if ((b.At(x, y) >> 24) < 128) continue;
            if (ink.left < 0 || x < ink.left) ink.left = x;
            ink.right = std::max(ink.right, x);
            if (y < top) {
                top = y;
                ink.topColumn = x;
            }
        }
    return ink;
}

class TextRasterRtlTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!FontCache::Locate(FontFamily::Arabic, false))
            GTEST_SKIP() << "Noto Sans Arabic is not installed";
    }
    TextRequest Request(std::string text, FontFamily family = FontFamily::Arabic) {
        TextRequest r;
        r.text = std::move(text);
        r.family = family;
        r.pixelSize = 48;
        r.color = 0xFF000000;
        return r;
    }
    FontCache fonts;
    TextRaster raster{fonts};
};

// Alef (tall) then a word of three behs (low): read from the right, the alef, first in the text, is
// drawn at the right end. The same holds when the text's own face is the Latin one.
TEST_F(TextRasterRtlTest, ArabicRunsReadFromTheRight) {
    for (FontFamily family : {FontFamily::Arabic, FontFamily::Sans}) {
        PixelBuffer b = raster.Render(Request("\u0627 \u0628\u0628\u0628", family));
        ASSERT_GT(b.width, 0);
        Ink ink = Measure(b);
        EXPECT_GT(ink.topColumn, (ink.left + ink.right) / 2) << "family " << int(family);
        EXPECT_EQ(raster.CountMissingGlyphs(Request("\u0627 \u0628\u0628\u0628", family)), 0);
    }
}

// Letters join: the shaped word is narrower than its isolated letters side by side.
TEST_F(TextRasterRtlTest, ArabicLettersAreShapedTogether) {
    const int joined = raster.Render(Request("\u0628\u0628\u0628")).width;
    const int apart = raster.Render(Request("\u0628 \u0628 \u0628")).width -
                      2 * raster.Render(Request(" \u0628")).width +
                      raster.Render(Request("\u0628")).width * 2;
    EXPECT_LT(joined, apart);
}

// A Latin number inside an Arabic text stays left to right and goes to the left of the Arabic word that
// precedes it; a Latin text with an Arabic word keeps its own order.
TEST_F(TextRasterRtlTest, MixedLinesKeepEachDirection) {
    // Beh (low) first, then the number: the tall "1" is drawn at the left end.
    Ink rtl = Measure(raster.Render(Request("\u0628\u0628\u0628 : 1")));
    EXPECT_LT(rtl.topColumn, (rtl.left + rtl.right) / 2);
    // A Latin-first text: the tall "l" stays at the left, the Arabic word after it at the right.
    Ink ltr = Measure(raster.Render(Request("l : \u0628\u0628\u0628\u0628", FontFamily::Sans)));
    EXPECT_LT(ltr.topColumn, (ltr.left + ltr.right) / 2);
    EXPECT_EQ(raster.CountMissingGlyphs(Request("\u0627\u0644\u0625\u0635\u062f\u0627\u0631 : 0.1.0")), 0);
}

TEST_F(TextRasterRtlTest, MissingGlyphsAreCounted) {
    EXPECT_EQ(raster.CountMissingGlyphs(Request("abc", FontFamily::Sans)), 0);
    EXPECT_EQ(raster.CountMissingGlyphs(Request("a\U000F0000b", FontFamily::Sans)),
              1);  // private use: no face
}

}  // namespace
