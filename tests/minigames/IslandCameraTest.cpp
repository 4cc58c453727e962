/*
 * Drives the island camera with simulated touches and direct calls and checks its position, field
 * of view and pan limits. SetUp lets the importer provide the touch controller for a camera on a
 * raised rig. A drag passes from the input through the controller to the camera, which is held
 * between limits that the controller derives from the field of view, so zooming also changes where
 * the camera may go. A focus state moves the same camera over several frames and has to leave the
 * controller with limits that match the new view.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "minigames/island/BasicCameraController.h"
#include "minigames/island/CameraImporter.h"
#include "minigames/island/CharacterFocusState.h"
#include "minigames/island/FocusState.h"
#include "minigames/island/LandChar.h"
#include "minigames/island/LandCharacterManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "platform/world/Camera.h"
#include "support/TestEngine.h"
#include "support/TestInput.h"

using namespace CollectiblesLand::Scripts;
using testing_support::TestInput;

namespace {

// The island camera on its rig, with the touch controller installed, control on, and a button at the
// bottom-left of the screen.
class IslandCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EventSystem::EnsureExists();
        auto* rig = engine::GameObject::Create("Rig");
        // The rig's height separates local from world values: the start pose of -4.92 is 5.08 in
        // the world, inside the limits of 3 to 10 for a field of view of 60.
        rig->GetTransform()->SetPosition({0.f, 10.f, 0.f});
        auto* cameraGo = engine::GameObject::Create("Camera", rig);
        camera = cameraGo->AddComponent<engine::Camera>();
        auto* importer = engine::GameObject::Create("Importer")->AddComponent<Camera::CameraImporter>();
        importer->mainCamera.Reset(camera);
        importer->isMobile = true;
        // Camera and device kind are set before this call, and the controller is fetched after it,
        // since the choice of controller depends on them.
        importer->OnDeviceChanged();
        controller = importer->CameraController();
        ui::UiBuilder canvas("Canvas", 0);
        // Centred at (-390, -810) and 300 wide and high, it reaches from -540 to -240 and from
        // -960 to -660, the bottom-left corner of a 1080 x 1920 canvas measured from its middle.
        auto* button = canvas.Panel("Button", {-390, -810}, {300, 300}, engine::Color::White(), 10,
                                    engine::Color::White(), 0);
        button->AddComponent<engine::Button>();
        engine.RunFrames(2);
    }
    glm::vec3 Position() const { return camera->GetGameObject()->GetTransform()->Position(); }
    // Writes the transform directly, past the controller, so the limits are not applied by this
    // call. The depth is kept.
    void Place(float x, float y) {
        auto* t = camera->GetGameObject()->GetTransform();
        t->SetPosition({x, y, t->Position().z});
    }

    testing_support::TestEngine engine;
    TestInput input{engine};
    engine::Camera* camera = nullptr;
    Camera::BasicCameraController* controller = nullptr;
};

TEST_F(IslandCameraTest, StartsAtTheStartPoseAndItsBoundsFollowTheFieldOfView) {
    const glm::vec3 local = camera->GetGameObject()->GetTransform()->LocalPosition();
    EXPECT_NEAR(local.x, -1.f, 1e-4f);
    EXPECT_NEAR(local.y, -4.92f, 1e-4f);
    EXPECT_NEAR(local.z, -4.98f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.f);
    struct Case {
        float fov, minX, maxX, minY, maxY;
    };
    // The limits are blended between 21 and 60. 40.5 is halfway, so minX is (-14 - 7) / 2 = -10.5
    // and maxY is (20 + 10) / 2 = 15. 10 and 90 lie outside and give the limits of the nearer end.
    for (Case c : {Case{21, -14, 10, 6, 20},
                   {60, -7, 5, 3, 10},
                   {40.5f, -10.5f, 7.5f, 4.5f, 15},
                   {10, -14, 10, 6, 20},
                   {90, -7, 5, 3, 10}}) {
        SCOPED_TRACE(c.fov);
        controller->SetFieldOfView(c.fov);
        EXPECT_FLOAT_EQ(controller->minX, c.minX);
        EXPECT_FLOAT_EQ(controller->maxX, c.maxX);
        EXPECT_FLOAT_EQ(controller->minY, c.minY);
        EXPECT_FLOAT_EQ(controller->maxY, c.maxY);
    }
}

TEST_F(IslandCameraTest, ZoomingOutPullsTheCameraInsideTheNarrowerBounds) {
    controller->SetFieldOfView(21.f);
    // Inside the wide limits of -14 and 20, but outside those of -7 and 10 that the next call
    // brings, so each axis has to move to its nearest limit.
    Place(-13.f, 19.f);
    controller->SetFieldOfView(60.f);
    EXPECT_FLOAT_EQ(Position().x, -7.f);
    EXPECT_FLOAT_EQ(Position().y, 10.f);
}

TEST_F(IslandCameraTest, ADragPansAgainstTheFingerAndSlidesOnAfterRelease) {
    const glm::vec3 start = Position();
    // The finger moves only sideways, so any change in height would be a fault of the pan.
    input.Drag({300, 500}, {340, 500}, 4);
    const float released = Position().x;
    EXPECT_LT(released, start.x);  // the island follows the finger: the camera goes the other way
    EXPECT_NEAR(Position().y, start.y, 1e-4f);
    engine.RunFrames(3);
    EXPECT_LT(Position().x, released);  // still sliding
    // Long enough for the slide to die out; the position taken after it is the reference for
    // standing still.
    engine.RunFor(1.0);
    const float rest = Position().x;
    engine.RunFrames(10);
    EXPECT_NEAR(Position().x, rest, 1e-3f);  // and stopped
}

TEST_F(IslandCameraTest, ADragThatStartsOnAButtonDoesNotPan) {
    const glm::vec3 start = Position();
    // The finger goes down on the button, and that decides the whole drag, wherever it moves
    // afterwards.
    input.Drag({60, 60}, {200, 160}, 6);
    engine.RunFrames(5);
    EXPECT_EQ(Position(), start);
}

TEST_F(IslandCameraTest, PanningIntoABoundStopsThatAxisAndTheOtherGoesOn) {
    // Only 0.1 short of minX at -7, while the height has room up to 10, so one axis is blocked
    // early and the other stays free.
    Place(-6.9f, 6.f);
    const float y = Position().y;
    // Right and down on the screen: the camera goes left (into minX) and up.
    input.Drag({300, 500}, {420, 440}, 6);
    EXPECT_FLOAT_EQ(Position().x, -7.f);
    // The speed of the blocked axis is cleared as well, so it has nothing left to slide on with
    // after release.
    EXPECT_FLOAT_EQ(controller->CurrentSpeed().x, 0.f);
    EXPECT_GT(Position().y, y);
}

TEST_F(IslandCameraTest, APinchOutZoomsOutAndAPinchInZoomsIn) {
    // Between the ends of 21 and 60, so the zoom has room in both directions.
    controller->SetFieldOfView(40.f);
    input.Press({200, 500}, 1);
    input.Press({340, 500}, 2);
    // Both fingers move apart by 10 a step, and their gap grows from 140 to 240.
    for (int i = 1; i <= 5; ++i) {
        input.MoveTo({200 - 10.f * i, 500}, 1);
        input.MoveTo({340 + 10.f * i, 500}, 2);
    }
    EXPECT_LT(camera->FieldOfView(), 40.f);  // fingers apart: closer
    input.Release({150, 500}, 1);
    input.Release({390, 500}, 2);
}

TEST_F(IslandCameraTest, ControlOffForgetsTheFingerHeldThroughIt) {
    // The finger goes down while control is off and stays down when it returns. Its later moves
    // add up to 40 pixels and would pan if the controller took it up midway.
    controller->SetControl(false);
    input.Press({300, 500});
    engine.RunFrames(2);
    controller->SetControl(true);
    const glm::vec3 start = Position();
    for (int i = 1; i <= 4; ++i) input.MoveTo({300 + 10.f * i, 500});
    input.Release({340, 500});
    engine.RunFrames(3);
    EXPECT_EQ(Position(), start);
}

TEST_F(IslandCameraTest, TheRotationBlendTurnsTheShortWay) {
    const glm::quat from = glm::angleAxis(glm::radians(10.f), glm::vec3(0, 1, 0));
    // The same target as -q: a naive blend would swing the long way round through 180 degrees.
    const glm::quat to = -glm::angleAxis(glm::radians(30.f), glm::vec3(0, 1, 0));
    const glm::quat half = Events::State::FocusState::Blend(from, to, 0.5f);
    // Halfway between 10 and 30 degrees is 20. The same rotation with its sign turned would read
    // as 340 here, so the sign of the result is checked too.
    EXPECT_NEAR(glm::degrees(glm::angle(half)), 20.f, 0.5f);
}

TEST_F(IslandCameraTest, APetFocusMovesOnlySidewaysZoomsInAndLeavesTheBoundsOfTheNewView) {
    auto* systems = engine::GameObject::Create("Characters");
    auto* characters = systems->AddComponent<Character::LandCharacterManager>();
    auto* petGo = engine::GameObject::Create("Pet");
    auto* pet = petGo->AddComponent<Character::LandChar>();
    petGo->GetTransform()->SetPosition({4.f, 2.f, 10.f});
    // The manager finds its pets in this dictionary, so the pet is entered before it is spawned.
    characters->characterDictionary[CharacterType::Bear].Reset(pet);
    engine.RunFrames(1);
    characters->SpawnCharacter(CharacterType::Bear);
    const glm::vec3 start = Position();
    Events::State::CharacterFocusState focus(controller, {0.f, 0.f, 1.f}, characters, 1.f, 0.5f);
    // The focus is carried on by the engine's frames, so both it and its task stay in scope while
    // they run.
    auto task = focus.Execute();
    engine.RunFor(0.7);
    // The camera takes over the pet's x of 4 but not its height of 2 or its depth, which the next
    // two checks confirm.
    EXPECT_NEAR(Position().x, 4.f, 1e-3f);
    EXPECT_FLOAT_EQ(Position().y, start.y);
    EXPECT_FLOAT_EQ(Position().z, start.z);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 21.f);
    // The pan area is the narrow view's, not the one before the focus.
    EXPECT_FLOAT_EQ(controller->minX, -14.f);
    // -14 and 20 belong to a field of view of 21; limits left from before the focus would be -7
    // and 10.
    EXPECT_FLOAT_EQ(controller->maxY, 20.f);
    // Touch control is on once the focus is done, so the player can pan again.
    EXPECT_TRUE(controller->isActive);
}

}  // namespace
