/*
 * Does the pixel arithmetic for CPU images: packing colours, compositing, resizing and copying out
 * of SDL surfaces. Pixels are stored with straight alpha, but blending and resampling go through
 * Premul floats, because only premultiplied values can be weighted and added without letting the
 * colour of transparent pixels bleed in. Scaled first turns each axis into lists of weighted
 * source samples, then applies the lists horizontally and vertically, and converts back to packed
 * pixels once at the end.
 */
#include "platform/render/PixelBuffer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

// Colour channels run 0..255 times alpha, while alpha itself runs 0..1. So 0x80FF0000 becomes a =
// 0.502 and r = 128, and dividing r by a in FromPremul gives 255 again without a further scale.
struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
};
Premul ToPremul(uint32_t p) {
    float a = static_cast<float>(p >> 24) / 255.f;
    return {static_cast<float>((p >> 16) & 0xFF) * a, static_cast<float>((p >> 8) & 0xFF) * a,
            static_cast<float>(p & 0xFF) * a, a};
}
uint32_t FromPremul(Premul c) {
    // A cubic enlargement overshoots a little at sharp edges: keep alpha in range and colour within it.
    c.a = std::min(c.a, 1.f);
    // Avoids dividing by an alpha near zero, and also catches the slightly negative alpha that
    // cubic weights can produce.
    if (c.a <= 1e-6f) return 0;
    // The clamp comes before the unsigned cast, since a negative channel would otherwise wrap and
    // spill into the neighbouring bits.
    auto ch = [&](float v) { return static_cast<uint32_t>(std::clamp(std::lround(v / c.a), 0L, 255L)); };
    auto a = static_cast<uint32_t>(std::clamp(std::lround(c.a * 255.f), 0L, 255L));
    return (a << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}

// One axis of an area resample: weights of the source samples covering each destination sample.
struct Tap {
    int index;
    float weight;
};
// Each destination sample covers an interval of the source, and a source sample weighs as much as
// it overlaps that interval. From 3 to 2 samples the scale is 1.5: the first covers 0..1.5 and
// gets weights 2/3 and 1/3 of samples 0 and 1, the second 1/3 and 2/3 of samples 1 and 2.
std::vector<std::vector<Tap>> AreaTaps(int srcLen, int dstLen) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(dstLen));
    const double scale = static_cast<double>(srcLen) / dstLen;
    for (int d = 0; d < dstLen; ++d) {
        double begin = d * scale;
        double end = (d + 1) * scale;
        double total = 0;
        for (int s = static_cast<int>(std::floor(begin)); s < static_cast<int>(std::ceil(end)) && s < srcLen;
             ++s) {
            double w = std::min(end, s + 1.0) - std::max(begin, static_cast<double>(s));
            if (w <= 0) continue;
            taps[d].push_back({s, static_cast<float>(w)});
            total += w;
        }
        // Dividing by the total overlap makes the weights sum to one, so a flat area keeps its
        // value.
        for (auto& t : taps[d]) t.weight = static_cast<float>(t.weight / total);
    }
    return taps;
}

// One axis of an enlargement: Catmull-Rom weights of the four source samples around each destination
// sample's centre (edges repeat). An area average would give each source pixel a flat square, which
// shows as a staircase once a small bitmap is drawn several times larger.
std::vector<std::vector<Tap>> CubicTaps(int srcLen, int dstLen) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(dstLen));
    const double scale = static_cast<double>(srcLen) / dstLen;
    auto kernel = [](double x) {
        x = std::abs(x);
        if (x < 1) return 1.5 * x * x * x - 2.5 * x * x + 1;
        if (x < 2) return -0.5 * x * x * x + 2.5 * x * x - 4 * x + 2;
        return 0.0;
    };
    for (int d = 0; d < dstLen; ++d) {
        // Lines up sample centres rather than left edges, which would shift the image. From 2 to 4
        // samples, destination 0 has its centre at 0.5 * 0.5 - 0.5 = -0.25, so the four neighbours
        // are -2 to 1.
        const double centre = (d + 0.5) * scale - 0.5;
        const int first = static_cast<int>(std::floor(centre)) - 1;
        for (int s = first; s < first + 4; ++s) {
            const double w = kernel(centre - s);
            if (w == 0) continue;
            const int index = std::clamp(s, 0, srcLen - 1);
            auto same =
                std::find_if(taps[d].begin(), taps[d].end(), [&](const Tap& t) { return t.index == index; });
            // Neighbours clamped to the same edge sample are merged into one tap. In the 2 to 4
            // case -2, -1 and 0 all become index 0 with weight 1.07, and index 1 gets -0.07; the
            // sum stays one, so no division by a total is needed.
            if (same != taps[d].end())
                same->weight += static_cast<float>(w);
            else
                taps[d].push_back({index, static_cast<float>(w)});
        }
    }
    return taps;
}

