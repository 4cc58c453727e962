// The pet layer's process-wide state that every test of this folder starts and ends without.
#include "pet/VisualController.h"
#include "support/GlobalState.h"

namespace {
// The camera waypoint outlives the rooms' view that moves it.
[[maybe_unused]] const bool kWaypointReset =
    testing_support::AddGlobalReset(&VisualController::ResetForTests);
}  // namespace
