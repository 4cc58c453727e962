/*
 * Builds one bitmap from a tree of layers: shapes, polygons, glyphs and groups. Compose makes it
 * once at the defined size, while Drawn hands over a callback that makes it at the size asked for;
 * both go through ComposeAt. Place sizes a layer, has Draw paint it, mirrors and turns the result
 * and blends it onto its parent's canvas, and for a group Draw calls Place again on the children.
 * Buffers hold colours not multiplied by alpha; Rotated converts them while it mixes pixels.
 */
#include "platform/render/SpriteComposer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/PolygonRaster.h"
#include "platform/render/ShapeRaster.h"
#include "platform/render/TextRaster.h"

namespace engine {

namespace {

ShapeStyle ScaledStyle(const ShapeStyle& style, float k) {
    return style.ScaledBy(k);
}

// Colour already multiplied by alpha, so that in an average a clear pixel adds no colour of its
// own.
struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
};

Premul Load(const PixelBuffer& src, int x, int y) {
    // Outside the source everything is clear, so Rotated can sample past the border and its rim
    // fades out.
    if (x < 0 || y < 0 || x >= src.width || y >= src.height) return {};
    uint32_t p = src.At(x, y);
    float a = static_cast<float>(p >> 24) / 255.f;
    return {static_cast<float>((p >> 16) & 0xFF) / 255.f * a, static_cast<float>((p >> 8) & 0xFF) / 255.f * a,
            static_cast<float>(p & 0xFF) / 255.f * a, a};
}

uint32_t Store(const Premul& c) {
    // Alpha close to 0 is stored as fully clear, which avoids dividing by almost nothing below.
    if (c.a <= 1e-4f) return 0;
    return PackColor(Color(c.r / c.a, c.g / c.a, c.b / c.a, c.a));
}

PixelBuffer Mirrored(const PixelBuffer& src, bool horizontal, bool vertical) {
    PixelBuffer out(src.width, src.height);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x)
            out.At(x, y) = src.At(horizontal ? src.width - 1 - x : x, vertical ? src.height - 1 - y : y);
    return out;
}

// Three box passes per axis, close to a Gaussian whose reach is about 3 * radius.
std::vector<float> Blurred(std::vector<float> a, int w, int h, int radius) {
    if (radius <= 0) return a;
    std::vector<float> tmp(a.size());
    auto pass = [&](bool horizontal) {
        int len = horizontal ? w : h, lines = horizontal ? h : w;
        for (int line = 0; line < lines; ++line) {
            auto at = [&](int i) -> float& {
                return horizontal ? a[static_cast<size_t>(line) * w + i]
                                  : a[static_cast<size_t>(i) * w + line];
            };
            // A copy is needed because at(i) overwrites values that the moving sum must still
            // subtract.
            std::vector<float> row(static_cast<size_t>(len));
            for (int i = 0; i < len; ++i) row[i] = at(i);
            float sum = 0;
            // The window of the first pixel. What lies outside counts as 0 while the divisor stays
            // 2 * radius + 1, so values fade towards the borders.
            for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < len) ? row[i] : 0.f;
            for (int i = 0; i < len; ++i) {
                at(i) = sum / static_cast<float>(2 * radius + 1);
                // Moves the window on by one, so the cost does not grow with the radius. With
                // radius 2, after pixel 5 value 3 leaves and 8 enters, which gives 4 to 8 for
                // pixel 6.
                int out = i - radius, in = i + radius + 1;
                if (out >= 0) sum -= row[out];
                if (in < len) sum += row[in];
            }
        }
    };
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
    return a;
}

}  // namespace

PixelBuffer SpriteComposer::Trimmed(const PixelBuffer& src) {
    // The box starts inside out, so the first pixel with any alpha sets all four sides. If there
    // is none, x1 stays -1 and an empty buffer is returned, which DrawGlyph tests for.
    int x0 = src.width, y0 = src.height, x1 = -1, y1 = -1;
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x)
            if (src.At(x, y) >> 24) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    PixelBuffer out(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.At(x, y) = src.At(x0 + x, y0 + y);
    return out;
}

