#pragma once
#include <string>
#include <vector>

#include "platform/render/FontCache.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/TextRequest.h"

namespace engine {

// Lays out and renders a text with SDL_ttf: breaks lines (at spaces; between Chinese and Japanese
// characters and emoji, never before closing punctuation and best after a clause or where kanji and
// kana change; inside over-long words), sets each character run in the face that has it (colour emoji scaled
// from their fixed size), draws the outline under the fill, and aligns the lines. Arabic runs are shaped
// right to left by HarfBuzz, and the runs of a line are put in visual order: a text whose first
// strong letter is Arabic reads from the right, with Latin words and numbers kept left to right.
class TextRaster {
public:
    explicit TextRaster(FontCache& fonts) : fonts_(fonts) {}

    // Empty when the text is empty or no face could be opened.
    PixelBuffer Render(const TextRequest& request);
    // The lines the text breaks into (trailing spaces removed).
    std::vector<std::string> BreakLines(const TextRequest& request);

    // The size Render's bitmap would have, without the outline, found without rasterising.
    struct Extent {
        int width = 0;
        int height = 0;
        int lines = 0;
        bool brokeWord = false;  // a word was cut between its letters
    };
    Extent Measure(const TextRequest& request);
    // Whether the text fits a box of boxWidth x boxHeight pixels: every line within the width, no
    // word cut, and one line or all lines within the height (one line is never too tall: a label's
    // box may be tighter than its face's line).
    bool Fits(const TextRequest& request, int boxWidth, int boxHeight);
    // The size to draw a text at in its box and the box's width. A box that may grow (maxBoxWidth
    // above boxWidth) first takes the width the text needs on one line, up to maxBoxWidth; then the
    // text takes the largest pixel size from its own down to minScale of it at which it fits (see
    // Fits), the smallest of them when none does. A wrapping request wraps at the box's width.
    struct Fitting {
        int pixelSize = 0;
        int boxWidth = 0;
    };
    Fitting Fit(const TextRequest& request, int boxWidth, int boxHeight, int maxBoxWidth, float minScale);

    // One character cluster (a base character and what joins it) and the face class it needs.
    enum class CharClass { Space, Other, Cjk, Emoji };
    struct Cluster {
        std::string bytes;
        CharClass cls;
    };
    static std::vector<Cluster> SplitClusters(const std::string& utf8);

    // Characters of the text that no face can draw (they would show as boxes).
    int CountMissingGlyphs(const TextRequest& request);

private:
    struct Run {
        std::string text;
        FontFamily family;
        bool rtl = false;
    };
    using Line = std::vector<Cluster>;

    // brokeWord, when given, is set when a word had to be cut between its letters.
    std::vector<Line> Layout(const TextRequest& r, bool* brokeWord = nullptr);
    std::vector<Run> Runs(const Line& line, const TextRequest& r, size_t begin, size_t end) const;
    int RunWidth(const Run& run, const TextRequest& r);
    TTF_Font* RunFont(const Run& run, const TextRequest& r, int outline = 0);
    int Width(const Line& line, const TextRequest& r, size_t begin, size_t end);
    float EmojiScale(const TextRequest& r) const;

    FontCache& fonts_;
};

}  // namespace engine
