#pragma once

namespace engine {

// The Noto faces a text can be set in. Emoji is picked per character, never as a text's own face.
enum class FontFamily {
    Sans,
    CjkJapanese,
    CjkKorean,
    CjkSimplifiedChinese,
    CjkTraditionalChinese,
    Emoji,
    // Noto Sans Arabic; its runs are shaped right to left.
    Arabic,
};

}  // namespace engine
