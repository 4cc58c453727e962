/*
 * Tests the mapping between world points, screen pixels and rays, in perspective and in
 * orthographic projection. The fixture fixes the screen at 540x960 and poses one tagged camera;
 * the parameterized tests project points, turn them back or cast rays through them. Expected
 * values come from the camera's own axes, so they hold for the tilted pose. A separate test
 * without the fixture covers how the main camera is chosen.
 */
#include "platform/world/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/Physics.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Takes away the part of the offset that lies along the ray and measures the rest, which is right
// only for a unit direction. The ray counts as an endless line: a point behind the origin can also
// give 0.
float DistanceToRay(const Ray& r, const glm::vec3& p) {
    const glm::vec3 d = p - r.origin;
    return glm::length(d - r.direction * glm::dot(d, r.direction));
}

// The parameter is true for orthographic and false for perspective.
class CameraTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        GameObject* g = GameObject::Create("Main Camera");
        g->SetTag("MainCamera");
        cam = g->AddComponent<Camera>();
        cam->SetOrthographic(GetParam());
        // An arbitrary pose, so the test does not depend on an identity view.
        g->GetTransform()->SetPosition({1.f, 2.f, -10.f});
        g->GetTransform()->SetEulerAngles({15.f, 30.f, 0.f});
    }
    void TearDown() override { Screen::Reset(); }

    TestEngine engine;
    Camera* cam = nullptr;
};

TEST_P(CameraTest, WorldToScreenAndBackRoundTrip) {
    for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(3, -1, 4), glm::vec3(-2, 5, 8)}) {
        const glm::vec3 s = cam->WorldToScreenPoint(p);
        // z is the depth in front of the camera, and ScreenToWorldPoint() needs it to find the
        // point again along its line of sight.
        EXPECT_GT(s.z, 0.f);
        const glm::vec3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(glm::distance(back, p), 0.f, 1e-3f) << p.x << "," << p.y << "," << p.z;
        // The ray through the point's screen position passes through the point.
        const Ray ray = cam->ScreenPointToRay(s);
        EXPECT_NEAR(DistanceToRay(ray, p), 0.f, 1e-3f);
        // Rules out a point behind the origin, which the distance check alone would accept.
        EXPECT_GT(glm::dot(p - ray.origin, ray.direction), 0.f);
    }
}

TEST_P(CameraTest, ScreenCentreLooksForwardAndTheOriginIsBottomLeft) {
    const glm::vec3 fwd = cam->GetTransform()->Forward();
    const glm::vec3 eye = cam->GetTransform()->Position();
    const Ray centre = cam->ScreenPointToRay({270.f, 480.f, 0.f});
    EXPECT_NEAR(glm::dot(centre.direction, fwd), 1.f, 1e-5f);
    // Rays start on the near plane, not at the eye.
    EXPECT_NEAR(glm::distance(centre.origin, eye + fwd * cam->NearClipPlane()), 0.f, 1e-4f);

    const glm::vec3 up = cam->GetTransform()->Up();
    const glm::vec3 right = cam->GetTransform()->Right();
    const glm::vec3 ahead = eye + fwd * 10.f;
    // A step up raises y and a step right raises x, which places the screen's origin at the
    // bottom-left.
    EXPECT_GT(cam->WorldToScreenPoint(ahead + up).y, 480.f);
    EXPECT_GT(cam->WorldToScreenPoint(ahead + right).x, 270.f);
    EXPECT_NEAR(cam->WorldToScreenPoint(ahead).z, 10.f, 1e-4f);
}

TEST_P(CameraTest, TheVerticalExtentMatchesFieldOfViewOrSize) {
    const glm::vec3 eye = cam->GetTransform()->Position();
    const glm::vec3 fwd = cam->GetTransform()->Forward();
    const glm::vec3 up = cam->GetTransform()->Up();
    const float depth = 10.f;
    // Orthographic size is already half the visible height at whatever depth. In perspective the
    // half height grows with depth: a 60 degree field would give 10 * tan(30) = 5.77.
    const float halfHeight =
        GetParam() ? cam->OrthographicSize() : depth * std::tan(glm::radians(cam->FieldOfView() * 0.5f));
    const glm::vec3 top = cam->WorldToScreenPoint(eye + fwd * depth + up * halfHeight);
    EXPECT_NEAR(top.y, 960.f, 1e-2f);
    EXPECT_NEAR(top.x, 270.f, 1e-2f);
}

TEST_P(CameraTest, ARayThroughAnObjectsScreenPointHitsItsCollider) {
    GameObject* target = GameObject::Create("Toilet");
    target->GetTransform()->SetPosition({2.f, 1.f, 6.f});
    target->AddComponent<BoxCollider>();
    const glm::vec3 s = cam->WorldToScreenPoint({2.f, 1.f, 6.f});
    const auto hit = Physics::Raycast(cam->ScreenPointToRay(s));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->GetGameObject(), target);
    // The same ray moved 200 pixels to the right has to miss, so the hit above wasn't a matter of
    // casting roughly forward.
    EXPECT_FALSE(Physics::Raycast(cam->ScreenPointToRay({s.x + 200.f, s.y, 0.f})));
}

// Runs the parameterized tests once per projection and puts the readable name in the test's name
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Projections, CameraTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Orthographic" : "Perspective"; });

TEST(CameraMain, IsTheFirstEnabledCameraTaggedMainCamera) {
    TestEngine engine;
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject::Create("Untagged")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* a = GameObject::Create("A");
    a->SetTag("MainCamera");
    Camera* first = a->AddComponent<Camera>();
    GameObject* b = GameObject::Create("B");
    b->SetTag("MainCamera");
    Camera* second = b->AddComponent<Camera>();
    // Both cameras qualify here, and the one added first wins.
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // An inactive object rules its camera out just as a disabled component does, leaving no
    // candidate.
    b->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);
}

}  // namespace
