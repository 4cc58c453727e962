/*
 * Tests how the home view keeps camera, waypoint, light and lamp in step with the rest of the
 * game. A lamp change travels from the decorator or the room record to the room's slot, then to
 * the light, and then to other followers of the record; several tests check this order. Others
 * overlap two animations and look at where they end, or work out the camera's angle for different
 * screens. The last one follows a room's picture from the raster workers to the first time it is
 * rendered.
 */
#include <gtest/gtest.h>
#include "core/Services.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "RoomTestFixture.h"
#include "core/rooms/IRoomItemObjects.h"
#include "core/rooms/RoomItemObject.h"
#include "pet/ResolutionIndependentCamera.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRasters.h"
#include "platform/world/Camera.h"
#include "platform/world/Light.h"
#include "platform/world/SpriteRenderer.h"
#include "support/TestEngine.h"

using namespace rooms_test;

namespace {

class HomeViewTest : public HomeFixture {};

// The list starts with Mainroom because subscribing reports the current value at once. Two moves
// to the kitchen then add a single entry.
TEST_F(HomeViewTest, MovingToTheSameWaypointTwiceNotifiesOnce) {
    std::vector<IngameWaypoint> heard;
    auto sub = VisualController::CurrentIngameWaypoint().Subscribe(
        [&](const IngameWaypoint& w) { heard.push_back(w); });
    view->MoveToWaypoint(IngameWaypoint::Kitchen);
    // Pushed away by hand, so the camera can be back in place afterwards only if the second move
    // still positions it, even though it notifies nobody.
    engine::Camera::main()->GetTransform()->SetPosition({99.f, 0.f, 0.f});
    view->MoveToWaypoint(IngameWaypoint::Kitchen);
    EXPECT_EQ(heard, (std::vector<IngameWaypoint>{IngameWaypoint::Mainroom, IngameWaypoint::Kitchen}));
    EXPECT_EQ(engine::Camera::main()->GetTransform()->Position(),
              view->GetVisualCollection()->GetCameraWaypoint(IngameWaypoint::Kitchen)->Position());
}

TEST_F(HomeViewTest, ClosingTheEvolutionViewReturnsFromToiletsToTheBathroom) {
    view->MoveToWaypoint(IngameWaypoint::Toilets);
    // The first flag says that the evolution view is open, the second asks for a return. Opening
    // goes to the main room, and closing with a return goes back to the earlier view, with Toilets
    // turned into Bathroom.
    EvolutionViewStatus::Publish({true, false});
    EXPECT_EQ(VisualController::CurrentIngameWaypoint().Value(), IngameWaypoint::Mainroom);
    EvolutionViewStatus::Publish({false, true});
    EXPECT_EQ(VisualController::CurrentIngameWaypoint().Value(), IngameWaypoint::Bathroom);

    view->MoveToWaypoint(IngameWaypoint::Kitchen);
    EvolutionViewStatus::Publish({true, false});
    EvolutionViewStatus::Publish({false, false});  // no return asked
    EXPECT_EQ(VisualController::CurrentIngameWaypoint().Value(), IngameWaypoint::Mainroom);
}

TEST_F(HomeViewTest, ReplacingTheLampMovesItsLightToTheNewLightPoint) {
    // The lamp is looked up on each call, because replacing it changes which object holds the
    // light point.
    auto lightPoint = [] {
        auto* lamp = core::Services::Get<Rooms::IRoomItemObjects>().GetRoomItemObject(RoomType::Bedroom,
                                                                                      RoomItemCategory::Lamp);
        return lamp->GetCustomObject<engine::GameObject>("lightPoint")->GetTransform()->Position();
    };
    EXPECT_EQ(view->GetLampLight()->GetTransform()->Position(), lightPoint());
    const glm::vec3 before = lightPoint();
    RoomDecorator::SetIsDecorateMode(true, RoomType::Bedroom);
    RoomDecorator::SelectRoomItemCategory(RoomItemCategory::Lamp);
    RoomDecorator::NextRoomItem();
    ASSERT_NE(RoomDecorator::SelectRoomItem(), nullptr);
    // Both lamps must have different light points, or the next check would pass with a light that
    // never moved.
    EXPECT_NE(lightPoint(), before);
    EXPECT_EQ(view->GetLampLight()->GetTransform()->Position(), lightPoint());
}

// The second press comes ten frames after the first, when the lamp may still be enlarged. If it
// took that size as its base, the lamp would settle larger than it began.
TEST_F(HomeViewTest, ASecondLampPressStartsFromTheRestScale) {
    auto* lamp = view->GetVisualCollection()->Lamp();
    const glm::vec3 rest = lamp->LocalScale();
    view->SetActiveLampLight(true);
    engine->RunFrames(5);
    // Five frames in, the press is caught while the lamp is larger than at rest.
    EXPECT_GT(lamp->LocalScale().x, rest.x);
    view->SetActiveLampLight(false);
    engine->RunFrames(5);
    view->SetActiveLampLight(true);
    engine->RunFrames(40);
    EXPECT_FLOAT_EQ(lamp->LocalScale().x, rest.x);
    EXPECT_TRUE(view->GetLampLight()->GetGameObject()->ActiveSelf());
}

// The fade to night runs from 0 to 1.0 s and the one to white from 0.5 to 1.5 s. At 1.7 s both are
// over, and the colour must be that of the later one.
TEST_F(HomeViewTest, ALightFadeEndsOnTheLastFadesTarget) {
    const engine::Color night{0.4f, 0.45f, 0.6f, 1.f}, white = engine::Color::White();
    view->AnimateMainLightColor(night, 1.f);
    engine->RunFor(0.5);
    view->AnimateMainLightColor(white, 1.f);  // ends last, so it decides
    engine->RunFor(1.2);
    const auto& c = view->GetVisualCollection()->MainLight()->GetColor();
    EXPECT_FLOAT_EQ(c.r, white.r);
    EXPECT_FLOAT_EQ(c.b, white.b);
}

// The angle shrinks as the screen widens. 1600x900 is 16:9 and gives 60; 3200x900 is twice as wide
// and gives 30; 6400x900 would give 15 and is held at 30. For 540x960 the same rule gives about
// 190 degrees, which no perspective view can have, so the upper limit applies.
TEST(ResolutionIndependentCameraTest, TheFieldOfViewSuitsEveryScreenShape) {
    ResolutionIndependentCamera defaults;  // 16:9, 60, min 30
    struct Case {
        float w, h, fov;
    };
    for (const Case& c : {Case{1600, 900, 60.f}, Case{3200, 900, 30.f}, Case{6400, 900, 30.f},
                          Case{540, 960, ResolutionIndependentCamera::kMaxVerticalFOV}}) {
        EXPECT_FLOAT_EQ(defaults.FovFor(c.w, c.h), c.fov) << c.w << "x" << c.h;
    }
    EXPECT_LT(defaults.FovFor(540, 960), 180.f);
    EXPECT_LT(defaults.FovFor(540, 0), 0.f);  // no screen: nothing is set
}

// The rule above would give a portrait screen its largest angle, but the home's camera has to keep
// its own 60.
TEST_F(HomeViewTest, TheHomeCameraGetsItsAuthoredFieldOfViewOnAPortraitScreen) {
    EXPECT_FLOAT_EQ(engine::Camera::main()->FieldOfView(), 60.f);
}

}  // namespace