// Turns clockwise into a buffer that holds the turned corners: 30x10 at 90 degrees becomes 10x30.
// It goes through the output and looks up each pixel's place in the source, so the turn leaves no
// holes.
PixelBuffer SpriteComposer::Rotated(const PixelBuffer& src, float degrees) {
    if (src.Empty()) return src;
    const float rad = degrees * 3.14159265358979f / 180.f;
    const float c = std::cos(rad), s = std::sin(rad);
    const float w = static_cast<float>(src.width), h = static_cast<float>(src.height);
    // A hair under the exact extent so a quarter turn of a square keeps its size.
    int ow = std::max(1, static_cast<int>(std::ceil(std::abs(w * c) + std::abs(h * s) - 1e-3f)));
    int oh = std::max(1, static_cast<int>(std::ceil(std::abs(w * s) + std::abs(h * c) - 1e-3f)));
    PixelBuffer out(ow, oh);
    const glm::vec2 srcCentre(w * 0.5f, h * 0.5f), outCentre(ow * 0.5f, oh * 0.5f);
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            glm::vec2 d = glm::vec2(x + 0.5f, y + 0.5f) - outCentre;
            // Inverse of the clockwise turn (y points down).
            glm::vec2 p = srcCentre + glm::vec2(d.x * c + d.y * s, -d.x * s + d.y * c) - glm::vec2(0.5f);
            // The whole part names the upper left of four neighbours and the fraction their
            // weights. p can be negative at the rim, so it takes floor: -0.3 gives -1 and 0.7,
            // where a plain cast would give 0.
            int ix = static_cast<int>(std::floor(p.x)), iy = static_cast<int>(std::floor(p.y));
            float fx = p.x - ix, fy = p.y - iy;
            Premul acc;
            const int dx[4] = {0, 1, 0, 1}, dy[4] = {0, 0, 1, 1};
            // The weights add up to 1: fx 0.25 and fy 0.5 give 0.375, 0.125, 0.375 and 0.125.
            const float wt[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
            for (int i = 0; i < 4; ++i) {
                Premul q = Load(src, ix + dx[i], iy + dy[i]);
                acc.r += q.r * wt[i], acc.g += q.g * wt[i], acc.b += q.b * wt[i], acc.a += q.a * wt[i];
            }
            out.At(x, y) = Store(acc);
        }
    return out;
}

std::shared_ptr<Sprite> SpriteComposer::Compose(const SpriteDefinition& def) {
    PixelBuffer canvas = ComposeAt(def, def.size.x, def.size.y);
    // Takes the size from the canvas, because ComposeAt raises a side below 1 to 1 and the pixels
    // must match.
    return Sprite::Create(def.name, canvas.width, canvas.height, std::move(canvas.pixels), def.pivot,
                          def.border);
}

PixelBuffer SpriteComposer::ComposeAt(const SpriteDefinition& def, int width, int height) {
    PixelBuffer canvas(std::max(1, width), std::max(1, height));
    SpriteLayer root = def.root;
    // The definition's size replaces whatever the root layer holds, on a copy since def is const.
    root.size = def.size;
    // One factor per axis: a 100x50 definition drawn at 200x150 gives (2, 3).
    const glm::vec2 k(static_cast<float>(canvas.width) / static_cast<float>(std::max(1, def.size.x)),
                      static_cast<float>(canvas.height) / static_cast<float>(std::max(1, def.size.y)));
    Place(canvas, root, k);
    return canvas;
}

std::shared_ptr<Sprite> SpriteComposer::Drawn(SpriteDefinition def) {
    // The callback shares ownership of the definition, so it stays alive after this call for as
    // long as the callback does.
    auto shared = std::make_shared<const SpriteDefinition>(std::move(def));
    const SpriteDefinition& d = *shared;
    return Sprite::CreateDrawn(
        d.name, d.size.x, d.size.y,
        [shared](int w, int h) {
            // Made inside the callback, so it uses the font cache of the thread that draws, not of
            // the one that called Drawn.
            SpriteComposer composer(FontCache::ForThisThread());
            return composer.ComposeAt(*shared, w, h).pixels;
        },
        d.pivot, d.border);
}

