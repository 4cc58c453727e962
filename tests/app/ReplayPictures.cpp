/*
 * Loads screenshots with SDL and measures them pixel by pixel, so tests can tell a drawn window
 * from a blank one and see whether a region changed. Each measure first brings its PNG to the same
 * 32-bit layout, so one pixel is one uint32_t and whole pixels compare in a single test. The
 * surfaces belong to the measuring function, which frees them before it returns.
 */
#include "ReplayPictures.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdint>

namespace testing_support {

namespace {
// The PNG as 32-bit pixels; null when it cannot be read.
SDL_Surface* Load(const std::filesystem::path& png) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded) return nullptr;
    // The conversion makes a new surface, so the loaded one is freed here and the caller frees the
    // result.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return s;
}
}  // namespace

bool IsAPicture(const std::filesystem::path& png) {
    SDL_Surface* s = Load(png);
    if (!s) return false;
    const auto* px = static_cast<const uint32_t*>(s->pixels);
    long differ = 0;
    // pitch is the length of a row in bytes and may include padding, so pitch / 4, not w, steps
    // from row to row.
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) differ += px[y * s->pitch / 4 + x] != px[0];
    // More than a tenth of the window, 51840 pixels, must differ from the top left one.
    const bool ok = s->w == 540 && s->h == 960 && differ > s->w * s->h / 10;
    SDL_FreeSurface(s);
    return ok;
}

double MeanLight(const std::filesystem::path& png) {
    SDL_Surface* s = Load(png);
    if (!s) return 0;
    const auto* px = static_cast<const uint32_t*>(s->pixels);
    double sum = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const uint32_t p = px[y * s->pitch / 4 + x];
            // Pure red gives 255 / 765, a third; white gives 1.
            sum += ((p >> 16 & 0xff) + (p >> 8 & 0xff) + (p & 0xff)) / (3.0 * 255.0);
        }
    const double mean = sum / (s->w * s->h);
    SDL_FreeSurface(s);
    return mean;
}

double ChangedShare(const std::filesystem::path& a, const std::filesystem::path& b, int x, int y, int w,
                    int h) {
    SDL_Surface* sa = Load(a);
    SDL_Surface* sb = Load(b);
    double share = 0;
    if (sa && sb && sa->w == sb->w && sa->h == sb->h) {
        const auto* pa = static_cast<const uint32_t*>(sa->pixels);
        const auto* pb = static_cast<const uint32_t*>(sb->pixels);
        long all = 0, changed = 0;
        // The rectangle is cut to the picture: x = -5 with w = 10 compares columns 0 to 4.
        for (int row = std::max(0, y); row < std::min(sa->h, y + h); ++row)
            for (int col = std::max(0, x); col < std::min(sa->w, x + w); ++col) {
                ++all;
                changed += pa[row * sa->pitch / 4 + col] != pb[row * sb->pitch / 4 + col];
            }
        share = all ? static_cast<double>(changed) / static_cast<double>(all) : 0;
    }
    if (sa) SDL_FreeSurface(sa);
    if (sb) SDL_FreeSurface(sb);
    return share;
}

double WhiteShareIn(const std::filesystem::path& png, int left, int top, int width, int height) {
    SDL_Surface* s = Load(png);
    if (!s) return 0;
    const auto* px = static_cast<const uint32_t*>(s->pixels);
    long white = 0, all = 0;
    for (int y = top; y < top + height && y < s->h; ++y)
        for (int x = left; x < left + width && x < s->w; ++x) {
            const uint32_t p = px[y * s->pitch / 4 + x];
            // Near white counts too: each channel needs 246 or more.
            white += (p >> 16 & 0xff) > 245 && (p >> 8 & 0xff) > 245 && (p & 0xff) > 245;
            ++all;
        }
    SDL_FreeSurface(s);
    return all ? static_cast<double>(white) / static_cast<double>(all) : 0;
}

}  // namespace testing_support
