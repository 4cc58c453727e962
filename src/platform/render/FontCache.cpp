/*
 * Finds Noto font files on disk and hands out opened SDL_ttf faces, which each thread keeps in a
 * cache of its own. A request goes through Get: a known face is resized when its size differs, and
 * an unknown one is located, opened, styled and stored, with a failure stored as a null face.
 * Nothing is handed out unless TTF_Init succeeded in the constructor. The cache owns its faces, so
 * a font pointer dies with the cache that gave it, and a single process-wide mutex guards the
 * SDL_ttf calls that touch the shared library.
 */
#include "platform/render/FontCache.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/engine/Debug.h"

namespace engine {

namespace {

#if SDL_TTF_VERSION_ATLEAST(2, 0, 18)
constexpr bool kResizableFaces = true;
#else
constexpr bool kResizableFaces = false;
#endif

// SDL_ttf keeps one FreeType library for the process: its set-up, and opening and closing faces in it,
// must not run on two threads at once. Constant-initialised, so it outlives every thread's cache.
constinit std::mutex g_libraryMutex;

// Searched in order, and the first directory that holds the file wins. Every entry ends in a slash
// because FindIn appends the file name directly.
const char* const kSansDirs[] = {"/usr/share/fonts/truetype/noto/", "/usr/share/fonts/noto/",
                                 "/usr/share/fonts/google-noto/", "/usr/local/share/fonts/noto/"};
const char* const kCjkDirs[] = {"/usr/share/fonts/opentype/noto/", "/usr/share/fonts/noto-cjk/",
                                "/usr/share/fonts/google-noto-cjk/", "/usr/share/fonts/noto/"};

// The error_code overload keeps a missing or unreadable directory from throwing; it just counts as
// not found and the search moves on.
std::optional<std::string> FindIn(const char* const* dirs, size_t count, const std::string& file) {
    std::error_code ec;
    for (size_t i = 0; i < count; ++i) {
        std::string path = std::string(dirs[i]) + file;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return std::nullopt;
}

const char* FamilyName(FontFamily f) {
    switch (f) {
        case FontFamily::Sans:
            return "Noto Sans";
        case FontFamily::CjkJapanese:
            return "Noto Sans CJK JP";
        case FontFamily::CjkKorean:
            return "Noto Sans CJK KR";
        case FontFamily::CjkSimplifiedChinese:
            return "Noto Sans CJK SC";
        case FontFamily::CjkTraditionalChinese:
            return "Noto Sans CJK TC";
        case FontFamily::Emoji:
            return "Noto Color Emoji";
        case FontFamily::Arabic:
            return "Noto Sans Arabic";
    }
    return "?";
}

// Face order inside NotoSansCJK-*.ttc.
int CjkIndex(FontFamily f) {
    switch (f) {
        case FontFamily::CjkKorean:
            return 1;
        case FontFamily::CjkSimplifiedChinese:
            return 2;
        case FontFamily::CjkTraditionalChinese:
            return 3;
        // Face 0 is the Japanese one.
        default:
            return 0;
    }
}

}  // namespace

// When a bold file is wanted but missing, the regular file is returned with hasBoldFile false,
// which is Get's cue to synthesise the weight. An empty result means that no regular file was
// found either.
std::optional<FontFile> FontCache::Locate(FontFamily family, bool bold) {
    constexpr size_t nSans = std::size(kSansDirs), nCjk = std::size(kCjkDirs);
    if (family == FontFamily::Emoji) {
        auto p = FindIn(kSansDirs, nSans, "NotoColorEmoji.ttf");
        return p ? std::optional<FontFile>(FontFile{*p, 0, false}) : std::nullopt;
    }
    if (family == FontFamily::Arabic) {
        if (bold)
            if (auto p = FindIn(kSansDirs, nSans, "NotoSansArabic-Bold.ttf")) return FontFile{*p, 0, true};
        auto p = FindIn(kSansDirs, nSans, "NotoSansArabic-Regular.ttf");
        return p ? std::optional<FontFile>(FontFile{*p, 0, false}) : std::nullopt;
    }
    // Emoji and Arabic have returned by now, so whatever is not Sans lives in the CJK collection,
    // where one file serves four families and the index tells them apart.
    const bool cjk = family != FontFamily::Sans;
    const char* const* dirs = cjk ? kCjkDirs : kSansDirs;
    size_t n = cjk ? nCjk : nSans;
    const std::string regular = cjk ? "NotoSansCJK-Regular.ttc" : "NotoSans-Regular.ttf";
    const std::string boldFile = cjk ? "NotoSansCJK-Bold.ttc" : "NotoSans-Bold.ttf";
    const int index = cjk ? CjkIndex(family) : 0;
    if (bold)
        if (auto p = FindIn(dirs, n, boldFile)) return FontFile{*p, index, true};
    if (auto p = FindIn(dirs, n, regular)) return FontFile{*p, index, false};
    return std::nullopt;
}

FontCache::FontCache() {
    std::lock_guard lock(g_libraryMutex);
    // SDL_ttf counts its initialisations, so every cache pairs its own TTF_Init with one TTF_Quit
    // and a closing thread does not shut the library down under another.
    ready_ = TTF_Init() == 0;
    if (!ready_) Debug::LogError(std::string("Text is unavailable: TTF_Init failed: ") + TTF_GetError());
}

FontCache::~FontCache() {
    std::lock_guard lock(g_libraryMutex);
    // Faces must be closed while the library is still initialised, so this precedes TTF_Quit. Null
    // entries are remembered failures and have nothing to close.
    for (auto& [key, face] : fonts_)
        if (face.font) TTF_CloseFont(face.font);
    fonts_.clear();
    if (ready_) TTF_Quit();
}

namespace {
thread_local std::unique_ptr<FontCache> t_cache;
}

FontCache& FontCache::ForThisThread() {
    if (!t_cache) t_cache = std::make_unique<FontCache>();
    return *t_cache;
}

void FontCache::ReleaseThisThread() {
    // Fonts and references taken from this thread's cache dangle after this; the next
    // ForThisThread builds an empty cache.
    t_cache.reset();
}

TTF_Font* FontCache::Get(FontFamily family, bool bold, int pixelSize, int outline) {
    if (!ready_) return nullptr;
    // Normalised before the key is built, so emoji requests of whatever weight, size or outline
    // share one entry.
    if (family == FontFamily::Emoji) {
        bold = false;
        pixelSize = kEmojiFixedSize;
        outline = 0;
    }
    pixelSize = std::max(1, pixelSize);
    outline = std::max(0, outline);
    // Bold Sans at 24 pixels with outline 2 gives {Sans, true, 2, 0} when faces can be resized,
    // else {Sans, true, 2, 24}.
    Key key{family, bold, outline, kResizableFaces ? 0 : pixelSize};
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        Face& face = it->second;
        // A null face skips the resize and is returned as it is. If resizing fails, pixelSize
        // keeps its old value, so the next call tries again.
        if (face.font && face.pixelSize != pixelSize) {
#if SDL_TTF_VERSION_ATLEAST(2, 0, 18)
            // Resizing drops the face's glyph cache, so it is done only when the size changes.
            if (TTF_SetFontSize(face.font, pixelSize) != 0) return nullptr;
#endif
            face.pixelSize = pixelSize;
        }
        return face.font;
    }

