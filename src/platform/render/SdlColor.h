#pragma once
#include <SDL2/SDL_pixels.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Color.h"

namespace engine {

// 0..1 colour channels to SDL's 8-bit ones, rounded and clamped.
inline Uint8 ToSdlChannel(float v) {
    // Full and none, the most common channels by far, without the rounding call.
    if (v >= 1.f) return 255;
    if (v <= 0.f) return 0;
    return static_cast<Uint8>(std::lround(v * 255.f));
}
inline SDL_Color ToSdl(const Color& c) {
    return {ToSdlChannel(c.r), ToSdlChannel(c.g), ToSdlChannel(c.b), ToSdlChannel(c.a)};
}

}  // namespace engine
