#include <gtest/gtest.h>

#include <thread>

#include "platform/render/FontCache.h"
#include "platform/render/TextRaster.h"

using namespace engine;

namespace {

TextRequest Request(const std::string& text, int pixelSize) {
    TextRequest r;
    r.text = text;
    r.pixelSize = pixelSize;
    return r;
}

// Which faces a text opens: its own face always, a fallback only for what the own face lacks, and one
// face per file whatever the sizes.
TEST(FontFacesTest, FallbackFacesOpenOnlyForCharactersTheTextsFaceLacks) {
    if (!FontCache::Locate(FontFamily::Sans, false) || !FontCache::Locate(FontFamily::Emoji, false) ||
        !FontCache::Locate(FontFamily::CjkJapanese, false))
        GTEST_SKIP() << "the Noto faces are not installed";
    struct Case {
        const char* label;
        std::vector<std::pair<std::string, int>> texts;
        size_t faces;
    };
    for (const Case& c : {
             Case{"Latin", {{"Hello, 123 coins!", 32}}, 1},
             Case{"Latin at many sizes", {{"Hello", 12}, {"Hello", 32}, {"World", 57}, {"Hello", 12}}, 1},
             Case{"an emoji", {{"Tap 🐣", 32}}, 2},
             Case{"kana", {{"こんにちは", 32}, {"Hi", 40}}, 2},
             Case{"both", {{"🐣 ねこ", 32}, {"ねこ", 20}}, 3},
         }) {
        SCOPED_TRACE(c.label);
        FontCache fonts;
        TextRaster raster(fonts);
        int width = 0;
        for (const auto& [text, size] : c.texts) {
            PixelBuffer out = raster.Render(Request(text, size));
            EXPECT_FALSE(out.Empty());
            EXPECT_EQ(raster.CountMissingGlyphs(Request(text, size)), 0);
            if (text == "Hello" && size == 12) {
                // The shared face comes back at the size asked for, not the last one used.
                if (width == 0) width = out.width;
                EXPECT_EQ(out.width, width);
            }
        }
        EXPECT_EQ(fonts.OpenCount(), c.faces);
    }
}

// Each thread has its own faces, so texts can be drawn on several at once.
TEST(FontFacesTest, EachThreadHasItsOwnCache) {
    if (!FontCache::Locate(FontFamily::Sans, false)) GTEST_SKIP() << "Noto Sans is not installed";
    FontCache* main = &FontCache::ForThisThread();
    EXPECT_EQ(&FontCache::ForThisThread(), main);
    std::vector<int> widths(4, 0);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < widths.size(); ++i)
        threads.emplace_back([&, i] {
            EXPECT_NE(&FontCache::ForThisThread(), main);
            TextRaster raster(FontCache::ForThisThread());
            for (int k = 0; k < 20; ++k) widths[i] = raster.Render(Request("Hello", 20 + k % 3)).width;
        });
    for (auto& t : threads) t.join();
    TextRaster raster(*main);
    const int expected = raster.Render(Request("Hello", 21)).width;
    for (int w : widths) EXPECT_EQ(w, expected);
}

}  // namespace
