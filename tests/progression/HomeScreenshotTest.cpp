/*
 * Saves a picture of each home view and checks that a piece of furniture typical of it is really
 * shown, so a wrong camera place fails the test without anyone looking. The night picture comes
 * last, because it changes the sleep state, the light and the lamp for whatever follows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RoomTestFixture.h"
#include "ScreenshotFixture.h"
#include "platform/engine/Engine.h"
#include "support/Screenshot.h"

using namespace rooms_test;

namespace {

// Renders the home's six views by day and the bedroom by night into screenshots/ of the build folder,
// for a person to look at.
class HomeScreenshotTest : public HomeFixture {
protected:
    void Shoot(const std::string& name) {
        // Lets the move or light change just made reach the drawn frame.
        engine->RunFrames(2);
        testing_support::WriteScreenshot(*engine, "home_" + name);
    }
};

TEST_F(HomeScreenshotTest, EveryWaypointByDayAndTheBedroomByNight) {
    // Each view with the room's furniture that makes it what it is.
    struct View {
        IngameWaypoint waypoint;
        const char* name;
        RoomType room;
        // The category whose active item must be visible in this view. The bathroom and the
        // bathtub views both look for the tub.
        RoomItemCategory key;
    };
    for (const View& v :
         {View{IngameWaypoint::Mainroom, "mainroom", RoomType::LivingRoom, RoomItemCategory::Cushion},
          View{IngameWaypoint::Kitchen, "kitchen", RoomType::Kitchen, RoomItemCategory::Refrigerator},
          View{IngameWaypoint::Bedroom, "bedroom", RoomType::Bedroom, RoomItemCategory::Bed},
          View{IngameWaypoint::Bathroom, "bathroom", RoomType::Bathroom, RoomItemCategory::Bathtub},
          View{IngameWaypoint::Toilets, "toilets", RoomType::Bathroom, RoomItemCategory::Toilet},
          View{IngameWaypoint::Bathtub, "bathtub", RoomType::Bathroom, RoomItemCategory::Bathtub}}) {
        SCOPED_TRACE(v.name);
        view->MoveToWaypoint(v.waypoint);
        Shoot(v.name);
        screenshots::ExpectShown(*engine, SlotOf(v.room, v.key)->ActivatedRoomItemObject());
    }
    view->MoveToWaypoint(IngameWaypoint::Bedroom);
    Data::StaticData::Character().CareData.SetIsSleep(true);
    // A duration of zero sets the night colour without a fade to wait for.
    view->AnimateMainLightColor(engine::Color{0.42f, 0.46f, 0.62f, 1.f}, 0.f);
    view->SetActiveLampLight(true);
    // Gives the lamp's change time to play before the picture.
    engine->RunFrames(20);
    Shoot("bedroom_night");
    screenshots::ExpectShown(*engine,
                             SlotOf(RoomType::Bedroom, RoomItemCategory::Bed)->ActivatedRoomItemObject());
    screenshots::ExpectShown(*engine,
                             SlotOf(RoomType::Bedroom, RoomItemCategory::Lamp)->ActivatedRoomItemObject());
}

}  // namespace
