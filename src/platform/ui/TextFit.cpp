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
    req.color = PackColor(text.GetColor().WithAlpha(1.f));
    if (text.OutlineColor() && text.OutlineWidth() > 0) {
        req.outlineColor = PackColor(text.OutlineColor()->WithAlpha(1.f));
        req.outlinePixels = std::max(1, static_cast<int>(std::lround(text.OutlineWidth() * canvasScale)));
    }
    if (text.HorizontalOverflow() == HorizontalWrapMode::Wrap)
        req.wrapWidth = TextBoxFor(rect, canvasScale).width;
    req.align = static_cast<TextAlign>(HorizontalIndex(anchor));
    req.lineSpacing = text.LineSpacing();
    return req;
}

TextBox TextBoxFor(const Rect& rect, float canvasScale) {
    return {std::max(1, static_cast<int>(std::floor(rect.width * canvasScale + 0.01f))),
            std::max(1, static_cast<int>(std::floor(rect.height * canvasScale + 0.01f)))};
}

}  // namespace engine
