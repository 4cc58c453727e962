/*
 * Lays out the multiplier bar and sets up the arrow that sweeps over it. The bar is split evenly
 * among the multipliers; each segment gets a colour, a label and a RewardAdMultiplierArea holding
 * its value. The arrow's range and speeds are then derived from the bar's width, and the arrow is
 * returned to the caller.
 */
#include "progression/rewards/MultiplierGauge.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/rewards/RewardAdMultiplierArea.h"
#include "progression/rewards/RewardAdMultiplierArrow.h"
#include "ui/PopupLook.h"

using namespace PopupLook;

namespace progression {

namespace {
// The default gauge: 20 units wide, 2 units a second at the ends and 10 at the middle.
constexpr float kDefaultWidth = 20.f;
constexpr float kDefaultMinSpeed = 2.f;
constexpr float kDefaultMaxSpeed = 10.f;

// Tested from the highest down, so values above 5 are pink too and anything below 3 is teal.
engine::Color SegmentColour(int multiplier) {
    if (multiplier >= 5) return kPink;
    if (multiplier >= 4) return kOrange;
    if (multiplier >= 3) return kCoin;
    return kTeal;
}
}  // namespace

RewardAdMultiplierArrow* BuildMultiplierGauge(engine::GameObject* parent, const std::vector<int>& multipliers,
                                              glm::vec2 centre, glm::vec2 size) {
    auto* gauge = Node("MultiplierGauge", parent);
    Centre(gauge->GetComponent<engine::RectTransform>(), centre, size);
    Box(gauge, size, size.y * 0.5f, kCream, kPanelOutline, 4, false)->SetRaycastTarget(false);
    // An empty list counts as one to avoid dividing by zero; the bar then has an arrow but no
    // segments.
    const float n = static_cast<float>(multipliers.empty() ? 1 : multipliers.size());
    const float width = size.x / n;
    for (std::size_t i = 0; i < multipliers.size(); ++i) {
        auto* seg = Node("Area" + std::to_string(i), gauge);
        // The segment's centre, measured from the bar's middle: a 600 wide bar with three
        // multipliers has centres at -200, 0 and 200.
        const float x = -size.x * 0.5f + width * (static_cast<float>(i) + 0.5f);
        const glm::vec2 segSize{width - 8.f, size.y - 16.f};
        Centre(seg->GetComponent<engine::RectTransform>(), {x, 0}, segSize);
        const engine::Color colour = SegmentColour(multipliers[i]);
        Box(seg, segSize, segSize.y * 0.4f, colour, Darker(colour, 0.15f), 3, false)->SetRaycastTarget(false);
        Label(seg, "Label", "x" + std::to_string(multipliers[i]), static_cast<int>(size.y * 0.42f),
              engine::Color::White(), true)
            ->SetRaycastTarget(false);
        seg->AddComponent<RewardAdMultiplierArea>()->multiplier = multipliers[i];
    }
    auto* arrowGo = Node("Arrow", gauge);
    Centre(arrowGo->GetComponent<engine::RectTransform>(), {0, size.y * 0.5f + 18.f}, {44, 44});
    Picture(arrowGo, "Icon", "gauge_arrow", {0, 0}, {44, 44});
    auto* arrow = arrowGo->AddComponent<RewardAdMultiplierArrow>();
    // Range and speeds grow by the same factor, so a sweep takes equally long at any width: 600
    // units give a scale of 30 and speeds of 60 to 300.
    const float scale = size.x / kDefaultWidth;
    arrow->minX = -size.x * 0.5f;
    arrow->maxX = size.x * 0.5f;
    arrow->minSpeed = kDefaultMinSpeed * scale;
    arrow->maxSpeed = kDefaultMaxSpeed * scale;
    return arrow;
}

}  // namespace progression
