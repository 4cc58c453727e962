#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "platform/render/FontFamily.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Where a face lives on disk: a file and the face index inside a collection (.ttc).
struct FontFile {
    std::string path;
    int index = 0;
    bool hasBoldFile = false;  // false: bold is synthesised from the regular face
};

// Open SDL_ttf fonts per (face, bold, pixel size, outline). Owns TTF_Init/TTF_Quit for its lifetime.
class FontCache {
public:
    // Noto Color Emoji is a bitmap font with one strike; it is rendered at this size and scaled.
    static constexpr int kEmojiFixedSize = 109;

    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // nullptr when the face is not installed or fails to open (logged once per face).
    TTF_Font* Get(FontFamily family, bool bold, int pixelSize, int outline = 0);

    // Searches the usual install locations of the Noto packages.
    static std::optional<FontFile> Locate(FontFamily family, bool bold);

private:
    using Key = std::tuple<FontFamily, bool, int, int>;
    bool ready_ = false;
    std::map<Key, TTF_Font*> fonts_;
    std::set<std::pair<FontFamily, bool>> reported_;
};

}  // namespace engine
