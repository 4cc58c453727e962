/*
 * Turns a text request into lines, measurements and a finished bitmap. SplitClusters cuts the text
 * into characters with their marks, Layout wraps those into lines, and Runs splits a line into
 * stretches of one face and one direction, put in the order they are drawn from left to right.
 * Measure and Render both take this path, so a text is drawn with the lines it was measured with,
 * and Fit repeats Measure at other widths and sizes. Clusters stay in reading order until Runs
 * reorders them. Faces come from fonts_, and the direction is state on the face, so RunFont sets
 * it at each use.
 */
#include "platform/render/TextRaster.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

size_t TextRequestHash::operator()(const TextRequest& r) const {
    size_t h = std::hash<std::string>{}(r.text);
    // Each step depends on the hash so far, so the order of the fields counts: two requests with
    // color and outlineColor swapped get different hashes.
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<size_t>(r.family));
    mix(r.bold);
    mix(static_cast<size_t>(r.pixelSize));
    mix(r.color);
    mix(r.outlineColor);
    mix(static_cast<size_t>(r.outlinePixels));
    mix(static_cast<size_t>(r.wrapWidth));
    mix(static_cast<size_t>(r.align));
    mix(std::hash<float>{}(r.lineSpacing));
    return h;
}

namespace {

// Decodes the UTF-8 character at s[i] and moves i past it; i must be below s.size(). A bad lead
// byte, a sequence cut off by the end or a wrong continuation byte gives U+FFFD and moves i by one
// byte, so loops over broken text still end. E3 81 82 decodes as 3, then 3 << 6 | 1 = 0xC1, then
// 0xC1 << 6 | 2 = 0x3042.
char32_t NextCodepoint(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = byte(i + k);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += len;
    return cp;
}

// The first range includes the regional indicators, so a flag counts as emoji through its first
// character.
bool IsEmojiRange(char32_t c) {
    return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2B1B && c <= 0x2B1C) ||
           c == 0x2B50 || c == 0x2B55 || (c >= 0x231A && c <= 0x231B) || (c >= 0x23E9 && c <= 0x23FA) ||
           c == 0x2934 || c == 0x2935 || c == 0x3030 || c == 0x303D || c == 0x3297 || c == 0x3299;
}