void SpriteComposer::Place(PixelBuffer& canvas, const SpriteLayer& layer, glm::vec2 k) {
    // Just the amount of the scale counts for the size; a negative sign asks for mirroring further
    // down.
    const glm::vec2 own = glm::abs(layer.scale);
    const glm::vec2 inner = k * own;
    // A 40x20 layer with k 2 and scale 1.5 gets a box of 120x60. Without a width it fills the
    // canvas, which is already in output pixels, so k is left out.
    glm::vec2 box =
        layer.size.x > 0 ? glm::vec2(layer.size) * inner : glm::vec2(canvas.width, canvas.height) * own;
    // A box that rounds to nothing keeps one pixel, as ShapeRaster::Rasterize throws on an empty
    // size.
    glm::ivec2 px(std::max(1L, std::lround(box.x)), std::max(1L, std::lround(box.y)));
    PixelBuffer buf = Draw(layer, px, inner);
    // Mirroring must come before the turn; the other way round, a flip along one axis would
    // reverse the direction of the turn.
    if (layer.scale.x < 0 || layer.scale.y < 0) buf = Mirrored(buf, layer.scale.x < 0, layer.scale.y < 0);
    // Whole turns leave a remainder of 0 and skip the resampling, which would only soften the
    // picture.
    if (std::fmod(layer.rotation, 360.f) != 0.f) buf = Rotated(buf, layer.rotation);
    glm::vec2 offset = layer.offset * k;
    // Uses the size after turning, so the layer's centre stays put. The offset counts from the
    // canvas's centre and follows the parent's k, not the layer's own scale: canvas 100, layer 40
    // and offset 10 give x = 40.
    long x = std::lround((canvas.width - buf.width) * 0.5f + offset.x);
    long y = std::lround((canvas.height - buf.height) * 0.5f + offset.y);
    canvas.BlendOver(buf, static_cast<int>(x), static_cast<int>(y));
}

PixelBuffer SpriteComposer::Draw(const SpriteLayer& layer, glm::ivec2 size, glm::vec2 k) {
    // Radius, outline and shadow have one value for both axes, so they follow the smaller factor:
    // k (2, 3) gives 2.
    const float len = std::min(k.x, k.y);
    const ShapeStyle style = ScaledStyle(layer.style, len);
    switch (layer.kind) {
        case SpriteLayer::Kind::RoundedRect:
            return ShapeRaster::Rasterize(ShapeRaster::Kind::RoundedRect, size.x, size.y, layer.radius * len,
                                          style);
        case SpriteLayer::Kind::Ellipse:
            return ShapeRaster::Rasterize(ShapeRaster::Kind::Ellipse, size.x, size.y, 0.f, style);
        case SpriteLayer::Kind::Pill:
            return ShapeRaster::Rasterize(ShapeRaster::Kind::Pill, size.x, size.y, 0.f, style);
        case SpriteLayer::Kind::Polygon:
            return PolygonRaster::Rasterize(layer.points, size.x, size.y, style);
        case SpriteLayer::Kind::Glyph:
            return DrawGlyph(layer, size, len);
        case SpriteLayer::Kind::Group: {
            // Children are drawn onto a canvas of their own, so that Place can mirror and turn the
            // group as one picture. k already includes the group's scale, and later children cover
            // earlier ones.
            PixelBuffer canvas(size.x, size.y);
            for (const SpriteLayer& child : layer.layers) Place(canvas, child, k);
            return canvas;
        }
    }
    return PixelBuffer(size.x, size.y);
}

