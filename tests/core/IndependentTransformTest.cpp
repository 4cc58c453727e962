/*
 * Checks a component that holds an object's world pose still while its parent moves, turns and
 * scales. The tests give the anchor a local position, call ResetInitialTransform to record the
 * pose, change the parent and then run a frame before comparing, because the pose is corrected as
 * frames run.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "core/IndependentTransform.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class IndependentTransformTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the engine must stay first: the objects
    // below are created while it is alive.
    TestEngine engine;
    GameObject* pet = GameObject::Create("Pet");
    GameObject* anchorObject = GameObject::Create("BubbleAnchor", pet);
    IndependentTransform* anchor = anchorObject->AddComponent<IndependentTransform>();
    Transform* t = anchorObject->GetTransform();
};

TEST_F(IndependentTransformTest, InertUntilTheFirstReset) {
    t->SetLocalPosition({0, 2, 0});
    engine.RunFrames(1);
    pet->GetTransform()->SetPosition({5, 0, 0});
    engine.RunFrames(1);
    // No reset has recorded a pose yet, so the child simply follows its parent: 0 + 5 on x, with
    // its own 2 on y.
    ExpectNear(t->Position(), {5, 2, 0});
}

TEST_F(IndependentTransformTest, KeepsItsWorldPoseWhileTheParentMovesTurnsAndScales) {
    t->SetLocalPosition({0, 2, 0});
    t->SetLocalScale({3, 3, 3});
    anchor->ResetInitialTransform();
    // The reset also replaces the local scale of 3 with 1.
    ExpectNear(t->LocalScale(), {1, 1, 1});
    const glm::vec3 position = t->Position();
    const glm::quat rotation = t->Rotation();

    Transform* parent = pet->GetTransform();
    parent->SetLocalScale({2, 2, 2});
    parent->SetPosition({1, 0, -4});
    parent->SetRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
    for (int frame = 0; frame < 3; ++frame) {
        engine.RunFrames(1);
        ExpectNear(t->Position(), position);
        ExpectNear(t->LossyScale(), {1, 1, 1});
        // A quaternion and its negative describe the same rotation, so the size of the dot product
        // is compared with 1, not its sign.
        EXPECT_NEAR(std::abs(glm::dot(t->Rotation(), rotation)), 1.f, 1e-4f);
        // The parent's scale grows from 2 to 3 to 4.5, so a correction worked out only once would
        // fail in the next frame.
        parent->SetLocalScale(parent->LocalScale() * 1.5f);
    }
}

TEST_F(IndependentTransformTest, AResetRecordsTheFirstLocalPositionUnderTheParentsNewPose) {
    t->SetLocalPosition({0, 2, 0});
    anchor->ResetInitialTransform();
    pet->GetTransform()->SetPosition({10, 0, 0});
    engine.RunFrames(1);
    ExpectNear(t->Position(), {0, 2, 0});
    anchor->ResetInitialTransform();  // the room changed: re-anchor over the pet
    engine.RunFrames(1);
    // The first local position (0, 2, 0) is applied again under the parent at x = 10. The held
    // world position (0, 2, 0) is not what gets recorded.
    ExpectNear(t->Position(), {10, 2, 0});
    ExpectNear(t->LocalPosition(), {0, 2, 0});
}

}  // namespace
