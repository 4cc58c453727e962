// The pet layer's process-wide state goes back to its start with the harness' reset.
#include <gtest/gtest.h>

#include "pet/VisualController.h"
#include "support/GlobalState.h"

TEST(PetGlobalState, TheCameraWaypointReturnsToTheLivingRoom) {
    VisualController::CurrentIngameWaypoint().SetValue(IngameWaypoint::Bathroom);
    testing_support::ResetGlobalState();
    EXPECT_EQ(VisualController::CurrentIngameWaypoint().Value(), IngameWaypoint::Mainroom);
}
