#pragma once
#include <vector>

#include "ui/TreeRef.h"
#include "ui/UIAnimationProperties.h"

// One step of a UI animation sequence: its animations start together.
struct AnimationStep {
    std::vector<TreeRef<UIAnimationProperties>> animations;
};
