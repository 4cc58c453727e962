#pragma once
#include <vector>

#include "platform/engine/Ref.h"
#include "ui/UIAnimationProperties.h"

// One step of a UI animation sequence: its animations start together.
struct AnimationStep {
    std::vector<engine::Ref<UIAnimationProperties>> animations;
};
