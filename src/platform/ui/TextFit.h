#pragma once
#include "platform/engine/Rect.h"
#include "platform/render/TextRequest.h"

namespace engine {

class Text;

// A text that does not fit its rect is drawn smaller, down to this share of its size (after wrapping,
// for a rect that holds several lines).
inline constexpr float kSmallestTextScale = 0.7f;

// The request that draws text in rect (canvas units) at canvasScale device pixels per unit, at the
// text's own size.
TextRequest TextRequestFor(const Text& text, const Rect& rect, float canvasScale);

// The rect in whole device pixels, the box a text's lines must fit, and the width it may grow to.
struct TextBox {
    int width = 0;
    int height = 0;
    int maxWidth = 0;
};
TextBox TextBoxFor(const Text& text, const Rect& rect, float canvasScale);
// The rect widened to width canvas units about the text's alignment (left, centre or right).
Rect GrownRect(const Text& text, const Rect& rect, float width);

}  // namespace engine
