#include "core/GameEvents/TriggerEvent.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/SphereCollider.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

class CountingEvent : public AbstractGameEvent {
public:
    int raised = 0;

protected:
    void Reset() override { ++raised; }
};

// A 2 x 2 x 2 trigger box at the origin and a small sphere that walks through it.
class TriggerEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* zone = engine::GameObject::Create("Zone");
        zone->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
        trigger = zone->AddComponent<TriggerEvent>();
        trigger->m_Event = event;
        walker = engine::GameObject::Create("Walker");
        walker->SetTag("Player");
        walker->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
        MoveTo(5.f);
    }
    void MoveTo(float x) {
        walker->GetTransform()->SetPosition({x, 0, 0});
        engine.RunFrames(1);
    }

    TestEngine engine;
    std::shared_ptr<CountingEvent> event = std::make_shared<CountingEvent>();
    TriggerEvent* trigger = nullptr;
    engine::GameObject* walker = nullptr;
};

TEST_F(TriggerEventTest, ThePlayerEnteringRaisesOnceAndAgainAfterLeaving) {
    EXPECT_EQ(event->raised, 0);
    MoveTo(1.2f);  // the sphere's edge (0.95) is inside the box's face (1)
    EXPECT_EQ(event->raised, 1);
    EXPECT_TRUE(trigger->IsInside(*walker->GetComponent<engine::Collider>()));
    MoveTo(0.f);  // staying inside raises nothing more
    MoveTo(-0.5f);
    EXPECT_EQ(event->raised, 1);
    MoveTo(-1.3f);  // out through the other side
    EXPECT_FALSE(trigger->IsInside(*walker->GetComponent<engine::Collider>()));
    EXPECT_EQ(event->raised, 1);
    MoveTo(-0.9f);  // and back in
    EXPECT_EQ(event->raised, 2);
}

TEST_F(TriggerEventTest, OnlyThePlayersColliderCountsAndNothingRaisesWithoutAnEvent) {
    walker->SetTag("Untagged");
    MoveTo(0.f);
    EXPECT_EQ(event->raised, 0);
    EXPECT_TRUE(trigger->IsInside(*walker->GetComponent<engine::Collider>()))
        << "the collider is inside; only its tag keeps the event quiet";

    walker->SetTag("Player");
    MoveTo(5.f);
    trigger->m_Event = nullptr;
    MoveTo(0.f);  // entering with no event set does nothing, and does not fail
    trigger->m_Event = event;
    EXPECT_EQ(event->raised, 0);
}

TEST_F(TriggerEventTest, AVolumeFollowsItsTransformAndADisabledColliderIsNotInside) {
    auto* zone = trigger->GetGameObject();
    zone->GetTransform()->SetLocalScale({4, 1, 1});  // the box now reaches x = 4
    MoveTo(3.5f);
    EXPECT_EQ(event->raised, 1);
    MoveTo(8.f);
    walker->GetComponent<engine::Collider>()->SetEnabled(false);
    MoveTo(0.f);
    EXPECT_EQ(event->raised, 1);
    walker->GetComponent<engine::Collider>()->SetEnabled(true);
    engine.RunFrames(1);
    EXPECT_EQ(event->raised, 2);
    // Disabled, the trigger forgets who was inside: enabled again, it sees the player enter.
    trigger->SetEnabled(false);
    engine.RunFrames(1);
    trigger->SetEnabled(true);
    engine.RunFrames(1);
    EXPECT_EQ(event->raised, 3);
}

}  // namespace