// An axis that keeps its length takes the area path, which then yields a single tap of weight 1
// per sample. This happens when only the other axis changes.
std::vector<std::vector<Tap>> ResampleTaps(int srcLen, int dstLen) {
    return dstLen > srcLen ? CubicTaps(srcLen, dstLen) : AreaTaps(srcLen, dstLen);
}
}  // namespace

uint32_t PackColor(const Color& c) {
    return (uint32_t{ToByte(c.a)} << 24) | (uint32_t{ToByte(c.r)} << 16) | (uint32_t{ToByte(c.g)} << 8) |
           uint32_t{ToByte(c.b)};
}

Color UnpackColor(uint32_t p) {
    return {static_cast<float>((p >> 16) & 0xFF) / 255.f, static_cast<float>((p >> 8) & 0xFF) / 255.f,
            static_cast<float>(p & 0xFF) / 255.f, static_cast<float>(p >> 24) / 255.f};
}

// Negative sizes become 0. The pixel count reads the members, which are initialised before pixels,
// so it uses the clamped sizes.
PixelBuffer::PixelBuffer(int w, int h, uint32_t fill)
    : width(std::max(0, w)), height(std::max(0, h)), pixels(static_cast<size_t>(width) * height, fill) {}

void PixelBuffer::BlendOver(const PixelBuffer& src, int x, int y) {
    // The overlap in this image's coordinates; px - x and py - y lead back into src. With x = -3
    // the loop starts at column 0 and reads src from column 3.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width, x + src.width), y1 = std::min(height, y + src.height);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            uint32_t s = src.At(px - x, py - y);
            uint32_t sa = s >> 24;
            if (sa == 0) continue;
            uint32_t& d = At(px, py);
            uint32_t da = d >> 24;
            // An opaque source or an empty destination gives exactly the source pixel, so it is
            // copied without the rounding of a trip through floats.
            if (sa == 255 || da == 0) {
                d = s;
                continue;
            }
            Premul ps = ToPremul(s), pd = ToPremul(d);
            float keep = 1.f - ps.a;
            d = FromPremul({ps.r + pd.r * keep, ps.g + pd.g * keep, ps.b + pd.b * keep, ps.a + pd.a * keep});
        }
    }
}

PixelBuffer PixelBuffer::Scaled(int newWidth, int newHeight) const {
    if (Empty() || newWidth <= 0 || newHeight <= 0) return {};
    if (newWidth == width && newHeight == height) return *this;
    // The weights depend only on the column or the row, so they are worked out once per axis and
    // not per pixel.
    auto tx = ResampleTaps(width, newWidth);
    auto ty = ResampleTaps(height, newHeight);
    // Horizontal pass into premultiplied floats, then vertical.
    std::vector<Premul> rows(static_cast<size_t>(newWidth) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < newWidth; ++x) {
            Premul acc;
            for (const Tap& t : tx[x]) {
                Premul p = ToPremul(At(t.index, y));
                acc.r += p.r * t.weight, acc.g += p.g * t.weight, acc.b += p.b * t.weight,
                    acc.a += p.a * t.weight;
            }
            rows[static_cast<size_t>(y) * newWidth + x] = acc;
        }
    PixelBuffer out(newWidth, newHeight);
    for (int y = 0; y < newHeight; ++y)
        for (int x = 0; x < newWidth; ++x) {
            Premul acc;
            for (const Tap& t : ty[y]) {
                const Premul& p = rows[static_cast<size_t>(t.index) * newWidth + x];
                acc.r += p.r * t.weight, acc.g += p.g * t.weight, acc.b += p.b * t.weight,
                    acc.a += p.a * t.weight;
            }
            // Packing waits until both passes are done, so overshoot from the horizontal pass is
            // not cut off before the vertical weights can balance it.
            out.At(x, y) = FromPremul(acc);
        }
    return out;
}

PixelBuffer PixelBuffer::FromSurface(SDL_Surface* surface) {
    if (!surface) return {};
    // The conversion makes a new surface that is owned here and freed below; the caller's surface
    // stays the caller's. ARGB8888 is defined by value within a 32-bit word, so it matches
    // 0xAARRGGBB on either byte order.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!converted) return {};
    PixelBuffer out(converted->w, converted->h);
    SDL_LockSurface(converted);
    // Copied row by row, because a surface's pitch may be larger than its width times 4.
    for (int y = 0; y < converted->h; ++y)
        std::memcpy(
            &out.pixels[static_cast<size_t>(y) * out.width],
            static_cast<const uint8_t*>(converted->pixels) + static_cast<ptrdiff_t>(y) * converted->pitch,
            static_cast<size_t>(out.width) * 4);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return out;
}

}  // namespace engine
