#pragma once
#include "platform/engine/rx/ReactiveProperty.h"

namespace AvoidPoops {

// Whether the avoid-poops game shows over the living room (the mini game sets it; the room dressing,
// the pet and the poops follow it). False at process start.
class AvoidPoopsShow {
public:
    static engine::rx::ReactiveProperty<bool>& IsShow();
    static void ResetForTests();
};

}  // namespace AvoidPoops
