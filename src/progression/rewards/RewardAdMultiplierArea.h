#pragma once
#include "platform/engine/Component.h"

// One segment of the multiplier gauge: the multiplier it offers. The arrow reads the segment's extent
// from its rectangle.
class RewardAdMultiplierArea : public engine::Component {
public:
    RewardAdMultiplierArea() = default;
    TIBBELOT_CLONEABLE(RewardAdMultiplierArea)

    int multiplier = 2;
};