PixelBuffer SpriteComposer::DrawGlyph(const SpriteLayer& layer, glm::ivec2 size, float k) {
    PixelBuffer out(size.x, size.y);
    const ShapeStyle style = ScaledStyle(layer.style, k);
    const glm::vec4 m = ShapeRaster::ShadowMargins(style);
    // The room the shadow leaves, at least 1 so that fit stays above 0 and can be divided by.
    const float availW = std::max(1.f, size.x - m.x - m.z), availH = std::max(1.f, size.y - m.y - m.w);

    TextRaster raster(fonts_);
    TextRequest request;
    request.text = layer.glyph;
    request.bold = layer.bold;
    request.color = PackColor(layer.textColor);
    request.align = TextAlign::Center;
    // Colour emoji come in one strike; drawing at that size and scaling down keeps every detail. A glyph
    // of emoji alone is taken at the strike as it is and resampled once, to its box, below: enlarging it
    // in the text raster first would only resample it twice, softer and slower.
    const auto clusters = TextRaster::SplitClusters(layer.glyph);
    const bool emojiOnly =
        !clusters.empty() && std::all_of(clusters.begin(), clusters.end(),
                                         [](const auto& c) { return c.cls == TextRaster::CharClass::Emoji; });
    request.pixelSize = emojiOnly ? FontCache::kEmojiFixedSize
                                  : std::max(FontCache::kEmojiFixedSize, static_cast<int>(availH));
    PixelBuffer ink = Trimmed(raster.Render(request));
    if (ink.Empty()) return out;  // the face is missing (logged by the font cache) or the text has no ink
    // The largest factor at which the whole picture fits: 160x50 ink in 80x40 of room gives
    // min(0.5, 0.8) = 0.5.
    auto fit = [&](const PixelBuffer& b) { return std::min(availW / b.width, availH / b.height); };
    if (style.outlineWidth > 0) {
        request.outlineColor = PackColor(style.outline);
        // The outline is drawn before scaling, so its width is divided by the factor to come: 3
        // pixels at 0.5 are drawn as 6.
        request.outlinePixels = std::max(1, static_cast<int>(std::lround(style.outlineWidth / fit(ink))));
        PixelBuffer outlined = Trimmed(raster.Render(request));
        // If the outlined text comes back empty, the plain ink is kept.
        if (!outlined.Empty()) ink = std::move(outlined);
    }
    // Worked out again, because the outline has made the ink larger.
    const float f = fit(ink);
    int w = std::max(1, static_cast<int>(std::lround(ink.width * f)));
    int h = std::max(1, static_cast<int>(std::lround(ink.height * f)));
    PixelBuffer glyph = ink.Scaled(w, h);
    if (layer.tint) {
        for (uint32_t& p : glyph.pixels) {
            if (!(p >> 24)) continue;
            // The outline is part of this bitmap by now, so the tint falls on it as well.
            Color c = UnpackColor(p) * *layer.tint;
            p = PackColor(c);
        }
    }
    const int x = static_cast<int>(std::lround(m.x + (availW - w) * 0.5f));
    const int y = static_cast<int>(std::lround(m.y + (availH - h) * 0.5f));
    if (style.shadow) {
        const ShapeShadow& s = *style.shadow;
        // Three passes reach about 3 * radius, so a third of the blur is taken: blur 12 gives
        // radius 4 and pad 12. Without the padding the shadow would be cut off at the glyph's box.
        const int radius = static_cast<int>(std::lround(s.blur / 3.f));
        const int pad = 3 * radius;
        const int sw = w + 2 * pad, sh = h + 2 * pad;
        std::vector<float> alpha(static_cast<size_t>(sw) * sh, 0.f);
        for (int yy = 0; yy < h; ++yy)
            for (int xx = 0; xx < w; ++xx)
                alpha[static_cast<size_t>(yy + pad) * sw + xx + pad] =
                    static_cast<float>(glyph.At(xx, yy) >> 24) / 255.f;
        alpha = Blurred(std::move(alpha), sw, sh, radius);
        PixelBuffer shadow(sw, sh);
        for (size_t i = 0; i < alpha.size(); ++i)
            if (alpha[i] > 0)
                shadow.pixels[i] = PackColor(s.color.WithAlpha(s.color.a * std::min(1.f, alpha[i])));
        // Taking off pad lines the padded bitmap up with the glyph before the offset moves it. The
        // shadow goes down first, so the glyph covers it.
        out.BlendOver(shadow, x - pad + static_cast<int>(std::lround(s.offset.x)),
                      y - pad + static_cast<int>(std::lround(s.offset.y)));
    }
    out.BlendOver(glyph, x, y);
    return out;
}

}  // namespace engine
