#pragma once
#include <functional>

#include "core/OrderedRegistry.h"
#include "core/boot/IAsyncInit.h"

namespace Load {

// The title's start-up queue, in order. Each entry gives its boot step when the queue is filled; its key
// is the step's place in the queue times ten. Each layer adds its own steps from its Register().
using BootStepRegistry = core::OrderedRegistry<std::function<IAsyncInit*()>>;
BootStepRegistry& BootSteps();

}  // namespace Load
