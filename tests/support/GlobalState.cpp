/*
 * Resets process-wide state by running the resets registered with StaticState.
 */
#include "support/GlobalState.h"

#include "platform/engine/StaticState.h"

namespace testing_support {

void ResetGlobalState() {
    engine::StaticState::ResetAll();
}

}  // namespace testing_support