namespace {

// Followers of the record's lamp slot run after the slot shows the new item and the light has moved,
// whether the change comes from the decorator (which shows it first) or straight from the record.
TEST_F(HomeViewTest, RecordFollowersFindTheNewLampInPlaceAfterAReplace) {
    auto lightPoint = [] {
        auto* lamp =
            core::Services::Get<Rooms::IRoomItemObjects>().GetRoomItemObject(RoomType::Bedroom, RoomItemCategory::Lamp);
        return lamp->GetCustomObject<engine::GameObject>("lightPoint")->GetTransform()->Position();
    };
    std::vector<std::string> heard;
    // The checks stand inside the follower because they are about order: once the test has
    // finished, slot and light would be in place even if the follower had run too early.
    auto probe = Data::StaticData::Room().Subscribe(
        RoomType::Bedroom, RoomItemCategory::Lamp,
        Rooms::Data::RoomSaveData::ItemReplaced([&](const auto& e) {
            heard.push_back(e.NewValue);
            EXPECT_EQ(Shown(RoomType::Bedroom, RoomItemCategory::Lamp), e.NewValue);
            EXPECT_EQ(view->GetLampLight()->GetTransform()->Position(), lightPoint());
        }));
    RoomDecorator::SetIsDecorateMode(true, RoomType::Bedroom);
    RoomDecorator::SelectRoomItemCategory(RoomItemCategory::Lamp);
    RoomDecorator::NextRoomItem();
    const auto* selected = RoomDecorator::SelectRoomItem();
    ASSERT_NE(selected, nullptr);
    RoomDecorator::SetIsDecorateMode(false, RoomType::Bedroom);

    Data::StaticData::Room().ChangeRoomItem(RoomType::Bedroom, RoomItemCategory::Lamp, "lamp_moon");
    // One entry for each way of changing the lamp: the choice made in the decorator is reported
    // once, and the direct change to the record once after it.
    EXPECT_EQ(heard, (std::vector<std::string>{selected->itemName, "lamp_moon"}));
    EXPECT_EQ(Shown(RoomType::Bedroom, RoomItemCategory::Lamp), "lamp_moon");
    // The follower refers to locals of this test while the record is static, so it is ended before
    // they go.
    probe.Dispose();
}

// A start-up that sets the view up before the rooms follow the record: the lamp follower still runs
// after the lamp's slot has changed.
class HomeViewFirstTest : public HomeViewTest {
protected:
    void BeforeFirstFrame() override { VisualController::Instance()->Init(); }
};

TEST_F(HomeViewFirstTest, TheLampFollowerRunsAfterTheRooms) {
    Data::StaticData::Room().ChangeRoomItem(RoomType::Bedroom, RoomItemCategory::Lamp, "lamp_lantern");
    // Fetched after the change, so this is the new lamp and its own light point.
    auto* lamp = core::Services::Get<Rooms::IRoomItemObjects>().GetRoomItemObject(RoomType::Bedroom, RoomItemCategory::Lamp);
    EXPECT_EQ(Shown(RoomType::Bedroom, RoomItemCategory::Lamp), "lamp_lantern");
    EXPECT_EQ(view->GetLampLight()->GetTransform()->Position(),
              lamp->GetCustomObject<engine::GameObject>("lightPoint")->GetTransform()->Position());
}

}  // namespace

