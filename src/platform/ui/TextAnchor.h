#pragma once

namespace engine {

// Where a text (or a layout's children) sits inside its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 left / upper, 1 center / middle, 2 right / lower.
constexpr int HorizontalIndex(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
constexpr int VerticalIndex(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

}  // namespace engine
