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

// The rect in whole device pixels, the box a text's lines must fit.
struct TextBox {
    int width = 0;
    int height = 0;
};
TextBox TextBoxFor(const Rect& rect, float canvasScale);

}  // namespace engine