// Ideographs, kana and full-width forms: a line may break between any two of them. Hangul is not
// among them: Korean puts spaces between its words and breaks only there.
bool IsCjk(char32_t c) {
    if (c >= 0x3130 && c <= 0x318F) return false;  // Hangul compatibility letters
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// Characters no line may start with: closing punctuation and marks that lengthen or end the sound
// before them.
bool NoLineStart(char32_t c) {
    // Every character of EndsClause is listed here too, so a line can break after a comma or full
    // stop of that set but not before it.
    switch (c) {
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF1A:
        case 0xFF1B:
        case 0x300D:
        case 0x300F:
        case 0xFF09:
        case 0x3011:
        case 0x3015:
        case 0x3009:
        case 0x300B:
        case 0x30FC:
        case 0x30FB:
        case 0x2026:
        case 0xFF5E:
        case 0x301C:
        case '!':
        case '?':
        case ',':
        case '.':
        case ')':
        case ':':
        case ';':
            return true;
        default:
            return false;
    }
}

// Opening brackets, which keep to the character after them.
bool NoLineEnd(char32_t c) {
    return c == 0x300C || c == 0x300E || c == 0xFF08 || c == 0x3010 || c == 0x3014 || c == 0x3008 ||
           c == 0x300A || c == '(';
}

// Ends of a clause: the best place for a line to end.
bool EndsClause(char32_t c) {
    return c == 0x3001 || c == 0x3002 || c == 0xFF01 || c == 0xFF1F || c == 0xFF0C || c == 0xFF0E;
}

enum class Script { Kanji, Hiragana, Katakana, None };

Script ScriptOf(char32_t c) {
    if ((c >= 0x3040 && c <= 0x309F)) return Script::Hiragana;
    if ((c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F))
        return Script::Katakana;
    // U+3005 repeats the kanji before it, so it counts as kanji and no script change is seen
    // between the two.
    if ((c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0x20000 && c <= 0x3FFFF) || c == 0x3005)
        return Script::Kanji;
    return Script::None;
}

bool IsRegionalIndicator(char32_t c) {
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

// Marks that belong to the character before them.
bool Joins(char32_t c) {
    // Variation selectors, skin tones, the keycap mark, tag characters and combining accents.
    // SplitClusters keeps them in the cluster of their base, so neither a line break nor a change
    // of face can come between.
    return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF) || c == 0x20E3 ||
           (c >= 0xE0020 && c <= 0xE007F) || (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x20D0 && c <= 0x20FF);
}

bool IsCjkFamily(FontFamily f) {
    // Whatever is not named here counts as CJK and is used by Runs as its own CJK fallback, so a
    // new family for another script has to be added to the list.
    return f != FontFamily::Sans && f != FontFamily::Emoji && f != FontFamily::Arabic;
}

// Hebrew, Arabic and their presentation forms: letters written right to left.
bool IsRtlLetter(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
           (c >= 0x10E60 && c <= 0x10E7F) || (c >= 0x1EE00 && c <= 0x1EEFF);
}

bool IsArabicScript(char32_t c) {
    return (c >= 0x0600 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// Writing direction of a character: a right-to-left letter, a left-to-right letter or digit, or
// neutral (spaces, punctuation, symbols), which takes the direction around it.
enum class Dir { Ltr, Rtl, Neutral };

Dir DirectionOf(char32_t c) {
    if (IsRtlLetter(c)) return Dir::Rtl;
    // Digits count as left to right, which keeps the digits of a number in order inside a
    // right-to-left text.
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return Dir::Ltr;
    // Below U+00C0 what is left is controls, spaces, punctuation and signs; accented Latin letters
    // start at that value.
    if (c < 0xC0) return Dir::Neutral;
    if ((c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) || IsEmojiRange(c)) return Dir::Neutral;
    return Dir::Ltr;
}

char32_t FirstCodepoint(const std::string& bytes) {
    size_t i = 0;
    return bytes.empty() ? 0 : NextCodepoint(bytes, i);
}

// The base direction of a text: that of its first strong character, left to right when it has none.
bool IsRtlText(const std::string& text) {
    // Stops at the first character that is not neutral, so leading quotes, spaces or brackets do
    // not decide the direction.
    size_t i = 0;
    while (i < text.size()) {
        Dir d = DirectionOf(NextCodepoint(text, i));
        if (d != Dir::Neutral) return d == Dir::Rtl;
    }
    return false;
}

// How good a place the start of clusters[k] is for a new line: -1 not one, 0 allowed (between CJK
// characters and emoji), 1 where kanji, hiragana and katakana change, 2 after a space or the end of
// a clause. Words of the other scripts, Korean among them, break only at spaces.
int BreakRank(const std::vector<TextRaster::Cluster>& line, size_t k) {
    using CharClass = TextRaster::CharClass;
    // Looks at the cluster before k, so k must be at least 1. The tests go from strict to loose,
    // and their order matters: a character that may not start a line is refused even after a
    // space, while an opening bracket followed by a space does not block the break.
    const TextRaster::Cluster& before = line[k - 1];
    const TextRaster::Cluster& after = line[k];
    // No break comes before a space: it stays at the end of the line, where Layout trims it.
    if (after.cls == CharClass::Space) return -1;
    const char32_t a = FirstCodepoint(after.bytes), b = FirstCodepoint(before.bytes);
    if (NoLineStart(a)) return -1;
    if (before.cls == CharClass::Space) return 2;
    if (NoLineEnd(b)) return -1;
    if (before.cls == CharClass::Other && after.cls == CharClass::Other) return -1;
    if (EndsClause(b)) return 2;
    const Script sb = ScriptOf(b), sa = ScriptOf(a);
    // From hiragana to kanji gives 1 and from kanji to kanji 0. A Latin letter next to a kanji
    // also gives 0, since its script is None.
    return sb != Script::None && sa != Script::None && sb != sa ? 1 : 0;
}

}  // namespace

// Joining the bytes of all clusters gives s back unchanged, broken sequences included, since each
// cluster starts where the one before it ended.
std::vector<TextRaster::Cluster> TextRaster::SplitClusters(const std::string& s) {
    std::vector<Cluster> out;
    size_t i = 0;
    while (i < s.size()) {
        size_t start = i;
        char32_t base = NextCodepoint(s, i);
        bool emoji = IsEmojiRange(base);
        bool textStyle = false;
        for (;;) {
            size_t peek = i;
            if (peek >= s.size()) break;
            char32_t next = NextCodepoint(s, peek);
            // A zero-width joiner takes the next character into the cluster whatever it is, so a
            // family emoji made of several people is measured, wrapped and drawn as one. A joiner
            // at the very end of the text has nothing to join and starts a cluster of its own.
            if (next == 0x200D && peek < s.size()) {
                NextCodepoint(s, peek);  // the joined character
                emoji = true;
            } else if (Joins(next)) {
                // U+FE0F and the keycap mark make an emoji even of a plain base such as a digit;
                // U+FE0E asks for the text form and wins over both.
                if (next == 0xFE0F || next == 0x20E3) emoji = true;
                // Being 4 bytes long means the cluster holds a single regional indicator so far.
                // After the second one it is 8 bytes, so a third starts the next flag: four in a
                // row give two flags.
                if (next == 0xFE0E) textStyle = true;
            } else if (IsRegionalIndicator(base) && IsRegionalIndicator(next) && i - start == 4) {
                // a flag is a pair of regional indicators
            } else {
                break;
            }
            i = peek;
        }
        CharClass cls = CharClass::Other;
        // The space test comes before the CJK one because U+3000 lies in the CJK range too. A
        // no-break space is not listed, so it becomes Other and holds the words around it
        // together.
        if (base == ' ' || base == '\t' || base == 0x3000)
            cls = CharClass::Space;
        else if (emoji && !textStyle)
            cls = CharClass::Emoji;
        else if (IsCjk(base))
            cls = CharClass::Cjk;
        out.push_back({s.substr(start, i - start), cls});
    }
    return out;
}

float TextRaster::EmojiScale(const TextRequest& r) const {
    // Emoji are rasterised at one fixed size, so their widths, ascents and bitmaps are multiplied
    // by this; a text at half the fixed size gets 0.5.
    return static_cast<float>(r.pixelSize) / static_cast<float>(FontCache::kEmojiFixedSize);
}

// Works on the clusters from begin up to end, not including end, in three steps: choose a face and
// direction for each cluster, join equal neighbours into runs, then reorder the runs for drawing.
// The base direction comes from the whole of r.text, so all lines of a text share it even when one
// of them holds only letters of the other direction.
std::vector<TextRaster::Run> TextRaster::Runs(const Line& line, const TextRequest& r, size_t begin,
                                              size_t end) const {
    const FontFamily cjk = IsCjkFamily(r.family) ? r.family : FontFamily::CjkJapanese;
    TTF_Font* primary = fonts_.Get(r.family, r.bold, r.pixelSize);
    // Fallback faces are opened only for a character the text's own face cannot draw (or an emoji):
    // a CJK face is megabytes, and most texts never need one.
    TTF_Font* arabicFont = r.family == FontFamily::Arabic ? primary : nullptr;
    TTF_Font* sansFont = r.family == FontFamily::Sans ? primary : nullptr;
    auto emojiFont = [&] { return fonts_.Get(FontFamily::Emoji, false, r.pixelSize); };
    auto cjkFont = [&] { return fonts_.Get(cjk, r.bold, r.pixelSize); };
    // A face that could not be opened provides nothing, so the choice moves on to the next
    // fallback.
    auto provides = [](TTF_Font* f, const std::string& bytes) {
        return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(FirstCodepoint(bytes))) != 0;
    };
    // Each character's face and direction.
    const bool rtlText = IsRtlText(r.text);
    struct Placed {
        FontFamily face;
        Dir dir;
    };
    std::vector<Placed> placed;
    placed.reserve(end - begin);
    for (size_t k = begin; k < end; ++k) {
        const Cluster& c = line[k];
        const char32_t cp = FirstCodepoint(c.bytes);
        // This stays the result when no face has the character; CountMissingGlyphs then counts it
        // against the text's own face.
        FontFamily face = r.family;
        if (c.cls == CharClass::Space) {
            // A space takes the face before it, so that words in a fallback face stay one run.
            // After an emoji it goes back to the text's face, since it would otherwise be measured
            // and scaled as emoji.
            face = placed.empty() || placed.back().face == FontFamily::Emoji ? r.family : placed.back().face;
        } else if (c.cls == CharClass::Emoji && provides(emojiFont(), c.bytes)) {
            face = FontFamily::Emoji;
        } else if (IsArabicScript(cp) && r.family != FontFamily::Arabic) {
            // Arabic letters always come from the Arabic face, whatever the text's own face.
            if (!arabicFont) arabicFont = fonts_.Get(FontFamily::Arabic, r.bold, r.pixelSize);
            if (provides(arabicFont, c.bytes)) face = FontFamily::Arabic;
        } else if (!provides(primary, c.bytes)) {
            if (r.family == FontFamily::Arabic && !sansFont)
                sansFont = fonts_.Get(FontFamily::Sans, r.bold, r.pixelSize);
            if (r.family == FontFamily::Arabic && provides(sansFont, c.bytes))
                face = FontFamily::Sans;
            else if (provides(cjkFont(), c.bytes))
                face = cjk;
            else if (provides(emojiFont(), c.bytes))
                face = FontFamily::Emoji;
        }
        placed.push_back({face, c.cls == CharClass::Space ? Dir::Neutral : DirectionOf(cp)});
    }
    // Neutrals between two characters of one direction take it; elsewhere the text's direction.
    const Dir base = rtlText ? Dir::Rtl : Dir::Ltr;
    for (size_t k = 0; k < placed.size();) {
        if (placed[k].dir != Dir::Neutral) {
            ++k;
            continue;
        }
        size_t e = k;
        while (e < placed.size() && placed[e].dir == Dir::Neutral) ++e;
        Dir before = k == 0 ? base : placed[k - 1].dir;
        Dir after = e == placed.size() ? base : placed[e].dir;
        // In a left-to-right text, a space between two Hebrew words becomes right to left and
        // keeps them in one stretch, while a space between a Hebrew and a Latin word becomes left
        // to right.
        for (size_t n = k; n < e; ++n) placed[n].dir = before == after ? before : base;
        k = e;
    }
    // Runs of one face and direction, in reading order, each with its embedding level.
    std::vector<Run> runs;
    std::vector<int> levels;
    for (size_t k = begin; k < end; ++k) {
        const Placed& p = placed[k - begin];
        const bool rtl = p.dir == Dir::Rtl;
        if (runs.empty() || runs.back().family != p.face || runs.back().rtl != rtl) {
            runs.push_back({line[k].bytes, p.face, rtl});
            // Odd levels read right to left and even ones left to right. Latin inside a
            // right-to-left text gets 2, not 0, so that it is turned along with its surroundings
            // and then back.
            levels.push_back(rtlText ? (rtl ? 1 : 2) : (rtl ? 1 : 0));
        } else {
            runs.back().text += line[k].bytes;
        }
    }
    // Visual order: from the highest level down to the lowest odd one, reverse every stretch of
    // runs at that level or above.
    int highest = 0, lowestOdd = 3;
    for (int l : levels) {
        highest = std::max(highest, l);
        if (l % 2 == 1) lowestOdd = std::min(lowestOdd, l);
    }
    // Take a right-to-left text of a Hebrew word, a space and 12: the runs are the word with its
    // space (level 1) and 12 (level 2). Level 2 reverses 12 alone, which changes nothing; level 1
    // reverses both, so 12 is drawn first, at the left. With no odd level the loop does not run.
    for (int level = highest; level >= lowestOdd; --level) {
        for (size_t k = 0; k < runs.size();) {
            if (levels[k] < level) {
                ++k;
                continue;
            }
            size_t e = k;
            while (e < runs.size() && levels[e] >= level) ++e;
            std::reverse(runs.begin() + static_cast<ptrdiff_t>(k), runs.begin() + static_cast<ptrdiff_t>(e));
            // The levels turn together with the runs, since the next lower level still looks them
            // up by position.
            std::reverse(levels.begin() + static_cast<ptrdiff_t>(k),
                         levels.begin() + static_cast<ptrdiff_t>(e));
            k = e;
        }
    }
    return runs;
}

TTF_Font* TextRaster::RunFont(const Run& run, const TextRequest& r, int outline) {
    TTF_Font* font = fonts_.Get(run.family, r.bold, r.pixelSize, outline);
    // The direction stays set on the face after the call, so it is set before each measuring or
    // drawing; otherwise a Latin run could inherit it from an Arabic one.
    if (font) TTF_SetFontDirection(font, run.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    return font;
}

int TextRaster::CountMissingGlyphs(const TextRequest& r) {
    int missing = 0;
    for (const Line& line : Layout(r))
        for (const Run& run : Runs(line, r, 0, line.size())) {
            TTF_Font* font = fonts_.Get(run.family, r.bold, r.pixelSize);
            size_t i = 0;
            while (i < run.text.size()) {
                char32_t cp = NextCodepoint(run.text, i);
                // Spaces, marks and joiners are passed over: they may have no glyph of their own
                // without anything being missing on screen.
                if (cp == ' ' || cp == '\t' || cp == 0x3000 || Joins(cp) || cp == 0x200D) continue;
                if (!font || !TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) ++missing;
            }
        }
    return missing;
}

int TextRaster::RunWidth(const Run& run, const TextRequest& r) {
    TTF_Font* font = RunFont(run, r);
    int w = 0, h = 0;
    // Without a face, or when measuring fails, the run takes no room and the rest of the line is
    // still laid out.
    if (!font || TTF_SizeUTF8(font, run.text.c_str(), &w, &h) != 0) return 0;
    if (run.family == FontFamily::Emoji) return static_cast<int>(std::lround(w * EmojiScale(r)));
    return w;
}

int TextRaster::Width(const Line& line, const TextRequest& r, size_t begin, size_t end) {
    int w = 0;
    // The runs are built anew for each range, because cutting a line can change how its spaces and
    // neutrals are joined. Layout calls this for many candidate ends, which makes wrapping the
    // costly part of a layout.
    for (const Run& run : Runs(line, r, begin, end)) w += RunWidth(run, r);
    return w;
}

// Each paragraph gives at least one line, so an empty line between two newlines keeps its height.
// The flag behind brokeWord is only ever set to true; the caller has to start it as false.
std::vector<TextRaster::Line> TextRaster::Layout(const TextRequest& r, bool* brokeWord) {
    std::vector<Line> lines;
    size_t start = 0;
    for (;;) {
        size_t nl = r.text.find('\n', start);
        std::string para = r.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Text with CR LF line ends would otherwise carry the CR into the line as a character to
        // draw.
        if (!para.empty() && para.back() == '\r') para.pop_back();
        Line clusters = SplitClusters(para);

        auto trimmedEnd = [&](size_t b, size_t e) {
            while (e > b && clusters[e - 1].cls == CharClass::Space) --e;
            return e;
        };
        auto emit = [&](size_t b, size_t e) {
            lines.emplace_back(clusters.begin() + static_cast<ptrdiff_t>(b),
                               clusters.begin() + static_cast<ptrdiff_t>(trimmedEnd(b, e)));
        };

        if (r.wrapWidth <= 0 || clusters.empty()) {
            emit(0, clusters.size());
        } else {
            const size_t n = clusters.size();
            size_t lineBegin = 0;
            while (lineBegin < n) {
                // Trailing spaces are left out of the width, so a line is not wrapped just because
                // of a space at its end.
                if (Width(clusters, r, lineBegin, trimmedEnd(lineBegin, n)) <= r.wrapWidth) {
                    emit(lineBegin, n);
                    break;
                }
                // The best break among those that fit: the highest rank once the line is half full,
                // the latest of that rank; else the latest that fits.
                size_t last = lineBegin, best = lineBegin;
                // With wrapWidth 100 and breaks at widths 40 (rank 2), 60 (rank 1), 80 (rank 0)
                // and 95 (rank 1), the one at 40 is passed over as less than half full, 60 is
                // taken, 80 ranks lower, and 95 replaces 60 as the later of equal rank. If 40 were
                // the only break that fits, last would still supply it.
                int bestRank = -1;
                for (size_t p = lineBegin + 1; p < n; ++p) {
                    const int rank = BreakRank(clusters, p);
                    if (rank < 0) continue;
                    const int w = Width(clusters, r, lineBegin, trimmedEnd(lineBegin, p));
                    // Stops at the first candidate that is too wide, on the footing that later
                    // ones are wider still.
                    if (w > r.wrapWidth) break;
                    last = p;
                    if (2 * w >= r.wrapWidth && rank >= bestRank) {
                        best = p;
                        bestRank = rank;
                    }
                }
                size_t next = bestRank >= 0 ? best : last;
                if (next == lineBegin) {
                    // Nothing fits up to the first break: the unit is cut between characters, as late
                    // as fits, and never before a character that may not start a line.
                    next = lineBegin + 1;
                    while (next + 1 < n &&
                           Width(clusters, r, lineBegin, trimmedEnd(lineBegin, next + 1)) <= r.wrapWidth)
                        ++next;
                    while (next > lineBegin + 1 && NoLineStart(FirstCodepoint(clusters[next].bytes))) --next;
                    if (brokeWord && clusters[next - 1].cls == CharClass::Other &&
                        clusters[next].cls == CharClass::Other)
                        *brokeWord = true;
                }
                emit(lineBegin, next);
                // Spaces at the break belong to neither line: emit trimmed them from the end of
                // one, and here they are passed over before the next. Spaces at the start of a
                // paragraph are kept.
                lineBegin = next;
                while (lineBegin < n && clusters[lineBegin].cls == CharClass::Space) ++lineBegin;
            }
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

std::vector<std::string> TextRaster::BreakLines(const TextRequest& r) {
    std::vector<std::string> out;
    // Lines come back in reading order, not in drawing order, and without their trailing spaces.
    for (const Line& line : Layout(r)) {
        std::string s;
        for (const Cluster& c : line) s += c.bytes;
        out.push_back(std::move(s));
    }
    return out;
}

// Gives the size without the outline, which Render adds on each side. An empty text or a missing
// primary face gives a default Extent.
TextRaster::Extent TextRaster::Measure(const TextRequest& r) {
    Extent e;
    if (r.text.empty()) return e;
    TTF_Font* primary = fonts_.Get(r.family, r.bold, r.pixelSize);
    if (!primary) return e;
    const float emojiScale = EmojiScale(r);
    // SDL_ttf reports the descent as a negative number, hence the sign. The largest ascent and
    // descent of all runs are used, so a tall fallback face in one line makes room in the whole
    // text.
    int maxAscent = TTF_FontAscent(primary), maxDescent = -TTF_FontDescent(primary);
    const std::vector<Line> lines = Layout(r, &e.brokeWord);
    for (const Line& line : lines) {
        int width = 0;
        for (const Run& run : Runs(line, r, 0, line.size())) {
            width += RunWidth(run, r);
            if (TTF_Font* f = fonts_.Get(run.family, r.bold, r.pixelSize)) {
                float s = run.family == FontFamily::Emoji ? emojiScale : 1.f;
                maxAscent = std::max(maxAscent, static_cast<int>(std::ceil(TTF_FontAscent(f) * s)));
                maxDescent = std::max(maxDescent, static_cast<int>(std::ceil(-TTF_FontDescent(f) * s)));
            }
        }
        e.width = std::max(e.width, width);
    }
    // The primary face again: measuring runs in other faces may have set it to another size.
    primary = fonts_.Get(r.family, r.bold, r.pixelSize);
    const float pitch = static_cast<float>(TTF_FontLineSkip(primary)) * std::max(0.f, r.lineSpacing);
    e.lines = static_cast<int>(lines.size());
    // The line pitch counts between baselines only: ascent 20, descent 5 and pitch 30 give 25 for
    // one line and 85 for three.
    e.height =
        maxAscent + maxDescent + static_cast<int>(std::lround(pitch * static_cast<float>(e.lines - 1)));
    return e;
}

bool TextRaster::Fits(const TextRequest& r, int boxWidth, int boxHeight) {
    const Extent e = Measure(r);
    // A single line may be taller than the box, as making it narrower or wider would not help; the
    // height counts from two lines on. A word cut in the middle never counts as fitting, which
    // makes Fit try a wider box or a smaller size first.
    return !e.brokeWord && e.width <= boxWidth && (e.lines <= 1 || e.height <= boxHeight);
}

// Tries in order: the full size in the given box, the full size in a box widened as far as the
// text needs, and then smaller sizes at the widest box. The returned width is the box to use with
// the returned size.
TextRaster::Fitting TextRaster::Fit(const TextRequest& request, int boxWidth, int boxHeight, int maxBoxWidth,
                                    float minScale) {
    TextRequest r = request;
    auto wrapAt = [&](int width) {
        // A request that does not wrap stays that way; only the width it is compared with changes.
        if (request.wrapWidth > 0) r.wrapWidth = width;
    };
    wrapAt(boxWidth);
    if (Fits(r, boxWidth, boxHeight)) return {request.pixelSize, boxWidth};
    if (maxBoxWidth > boxWidth) {
        TextRequest oneLine = request;
        oneLine.wrapWidth = 0;
        // The width of the unwrapped text is the most it can use. With a box of 100 and a maximum
        // of 200, a text 150 wide gets a box of 150, while one 260 wide gets 200.
        boxWidth = std::clamp(Measure(oneLine).width, boxWidth, maxBoxWidth);
        wrapAt(boxWidth);
        if (Fits(r, boxWidth, boxHeight)) return {request.pixelSize, boxWidth};
        boxWidth = maxBoxWidth;
        wrapAt(boxWidth);
    }
    // The small subtraction keeps a product that comes out a hair above a whole number from being
    // rounded up a full size: 24 * 0.5 gives 12, and 15 * 0.5 still gives 8.
    const int smallest =
        std::max(1, static_cast<int>(std::ceil(static_cast<float>(request.pixelSize) * minScale - 0.001f)));
    // Fitting grows with a smaller size; the largest size that fits lies in (low, high].
    int low = smallest - 1, high = request.pixelSize - 1;
    while (low < high) {
        // Rounds up, so that low = mid makes progress when the two are one apart. With size 20 and
        // smallest 10 the search starts at (9, 19] and tries 14; if 15 is the largest that fits,
        // it goes on with 17, 15 and 16 and ends at 15.
        const int mid = low + (high - low + 1) / 2;
        r.pixelSize = mid;
        if (Fits(r, boxWidth, boxHeight))
            low = mid;
        else
            high = mid - 1;
    }
    // When not even the smallest size fits, low is still smallest - 1, and the smallest size is
    // returned although the text overflows.
    return {std::max(smallest, low), boxWidth};
}

PixelBuffer TextRaster::Render(const TextRequest& r) {
    if (r.text.empty()) return {};
    TTF_Font* primary = fonts_.Get(r.family, r.bold, r.pixelSize);
    if (!primary) return {};
    const float emojiScale = EmojiScale(r);
    const int outline = std::max(0, r.outlinePixels);

    // The runs are kept from this first walk, so that both drawing passes use the same ones and
    // only their widths are asked for again.
    struct LaidLine {
        std::vector<Run> runs;
        int width;
    };
    std::vector<LaidLine> laid;
    int maxAscent = TTF_FontAscent(primary), maxDescent = -TTF_FontDescent(primary), maxWidth = 0;
    for (const Line& line : Layout(r)) {
        LaidLine l{Runs(line, r, 0, line.size()), 0};
        for (const Run& run : l.runs) {
            l.width += RunWidth(run, r);
            if (TTF_Font* f = fonts_.Get(run.family, r.bold, r.pixelSize)) {
                float s = run.family == FontFamily::Emoji ? emojiScale : 1.f;
                maxAscent = std::max(maxAscent, static_cast<int>(std::ceil(TTF_FontAscent(f) * s)));
                maxDescent = std::max(maxDescent, static_cast<int>(std::ceil(-TTF_FontDescent(f) * s)));
            }
        }
        maxWidth = std::max(maxWidth, l.width);
        laid.push_back(std::move(l));
    }
    // A text of nothing but spaces ends here, as its trimmed line has no width.
    if (laid.empty() || maxWidth <= 0) return {};

    const float pitch = static_cast<float>(TTF_FontLineSkip(primary)) * std::max(0.f, r.lineSpacing);
    const int height =
        maxAscent + maxDescent + static_cast<int>(std::lround(pitch * static_cast<float>(laid.size() - 1)));
    // The outline needs room on both sides: a widest line of 120 with an outline of 2 gives 124
    // pixels, with the fill starting at x = 2.
    PixelBuffer out(maxWidth + 2 * outline, std::max(1, height) + 2 * outline);

    auto colorOf = [](uint32_t argb) {
        // The top byte of the colour is not used; text is drawn opaque.
        return SDL_Color{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                         static_cast<Uint8>(argb), 255};
    };
    // x and y are the top left corner of the run's bitmap in the output, not its baseline. A
    // scaled bitmap keeps at least one pixel a side.
    auto draw = [&](TTF_Font* font, const std::string& text, uint32_t color, int x, int y, float scale) {
        if (!font) return;
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), colorOf(color));
        if (!surface) return;  // a run of spaces has nothing to draw
        PixelBuffer glyphs = PixelBuffer::FromSurface(surface);
        SDL_FreeSurface(surface);
        if (scale != 1.f)
            glyphs = glyphs.Scaled(std::max(1, static_cast<int>(std::lround(glyphs.width * scale))),
                                   std::max(1, static_cast<int>(std::lround(glyphs.height * scale))));
        out.BlendOver(glyphs, x, y);
    };

    // Outlines of every line first, so a line's fill is never covered by the next line's outline.
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
        for (size_t i = 0; i < laid.size(); ++i) {
            const LaidLine& l = laid[i];
            int x = outline;
            // With a widest line of 100, a line of 60 moves right by 20 when centred and by 40
            // when aligned right.
            if (r.align == TextAlign::Center) x += (maxWidth - l.width) / 2;
            if (r.align == TextAlign::Right) x += maxWidth - l.width;
            // Rounded from the whole distance rather than added up line by line, so rounding
            // errors do not gather: a pitch of 18.4 puts lines at 0, 18, 37 and 55.
            const int baseline =
                outline + maxAscent + static_cast<int>(std::lround(pitch * static_cast<float>(i)));
            for (const Run& run : l.runs) {
                const int w = RunWidth(run, r);
                const bool emoji = run.family == FontFamily::Emoji;
                if (pass == 0 && !emoji) {
                    // An outlined run is the fill's bitmap grown by the outline on every side.
                    TTF_Font* fill = fonts_.Get(run.family, r.bold, r.pixelSize);
                    TTF_Font* f = RunFont(run, r, outline);
                    if (f && fill)
                        draw(f, run.text, r.outlineColor, x - outline,
                             baseline - TTF_FontAscent(fill) - outline, 1.f);
                } else if (pass == 1) {
                    TTF_Font* f = RunFont(run, r);
                    if (f) {
                        float s = emoji ? emojiScale : 1.f;
                        // Aligns the face's own ascent to the shared baseline, so runs of
                        // different faces stand on one line.
                        int top = baseline - static_cast<int>(std::lround(TTF_FontAscent(f) * s));
                        // Emoji are drawn with white in place of the text's colour, and their
                        // bitmap is brought from the fixed size to the text's.
                        draw(f, run.text, emoji ? 0xFFFFFFFF : r.color, x, top, s);
                    }
                }
                // Advances in both passes, also past an emoji skipped in the outline pass, so each
                // outline lies under its own fill.
                x += w;
            }
        }
    }
    return out;
}

}  // namespace engine
