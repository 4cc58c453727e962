#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Color.h"

struct SDL_Surface;

namespace engine {

// Packs a 0..1 colour as straight-alpha 0xAARRGGBB.
uint32_t PackColor(const Color& c);
Color UnpackColor(uint32_t argb);

// A CPU image in the sprite format (straight alpha, 0xAARRGGBB, rows top to bottom), used to build
// sprites and text before they become textures.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    PixelBuffer() = default;
    PixelBuffer(int w, int h, uint32_t fill = 0);

    bool Empty() const { return width <= 0 || height <= 0; }
    uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    // Composites src over this image with its top-left at (x, y); parts outside are clipped.
    void BlendOver(const PixelBuffer& src, int x, int y);
    // Resample in premultiplied colour, so transparent pixels do not darken edges: area-averaged where
    // it shrinks, smooth (cubic) where it enlarges.
    PixelBuffer Scaled(int newWidth, int newHeight) const;

    // Copies any SDL surface, converting its format. Empty when surface is null or conversion fails.
    static PixelBuffer FromSurface(SDL_Surface* surface);
};

}  // namespace engine
