#pragma once
#include <cstddef>
#include <string_view>

namespace engine::store {

// No save document, cloud copy or preference file nests anywhere near this deep. A deeper text is
// refused before it is parsed: the JSON writer and the value tree recurse once per level, so a small
// file nested tens of thousands of levels deep would otherwise exhaust the stack.
inline constexpr std::size_t MaxJsonDepth = 64;

// True when the text opens more than maxDepth arrays or objects inside each other. Brackets inside
// strings do not count. Only nesting is judged: the text may still be invalid JSON.
constexpr bool JsonNestsDeeperThan(std::string_view text, std::size_t maxDepth = MaxJsonDepth) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

}  // namespace engine::store
