/*
 * Converts a text's settings and its rect from canvas units into whole device pixels for drawing.
 * TextRequestFor takes its wrap width from TextBoxFor, so lines break at the width of the box they
 * must fit.
 */
#include "platform/ui/TextFit.h"

#include <algorithm>
#include <cmath>

#include "platform/render/PixelBuffer.h"
#include "platform/ui/Text.h"

namespace engine {

TextRequest TextRequestFor(const Text& text, const Rect& rect, float canvasScale) {
    const TextAnchor anchor = text.Alignment();
    // Rendered at the canvas scale so glyphs are crisp; other scaling (press bounces) stretches the bitmap.
    TextRequest req;
    req.text = text.GetText();
    req.family = text.Font();
    req.bold = text.Bold();
    req.pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(text.FontSize()) * canvasScale)));
    // Packed opaque, so texts that differ only in alpha give the same request.
    req.color = PackColor(text.GetColor().WithAlpha(1.f));
    if (text.OutlineColor() && text.OutlineWidth() > 0) {
        req.outlineColor = PackColor(text.OutlineColor()->WithAlpha(1.f));
        req.outlinePixels = std::max(1, static_cast<int>(std::lround(text.OutlineWidth() * canvasScale)));
    }
    if (text.HorizontalOverflow() == HorizontalWrapMode::Wrap)
        req.wrapWidth = TextBoxFor(text, rect, canvasScale).width;
    // Relies on TextAlign numbering its values like the anchor's columns.
    req.align = static_cast<TextAlign>(HorizontalIndex(anchor));
    req.lineSpacing = text.LineSpacing();
    return req;
}

TextBox TextBoxFor(const Text& text, const Rect& rect, float canvasScale) {
    auto pixels = [&](float units) {
        // The small addition keeps a product just under a whole number from losing a pixel: 99.995
        // gives 100, while 99.5 gives 99.
        return std::max(1, static_cast<int>(std::floor(units * canvasScale + 0.01f)));
    };
    TextBox box{pixels(rect.width), pixels(rect.height), 0};
    box.maxWidth = std::max(box.width, text.GrowWidth() > 0 ? pixels(text.GrowWidth()) : 0);
    return box;
}

Rect GrownRect(const Text& text, const Rect& rect, float width) {
    if (width <= rect.width) return rect;
    Rect grown = rect;
    grown.width = width;
    const int column = HorizontalIndex(text.Alignment());
    // For x = 10 and width 100 grown to 140, the centred rect starts at -10 and the right-aligned
    // one at -30.
    if (column == 1) grown.x = rect.x + (rect.width - width) * 0.5f;
    if (column == 2) grown.x = rect.XMax() - width;
    return grown;
}

}  // namespace engine