namespace {

// Once the first room is shown, the raster workers make the other rooms' sprites at the sizes their
// views draw them, before the camera goes there: the kitchen's backdrop is drawn off the frame's
// thread, and the first picture of the kitchen draws nothing anew.
TEST_F(HomeViewTest, TheOtherRoomsAreRasterisedAheadOnceTheFirstIsShown) {
    engine::SpriteRenderer* backdrop = nullptr;
    // Takes the sprite with the largest area among the kitchen's renderers as its backdrop;
    // renderers without a sprite are passed over.
    for (engine::SpriteRenderer* sr :
         RoomOf(RoomType::Kitchen)->GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
        if (sr->GetSprite() &&
            (!backdrop || sr->GetSprite()->Width() * sr->GetSprite()->Height() >
                              backdrop->GetSprite()->Width() * backdrop->GetSprite()->Height()))
            backdrop = sr;
    ASSERT_NE(backdrop, nullptr);
    // The drawing function can run on a worker thread while this thread reads the results, hence
    // the atomics.
    std::atomic<int> draws{0};
    std::atomic<bool> onFrameThread{false};
    const std::thread::id frameThread = std::this_thread::get_id();
    const auto& shown = backdrop->GetSprite();
    backdrop->SetSprite(engine::Sprite::CreateDrawn(
        "counted backdrop", shown->Width(), shown->Height(),
        [&](int w, int h) {
            ++draws;
            if (std::this_thread::get_id() == frameThread) onFrameThread = true;
            return std::vector<uint32_t>(static_cast<size_t>(w) * h, 0xFF808080u);
        },
        shown->Pivot()));
    // A new home: its views were not queued yet.
    view->SetVisualCollection(view->GetVisualCollection());

    view->MoveToWaypoint(IngameWaypoint::Mainroom);
    // Waits for the workers for at most 500 * 10 ms = 5 s, so a queue that never empties ends in
    // the checks below and not in a hang.
    for (int i = 0; i < 500 && engine::SpriteRasters::PendingCount() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(draws, 1) << "the kitchen was not made ahead";
    EXPECT_FALSE(onFrameThread);

    view->MoveToWaypoint(IngameWaypoint::Kitchen);
    testing_support::TempDir dir;
    // Saving a picture makes the renderer draw the kitchen. The count must stay at 1, which shows
    // that the raster made ahead had the size this view needs.
    ASSERT_TRUE(engine->Get().GetRenderer()->SaveScreenshot((dir.Path() / "kitchen.png").string()));
    EXPECT_EQ(draws, 1) << "the kitchen's view drew its backdrop again";
}

}  // namespace
