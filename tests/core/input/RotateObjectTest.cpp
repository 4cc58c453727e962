/*
 * Turns an object by dragging and checks the resulting angle along two routes: a component on the
 * object itself, reached by simulated input through the camera and a collider, and an image area
 * whose pointer handlers are called by hand. The fixture places the pet in front of an
 * orthographic main camera and keeps its screen position, from which presses and moves are
 * measured. In both routes a press has to come before the moves that turn the object, and a
 * release ends their effect.
 */
#include "core/input/RotateObject.h"

#include <gtest/gtest.h>

#include "core/input/RotateObjectViaImage.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/Camera.h"
#include "support/TestEngine.h"
#include "support/TestInput.h"

using namespace engine;
using testing_support::TestEngine;
using testing_support::TestInput;

namespace {

// One frame turns the object by frame time x pixels x -15 degrees.
constexpr float kDegreesPer10Px = static_cast<float>(TestEngine::kFrame) * 10.f * -15.f;

float Yaw(const Transform* t) {
    // The angle of the turned forward vector in the ground plane.
    const glm::vec3 f = t->Rotation() * glm::vec3(0, 0, 1);
    // An unturned object has forward (0, 0, 1) and so yaw 0; a quarter turn gives (1, 0, 0) and so
    // 90. The sign therefore tells the two drag directions apart.
    return glm::degrees(std::atan2(f.x, f.z));
}

class RotateTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag(Camera::kMainCameraTag);
        camera = cam->AddComponent<Camera>();
        camera->SetOrthographic(true);
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        pet = GameObject::Create("Pet");
        pet->GetTransform()->SetPosition({0, 0, 10});
        pet->AddComponent<BoxCollider>()->SetSize(glm::vec3(2.f));
        rotate = pet->AddComponent<RotateObject>();
        // The projection needs the camera mode set above. The point is the centre of the box, so a
        // press here lands on the object.
        at = glm::vec2(camera->WorldToScreenPoint({0, 0, 10}));
    }

    TestEngine engine;
    TestInput input{engine};
    Camera* camera = nullptr;
    GameObject* pet = nullptr;
    RotateObject* rotate = nullptr;
    glm::vec2 at{0.f};
};

TEST_F(RotateTest, DraggingAcrossTheObjectTurnsItAboutItsVerticalAxis) {
    input.Press(at);
    EXPECT_TRUE(rotate->IsRotating());
    // The 3 vertical pixels must not count: the expected angle comes from the 10 horizontal ones
    // alone.
    input.MoveTo(at + glm::vec2(10.f, 3.f));
    EXPECT_NEAR(Yaw(pet->GetTransform()), kDegreesPer10Px, 1e-3f);
    input.MoveTo(at);
    EXPECT_NEAR(Yaw(pet->GetTransform()), 0.f, 1e-3f);
    input.Release(at);
    EXPECT_FALSE(rotate->IsRotating());
    // After the lift, moves of a new press elsewhere do nothing.
    input.Press(at + glm::vec2(200.f, 0.f));
    input.MoveTo(at + glm::vec2(210.f, 0.f));
    EXPECT_NEAR(Yaw(pet->GetTransform()), 0.f, 1e-3f);
}

TEST_F(RotateTest, PressesOffTheObjectOrOverTheUIDoNotTurnIt) {
    input.Press(at + glm::vec2(200.f, 0.f));
    EXPECT_FALSE(rotate->IsRotating());
    input.Release(at + glm::vec2(200.f, 0.f));

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* cover = GameObject::Create("Cover", canvas);
    auto* rt = cover->AddComponent<RectTransform>();
    // Equal anchors and a zero pivot pin the cover to one corner of the canvas at a fixed size, so
    // the point that hit the pet in the first test now lies under an image.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({1000, 2000});
    cover->AddComponent<Image>();
    input.Press(at);
    EXPECT_FALSE(rotate->IsRotating());
    input.MoveTo(at + glm::vec2(10.f, 0.f));
    EXPECT_NEAR(Yaw(pet->GetTransform()), 0.f, 1e-3f);
}

TEST_F(RotateTest, AnImageAreaTurnsItsTarget) {
    GameObject* area = GameObject::Create("Area");
    auto* via = area->AddComponent<RotateObjectViaImage>();
    via->TargetObject.Reset(pet->GetTransform());
    // The new component gets a frame before its handlers are called directly, without the event
    // system.
    engine.RunFrames(1);
    PointerEventData e;
    e.position = {100.f, 50.f};
    via->OnDrag(e);
    EXPECT_NEAR(Yaw(pet->GetTransform()), 0.f, 1e-3f) << "no drag before a press";
    via->OnPointerDown(e);
    e.position.x = 110.f;
    via->OnDrag(e);
    EXPECT_NEAR(Yaw(pet->GetTransform()), kDegreesPer10Px, 1e-3f);
    via->OnPointerUp(e);
    // If the drag outlived the release, the 20 pixels from 110 to 130 would triple the angle.
    e.position.x = 130.f;
    via->OnDrag(e);
    EXPECT_NEAR(Yaw(pet->GetTransform()), kDegreesPer10Px, 1e-3f);
}

}  // namespace
