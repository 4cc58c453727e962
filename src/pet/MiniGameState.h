#pragma once
#include "platform/engine/rx/ReactiveProperty.h"

namespace pet {

// Whether the avoid-poops mini game shows; the mini game sets it, the pet service follows it.
engine::rx::ReactiveProperty<bool>& AvoidPoopsIsShow();

}  // namespace pet
