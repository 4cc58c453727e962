#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RoomTestFixture.h"
#include "platform/engine/Engine.h"
#include "support/Screenshot.h"

using namespace rooms_test;

namespace {

// Renders the home's six views by day and the bedroom by night into screenshots/ of the build folder,
// for a person to look at.
class HomeScreenshotTest : public HomeFixture {
protected:
    void Shoot(const std::string& name) {
        engine->RunFrames(2);
        testing_support::WriteScreenshot(*engine, "home_" + name);
    }
};

TEST_F(HomeScreenshotTest, EveryWaypointByDayAndTheBedroomByNight) {
    const std::pair<IngameWaypoint, const char*> views[] = {
        {IngameWaypoint::Mainroom, "mainroom"}, {IngameWaypoint::Kitchen, "kitchen"},
        {IngameWaypoint::Bedroom, "bedroom"},   {IngameWaypoint::Bathroom, "bathroom"},
        {IngameWaypoint::Toilets, "toilets"},   {IngameWaypoint::Bathtub, "bathtub"}};
    for (const auto& [waypoint, name] : views) {
        view->MoveToWaypoint(waypoint);
        Shoot(name);
    }
    view->MoveToWaypoint(IngameWaypoint::Bedroom);
    Data::StaticData::Character().CareData.SetIsSleep(true);
    view->AnimateMainLightColor(engine::Color{0.42f, 0.46f, 0.62f, 1.f}, 0.f);
    view->SetActiveLampLight(true);
    engine->RunFrames(20);
    Shoot("bedroom_night");
}

}  // namespace
