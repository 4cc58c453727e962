#include "core/boot/BootSteps.h"

namespace Load {

BootStepRegistry& BootSteps() {
    static BootStepRegistry steps("boot steps");
    return steps;
}

}  // namespace Load
