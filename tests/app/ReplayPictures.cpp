#include "ReplayPictures.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>

namespace testing_support {

namespace {
// The PNG as 32-bit pixels; null when it cannot be read.
SDL_Surface* Load(const std::filesystem::path& png) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded) return nullptr;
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
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) differ += px[y * s->pitch / 4 + x] != px[0];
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
            sum += ((p >> 16 & 0xff) + (p >> 8 & 0xff) + (p & 0xff)) / (3.0 * 255.0);
        }
    const double mean = sum / (s->w * s->h);
    SDL_FreeSurface(s);
    return mean;
}

}  // namespace testing_support
