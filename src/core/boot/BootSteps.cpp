/*
 * Holds the boot-step queue as one object, built on first use and emptied by a registered
 * static-state reset.
 */
#include "core/boot/BootSteps.h"
#include "platform/engine/StaticState.h"

namespace Load {

BootStepRegistry& BootSteps() {
    static BootStepRegistry steps("boot steps");
    return steps;
}

namespace {
[[maybe_unused]] const bool kReset =
    engine::StaticState::Register("Load::BootSteps", [] { BootSteps().Clear(); });
}  // namespace

}  // namespace Load
