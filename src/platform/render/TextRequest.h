#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/render/FontFamily.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// Everything that decides a rendered text bitmap, in device pixels; it is also the text cache's key.
// Alpha is not part of it: fades are applied when the bitmap is drawn.
struct TextRequest {
    std::string text;
    FontFamily family = FontFamily::Sans;
    bool bold = false;
    int pixelSize = 32;
    uint32_t color = 0xFF000000;  // 0xAARRGGBB, alpha ignored
    uint32_t outlineColor = 0;
    int outlinePixels = 0;
    int wrapWidth = 0;  // 0: lines break only at '\n'
    TextAlign align = TextAlign::Left;
    float lineSpacing = 1.f;

    bool operator==(const TextRequest&) const = default;
};

struct TextRequestHash {
    size_t operator()(const TextRequest& r) const;
};

}  // namespace engine
