/*
 * Checks how text is split into clusters, broken into lines, fitted to a box, measured, drawn and
 * cached. The fixture's raster draws from the fixture's font cache, and the same raster supplies
 * the reference widths, so expectations follow the installed font instead of fixed pixel counts.
 * Tests that need a face skip or stop early when it is absent, while the cluster test runs without
 * any font. The cache test also makes a software renderer over a small surface, so no window is
 * needed.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/FontCache.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextRaster.h"

using namespace engine;

namespace {

class TextRasterTest : public ::testing::Test {
protected:
    // A skip raised in SetUp keeps the test body from running, so the bodies may assume that the
    // Sans face is there.
    void SetUp() override {
        if (!FontCache::Locate(FontFamily::Sans, false)) GTEST_SKIP() << "Noto Sans is not installed";
    }
    // A wrap of 0 leaves the line unbounded, so just the newlines in the text break it.
    TextRequest Request(std::string text, int wrap = 0) {
        TextRequest r;
        r.text = std::move(text);
        r.pixelSize = 32;
        r.wrapWidth = wrap;
        return r;
    }
    int WidthOf(const std::string& text) { return raster.Render(Request(text)).width; }
    static std::string Join(const std::vector<std::string>& lines) {
        std::string s;
        for (const auto& l : lines) s += l;
        return s;
    }

    FontCache fonts;
    // Built from fonts, so it must stay declared after it: members are constructed in declaration
    // order and destroyed in reverse.
    TextRaster raster{fonts};
};

TEST_F(TextRasterTest, WrapsAtSpacesWithinTheWidth) {
    // The wrap is the width of the wider expected line plus two pixels of slack. "three four"
    // fits, but "one two three" must not, which forces the break after "two".
    const int wrap = WidthOf("three four") + 2;
    EXPECT_EQ(raster.BreakLines(Request("one two three four", wrap)),
              (std::vector<std::string>{"one two", "three four"}));
    EXPECT_EQ(raster.BreakLines(Request("one two three four")),
              (std::vector<std::string>{"one two three four"}));
    PixelBuffer wrapped = raster.Render(Request("one two three four", wrap));
    EXPECT_LE(wrapped.width, wrap);
    EXPECT_GT(wrapped.height, raster.Render(Request("three four")).height);
}

TEST_F(TextRasterTest, BreaksInsideWordsAndCjkOnlyWhenNeeded) {
    // Room for about three letters and no space to break at, so the word itself must be cut.
    // Letter widths differ, hence the loose check for more than two lines.
    const int wrap = WidthOf("abc") + 1;
    auto lines = raster.BreakLines(Request("abcdefghij", wrap));
    EXPECT_GT(lines.size(), 2u);
    // Joining the lines must give back the exact input: a cut neither loses a letter nor adds a
    // hyphen.
    EXPECT_EQ(Join(lines), "abcdefghij");
    for (const auto& l : lines) EXPECT_FALSE(l.empty());

    // Returns instead of skipping, because the Latin half has already been checked and should
    // count as a pass.
    if (!FontCache::Locate(FontFamily::CjkJapanese, false)) return;
    const std::string cjk = "日本語のテキストです";
    auto cjkLines = raster.BreakLines(Request(cjk, WidthOf("日本語") + 1));
    EXPECT_GT(cjkLines.size(), 2u);
    EXPECT_EQ(Join(cjkLines), cjk);
}

TEST_F(TextRasterTest, NewlinesAlwaysBreakAndEmptyLinesStay) {
    EXPECT_EQ(raster.BreakLines(Request("a\n\nb")), (std::vector<std::string>{"a", "", "b"}));
    TextRequest spaced = Request("a\nb");
    spaced.lineSpacing = 2.f;
    EXPECT_GT(raster.Render(spaced).height, raster.Render(Request("a\nb")).height);
}

TEST_F(TextRasterTest, AFittedTextGrowsItsBoxThenShrinksToNoLessThanSeventyPercent) {
    const std::string label = "Coins and gems";
    const int one = raster.Measure(Request(label)).width;
    const int lineHeight = raster.Measure(Request(label)).height;
    ASSERT_GT(one, 0);
    struct Case {
        const char* what;
        std::string text;
        int width, height, maxWidth;
        bool grows;    // the box ends wider than it started
        bool shrinks;  // the text ends smaller than 32 px
        // Whether the text fits at the chosen size. The case with half a line's height still
        // expects true, so a single line is not held to the box height. "Edelsteine" has height
        // for three lines yet must shrink, so a size that cuts a word does not count as fitting.
        bool fits;
    } cases[] = {
        {"fits as it is", label, one + 4, lineHeight, 0, false, false, true},
        {"a one-line box tighter than its line", label, one + 4, lineHeight / 2, 0, false, false, true},
        {"grows to its one line", label, one / 2, lineHeight, one + 40, true, false, true},
        {"grows as far as it may, then shrinks", label, one / 2, lineHeight, one * 9 / 10, true, true, true},
        {"shrinks where it may not grow", label, one * 9 / 10, lineHeight, 0, false, true, true},
        {"wraps, then shrinks, in a box of two lines", label + " " + label, one, lineHeight * 3 / 2, 0, false,
         true, true},
        {"shrinks rather than cut a word", "Edelsteine", WidthOf("Edelsteine") * 8 / 10, lineHeight * 3, 0,
         false, true, true},
        {"stops at 70%", label, one / 3, lineHeight, 0, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The request starts wrapped at the box's own width; the width and size that Fit returns
        // replace both values before the result is checked.
        const TextRequest request = Request(c.text, c.width);
        const TextRaster::Fitting fit = raster.Fit(request, c.width, c.height, c.maxWidth, 0.7f);
        EXPECT_EQ(fit.boxWidth > c.width, c.grows) << fit.boxWidth;
        // A maxWidth of 0 forbids growth, since the larger of the two is then the starting width.
        EXPECT_LE(fit.boxWidth, std::max(c.width, c.maxWidth));
        EXPECT_EQ(fit.pixelSize < 32, c.shrinks) << fit.pixelSize;
        // 70% of 32 is 22.4, so 23 is the smallest whole size that respects the floor.
        EXPECT_GE(fit.pixelSize, 23);
        TextRequest drawn = request;
        drawn.pixelSize = fit.pixelSize;
        drawn.wrapWidth = fit.boxWidth;
        EXPECT_EQ(raster.Fits(drawn, fit.boxWidth, c.height), c.fits);
        // One pixel larger must fail, which proves that Fit did not shrink too far. At 32 there is
        // nothing to prove, as that is the size asked for.
        if (c.fits && fit.pixelSize < 32) {
            drawn.pixelSize = fit.pixelSize + 1;
            EXPECT_FALSE(raster.Fits(drawn, fit.boxWidth, c.height)) << "the largest size that fits";
        }
    }
}

TEST_F(TextRasterTest, MeasuringAgreesWithTheRenderedBitmap) {
    // One plain line, one wrapped text and one with an empty middle line, which must count towards
    // both height and line total: "a\n\nb" gives 3.
    for (const auto& [text, wrap] : std::vector<std::pair<std::string, int>>{
             {"Coins", 0}, {"one two three four", WidthOf("three four") + 2}, {"a\n\nb", 0}}) {
        SCOPED_TRACE(text);
        const PixelBuffer drawn = raster.Render(Request(text, wrap));
        const TextRaster::Extent e = raster.Measure(Request(text, wrap));
        EXPECT_EQ(e.width, drawn.width);
        EXPECT_EQ(e.height, drawn.height);
        EXPECT_EQ(e.lines, static_cast<int>(raster.BreakLines(Request(text, wrap)).size()));
    }
}

TEST(TextClusterTest, EmojiSequencesStayWhole) {
    struct Case {
        const char* text;
        size_t clusters;
        TextRaster::CharClass first;
    } cases[] = {
        {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBDx", 2, TextRaster::CharClass::Emoji},  // thumbs up, skin tone
        {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", 1,
         TextRaster::CharClass::Emoji},  // family (ZWJ)
        {"\xF0\x9F\x87\xB0\xF0\x9F\x87\xB7\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5", 2,
         TextRaster::CharClass::Emoji},                                  // 2 flags
        {"1\xEF\xB8\x8F\xE2\x83\xA3", 1, TextRaster::CharClass::Emoji},  // keycap one
        {"e\xCC\x81 ", 2, TextRaster::CharClass::Other},                 // e + combining acute
        {"\xE4\xBD\xA0\xE5\xA5\xBD", 2, TextRaster::CharClass::Cjk},
        {"\xFF", 1, TextRaster::CharClass::Other},  // a broken byte is one replacement character
    };
    for (const auto& c : cases) {
        auto clusters = TextRaster::SplitClusters(c.text);
        // Stops the test on a wrong count, because the next check indexes the first cluster and
        // needs it to exist.
        ASSERT_EQ(clusters.size(), c.clusters) << c.text;
        EXPECT_EQ(clusters[0].cls, c.first) << c.text;
    }
}

TEST_F(TextRasterTest, ColourEmojiAreScaledToTheTextSize) {
    if (!FontCache::Locate(FontFamily::Emoji, false)) GTEST_SKIP() << "Noto Color Emoji is not installed";
    PixelBuffer dog = raster.Render(Request("\xF0\x9F\x90\xB6"));  // dog face
    ASSERT_FALSE(dog.Empty());
    EXPECT_LT(dog.width, 60) << "scaled down from the font's fixed 109 px strike";
    EXPECT_GT(dog.width, 25);
    bool coloured = false;
    for (uint32_t px : dog.pixels) {
        int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
        // Looks at nearly opaque pixels whose channels differ by more than 40. A black or grey
        // glyph has equal channels and can't pass.
        if ((px >> 24) > 200 && (std::abs(r - g) > 40 || std::abs(g - b) > 40)) coloured = true;
    }
    EXPECT_TRUE(coloured) << "drawn with the colour font, not as a black glyph";
    // 25 is the same lower bound as for the emoji alone, so it must keep its size beside letters
    // and not be dropped.
    EXPECT_GT(raster.Render(Request("ab\xF0\x9F\x90\xB6")).width, WidthOf("ab") + 25) << "mixed with text";
}

TEST_F(TextRasterTest, OutlineSurroundsTheFill) {
    TextRequest plain = Request("O");
    plain.pixelSize = 64;
    plain.color = 0xFFFFFFFF;
    TextRequest outlined = plain;
    outlined.outlineColor = 0xFF5A4636;
    outlined.outlinePixels = 3;
    PixelBuffer a = raster.Render(plain), b = raster.Render(outlined);
    // Three pixels of outline on each side add 6 to both width and height.
    EXPECT_EQ(b.width, a.width + 6);
    EXPECT_EQ(b.height, a.height + 6);
    int white = 0, brown = 0;
    for (uint32_t px : b.pixels) {
        // Skips soft edge pixels, whose colour may be a blend, and counts just the nearly solid
        // ones against the two exact colours.
        if ((px >> 24) < 250) continue;
        if ((px & 0xFFFFFF) == 0xFFFFFF) ++white;
        if ((px & 0xFFFFFF) == 0x5A4636) ++brown;
    }
    EXPECT_GT(white, 50);
    EXPECT_GT(brown, 50);
}

TEST_F(TextRasterTest, CacheReusesUnchangedTextsAndDropsUnusedOnes) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    {
        // The inner scope ends the cache's life before the renderer it was given is destroyed.
        TextCache cache(renderer, fonts);
        const TextCache::Entry* first = cache.Get(Request("Coins"));
        ASSERT_NE(first, nullptr);
        EXPECT_GT(first->width, 0);
        cache.EndFrame();
        // The same pointer and a render count still at 1 show that the entry outlived the end of a
        // frame and was not drawn again.
        EXPECT_EQ(cache.Get(Request("Coins")), first);
        EXPECT_EQ(cache.RenderCount(), 1u);
        TextRequest red = Request("Coins");
        red.color = 0xFFFF0000;
        cache.Get(red);
        EXPECT_EQ(cache.RenderCount(), 2u) << "a different colour is a different bitmap";
        EXPECT_EQ(cache.Get(Request("")), nullptr);

        // The frame it was drawn in ends, then kKeepFrames frames pass without it.
        for (uint64_t i = 0; i <= TextCache::kKeepFrames; ++i) cache.EndFrame();
        EXPECT_EQ(cache.Count(), 0u);
        cache.Get(Request("Coins"));
        // Two renders came before, for the default colour and for red; the empty text added none.
        // The third shows that a dropped entry is drawn afresh.
        EXPECT_EQ(cache.RenderCount(), 3u);
    }
    // The renderer goes first because it draws into the surface.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
