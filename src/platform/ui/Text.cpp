/*
 * Stores the outline settings, with a negative or NaN width becoming 0.
 */
#include "platform/ui/Text.h"

namespace engine {

void Text::SetOutline(const engine::Color& color, float width) {
    outlineColor_ = color;
    outlineWidth_ = width > 0 ? width : 0.f;
}

}  // namespace engine
