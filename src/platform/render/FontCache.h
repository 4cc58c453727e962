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

// Open SDL_ttf fonts of one thread. A face file is opened once per (bold, outline) and set to the pixel
// size each caller asks for (SDL_ttf 2.0.18 and later; older ones keep a face per size), so a font
// handed out is valid at its size until the next Get of the same face at another size. Holds
// TTF_Init for its lifetime. Faces are never shared between threads: a thread rasterising text has a
// cache of its own (ForThisThread).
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

    // The calling thread's own cache, made on first use and closed when the thread ends.
    static FontCache& ForThisThread();
    // Closes the calling thread's own cache (benchmarks start cold with it).
    static void ReleaseThisThread();

    // Faces opened so far (a failed open counts as well).
    size_t OpenCount() const { return fonts_.size(); }

private:
    // (face, bold, outline, pixel size); the size is 0 where one face serves every size.
    using Key = std::tuple<FontFamily, bool, int, int>;
    struct Face {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
    };
    bool ready_ = false;
    std::map<Key, Face> fonts_;
    std::set<std::pair<FontFamily, bool>> reported_;
};

}  // namespace engine