    TTF_Font* font = nullptr;
    auto file = Locate(family, bold);
    if (!file) {
        // Keyed by family and weight only: another outline or size makes a new entry in fonts_ but
        // does not log the same failure again.
        if (reported_.insert({family, bold}).second)
            Debug::LogError(std::string("Font '") + FamilyName(family) +
                            "' not found; install the Noto font packages (fonts-noto-core, fonts-noto-cjk, "
                            "fonts-noto-color-emoji)");
    } else {
        {
            std::lock_guard lock(g_libraryMutex);
            font = TTF_OpenFontIndex(file->path.c_str(), pixelSize, file->index);
        }
        if (!font) {
            if (reported_.insert({family, bold}).second)
                Debug::LogError("Cannot open font " + file->path + ": " + TTF_GetError());
        } else {
            // Only a regular file standing in for bold is emboldened; a real bold file already has
            // the weight. Style and outline are set once, because both are part of the key.
            if (bold && !file->hasBoldFile) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
            if (outline > 0) TTF_SetFontOutline(font, outline);
            // HarfBuzz picks the Arabic joining forms only when it knows the script.
            if (family == FontFamily::Arabic) TTF_SetFontScriptName(font, "Arab");
        }
    }
    // A failure is remembered too, so a missing face costs one lookup, not one per frame.
    fonts_.emplace(key, Face{font, pixelSize});
    return font;
}

}  // namespace engine
