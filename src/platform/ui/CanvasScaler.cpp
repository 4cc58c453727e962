/*
 * Turns the screen size and a reference resolution into one scale factor.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Screen.h"

namespace engine {

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    // std::clamp would let a NaN through, so it is turned into 0 first.
    match_ = std::isnan(match) ? 0.f : std::clamp(match, 0.f, 1.f);
    LayoutInputs::Changed();
}

float CanvasScaler::ComputeScaleFactor(glm::vec2 screen, glm::vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.f;
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    // At match 0.5, ratios of 4 and 1 give logs 2 and 0, blended to 1, so the factor is 2.
    float blended = logWidth + (logHeight - logWidth) * std::clamp(match, 0.f, 1.f);
    return std::exp2(blended);
}

float CanvasScaler::ScaleFactor() const {
    return ComputeScaleFactor({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())},
                              referenceResolution_, match_);
}

}  // namespace engine
