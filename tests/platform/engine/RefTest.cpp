/*
 * Checks what an empty Ref does when it is dereferenced: one that was never set and one whose
 * object has been destroyed both throw std::logic_error, through operator* and operator-> alike. A
 * second test lets such a throw escape a component's Update and expects the frame loop to log it
 * and go on to the next frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

class RefTest : public ::testing::Test {
protected:
    TestEngine engine;
};

TEST_F(RefTest, DereferencingAnEmptyRefThrowsALogicError) {
    Ref<GameObject> never;
    auto* target = GameObject::Create("Target");
    Ref<GameObject> gone(target);
    EXPECT_EQ(&*gone, target);
    EXPECT_EQ(gone->Name(), "Target");
    DestroyImmediate(target);
    for (const Ref<GameObject>* ref : {&never, &gone}) {
        EXPECT_THROW((void)**ref, std::logic_error);
        EXPECT_THROW((void)(*ref)->Name(), std::logic_error);
        try {
            (void)(*ref)->Name();
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find("empty engine::Ref"), std::string::npos) << e.what();
        }
    }
}

TEST_F(RefTest, AnEmptyRefInAComponentCallbackIsLoggedWithTheObjectAndTheFrameGoesOn) {
    struct Follower : Component {
        Ref<GameObject> leader;
        int updates = 0;
        void Update() override {
            ++updates;
            leader->SetActive(true);
        }
    };
    auto* follower = GameObject::Create("Follower")->AddComponent<Follower>();
    ScopedLogCapture log;
    engine.RunFrames(2);
    // The counter goes up before the dereference throws, so two frames leave two updates and two
    // logged exceptions.
    EXPECT_EQ(follower->updates, 2);
    ASSERT_EQ(log.Count(LogType::Exception), 2u);
    EXPECT_EQ(log.Entries()[0].contextName, "Follower");
}

}  // namespace
