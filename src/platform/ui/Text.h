#pragma once
#include <optional>
#include <string>

#include "platform/render/FontFamily.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace engine {

// Whether lines break at the rect's width or run past it.
enum class HorizontalWrapMode { Wrap, Overflow };

// A label: UTF-8 text in a Noto face, sized in canvas units, aligned in its rect, optionally outlined.
// Lines break at '\n' and, when wrapping, at the rect's width.
class Text : public Graphic {
public:
    TIBBELOT_CLONEABLE(Text)
    // Dark brown, the colour of text on light panels.
    Text() { SetColor(engine::Color::FromHex(0x5A4636)); }

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { horizontalOverflow_ = m; }
    // Multiplies the face's line height.
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s < 0 ? 0 : s; }
    bool Bold() const { return bold_; }
    void SetBold(bool b) { bold_ = b; }
    FontFamily Font() const { return font_; }
    void SetFont(FontFamily f) { font_ = f; }
    // The width a one-line text's rect may grow to, about its alignment, where the layout leaves
    // room; a text that does not fit grows first, then shrinks. 0: the rect keeps its width.
    float GrowWidth() const { return growWidth_; }
    void SetGrowWidth(float width) { growWidth_ = width > 0 ? width : 0.f; }

    // An outline around the glyphs, width in canvas units.
    const std::optional<engine::Color>& OutlineColor() const { return outlineColor_; }
    float OutlineWidth() const { return outlineWidth_; }
    void SetOutline(const engine::Color& color, float width);
    void ClearOutline() { outlineColor_.reset(); }

private:
    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    float lineSpacing_ = 1.f;
    bool bold_ = false;
    FontFamily font_ = FontFamily::Sans;
    float growWidth_ = 0.f;
    std::optional<engine::Color> outlineColor_;
    float outlineWidth_ = 0.f;
};

}  // namespace engine
