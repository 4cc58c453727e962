/*
 * Builds small physics scenes under one field object that carries a PhysicsWorld2D, moves the
 * bodies by velocity, force or transform, and reads back positions, step counts, query results and
 * contact logs. The fixture's helpers make every body, collider and ball a child of the field by
 * default, so local positions are in field units. Most tests advance whole engine frames, which
 * may run no step, one or several; those that need an exact number of steps call the world's
 * Step() directly. Contacts come back through a ContactLog added to the object whose side is being
 * watched.
 */
#include "platform/physics2d/PhysicsWorld2D.h"

#include <gtest/gtest.h>

#include <box2d/b2_world.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Math2D.h"
#include "platform/physics2d/PhysicsBehaviour2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Writes down every contact it hears of, with whether the world was locked at that moment.
class ContactLog : public PhysicsBehaviour2D {
public:
    // Entries name the other object, never the owner: a log on the goal reads "enter Ball", one on
    // the ball would read "enter Goal".
    void OnTriggerEnter2D(Collider2D& other) override { Note("enter " + other.GetGameObject()->Name()); }
    void OnTriggerExit2D(Collider2D& other) override { Note("exit " + other.GetGameObject()->Name()); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        Note("hit " + c.collider->GetGameObject()->Name());
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        Note("part " + c.collider->GetGameObject()->Name());
    }

    std::vector<std::string> seen;
    bool sawLockedWorld = false;

private:
    void Note(std::string what) {
        // Box2D locks its world while it steps, and bodies must not be created or destroyed then.
        // The flag stays set once raised, so a single call made from inside a step is enough to
        // fail a test that checks it.
        if (PhysicsWorld2D* w = PhysicsWorld2D::Of(GetGameObject()); w && w->Box2DWorld().IsLocked())
            sawLockedWorld = true;
        seen.push_back(std::move(what));
    }
};

// Whole strings must match, so "enter Ball" does not count "enter Other" or "exit Ball".
int Count(const std::vector<std::string>& v, const std::string& what) {
    return static_cast<int>(std::count(v.begin(), v.end(), what));
}

class PhysicsWorld2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        fieldObject = GameObject::Create("Field");
        field = fieldObject->AddComponent<PhysicsWorld2D>();
    }

    // A null parent means the field. The transform is placed before the Rigidbody2D is added, so
    // the component never exists at the origin first.
    GameObject* Body(const std::string& name, glm::vec2 at, RigidbodyType2D type,
                     GameObject* parent = nullptr) {
        GameObject* g = GameObject::Create(name, parent ? parent : fieldObject);
        g->GetTransform()->SetLocalPosition({at, 0.f});
        g->AddComponent<Rigidbody2D>()->SetBodyType(type);
        return g;
    }
    GameObject* Ball(const std::string& name, glm::vec2 at, float radius = 20.f,
                     RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        GameObject* g = Body(name, at, type);
        g->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return g;
    }
    // A collider with no body of its own: static where it stands.
    GameObject* StaticBox(const std::string& name, glm::vec2 at, glm::vec2 size, bool trigger = false) {
        GameObject* g = GameObject::Create(name, fieldObject);
        g->GetTransform()->SetLocalPosition({at, 0.f});
        auto* box = g->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return g;
    }
    // For objects made by Body or Ball; a StaticBox is given no Rigidbody2D.
    static Rigidbody2D* Rb(GameObject* g) { return g->GetComponent<Rigidbody2D>(); }

    TestEngine engine;
    GameObject* fieldObject = nullptr;
    PhysicsWorld2D* field = nullptr;
};

TEST_F(PhysicsWorld2DTest, ABallDroppedOnAStaticBoxComesToRestOnIt) {
    field->SetGravity({0.f, -1962.f});
    StaticBox("Floor", {0.f, 0.f}, {400.f, 40.f});
    // Its centre falls 260 units, from 300 to 40. At 1962 units per second squared that takes
    // about 0.51 s, so the 4 s run leaves more than 3 s to settle.
    GameObject* ball = Ball("Ball", {0.f, 300.f}, 20.f);
    engine.RunFor(4.0);
    // On the floor's top (20) by its radius, within Box2D's skin, and still.
    EXPECT_NEAR(ball->GetTransform()->LocalPosition().y, 40.f, 3.f);
    EXPECT_NEAR(ball->GetTransform()->LocalPosition().x, 0.f, 0.5f);
    EXPECT_LT(glm::length(Rb(ball)->Velocity()), 1.f);
}

// A goal line as thin as a sensor can be: whatever the ball's speed, it crosses it reported, once.
TEST_F(PhysicsWorld2DTest, AFastBallNeverPassesAGoalSensorUnreported) {
    // The ball touches the line for just 44 units of its path (radius 20 on either side of 4). At
    // 19000 a step of 0.02 s covers 380 units, so looking at the positions where steps end could
    // miss the crossing altogether.
    GameObject* goal = StaticBox("Goal", {0.f, 0.f}, {600.f, 4.f}, true);
    auto* log = goal->AddComponent<ContactLog>();
    for (float speed : {500.f, 4000.f, 12000.f, 19000.f}) {
        SCOPED_TRACE(speed);
        // One log serves all four speeds, so the last run's entries must go before the new ball is
        // made.
        log->seen.clear();
        GameObject* ball = Ball("Ball", {0.f, -500.f}, 20.f);
        Rb(ball)->SetCollisionDetection(CollisionDetectionMode2D::Continuous);
        Rb(ball)->SetVelocity({0.f, speed});
        engine.RunUntil([&] { return ball->GetTransform()->LocalPosition().y > 600.f; }, 2000);
        // A few frames more, so that a late exit or a wrongly repeated entry has arrived before
        // the counting.
        engine.RunFrames(3);
        EXPECT_EQ(Count(log->seen, "enter Ball"), 1);
        EXPECT_EQ(Count(log->seen, "exit Ball"), 1);
        DestroyImmediate(ball);
    }
}

// Box2D by default pairs two bodies only when at least one is dynamic, and none is here: by that
// rule alone none of these four pairs would report anything.
TEST_F(PhysicsWorld2DTest, KinematicBodiesMeetStaticAndKinematicTriggers) {
    struct Case {
        const char* name;
        bool otherHasBody;    // kinematic body, else a bare static collider
        bool moverIsTrigger;  // which side is the trigger
    };
    for (const Case& c : {Case{"kinematic trigger past a static box", false, true},
                          Case{"kinematic box past a static trigger", false, false},
                          Case{"kinematic trigger past a kinematic box", true, true},
                          Case{"kinematic box past a kinematic trigger", true, false}}) {
        SCOPED_TRACE(c.name);
        GameObject* coin = c.otherHasBody ? Body("Coin", {0.f, 0.f}, RigidbodyType2D::Kinematic)
                                          : GameObject::Create("Coin", fieldObject);
        auto* coinBox = coin->AddComponent<BoxCollider2D>();
        coinBox->SetSize({40.f, 40.f});
        // The opposite of the mover's flag, so exactly one side of each pair is a trigger.
        coinBox->SetIsTrigger(!c.moverIsTrigger);
        auto* coinLog = coin->AddComponent<ContactLog>();

        // With half widths of 50 and 20, the boxes overlap while the layer's x is between -70 and
        // 70. In 90 moves of 10 it goes from -400 to 500, so it enters and leaves within the loop.
        // A single jump of 900 would land beyond the coin without touching it.
        GameObject* layer = Body("Layer", {-400.f, 0.f}, RigidbodyType2D::Kinematic);
        auto* layerBox = layer->AddComponent<BoxCollider2D>();
        layerBox->SetSize({100.f, 100.f});
        layerBox->SetIsTrigger(c.moverIsTrigger);
        auto* layerLog = layer->AddComponent<ContactLog>();
        // Slid by its transform every frame, as the games move them.
        for (int frame = 0; frame < 90; ++frame) {
            Transform* t = layer->GetTransform();
            t->SetLocalPosition(t->LocalPosition() + glm::vec3(10.f, 0.f, 0.f));
            engine.RunFrames(1);
        }
        // The whole list is compared, so a repeated entry, a wrong order or a stray "hit" fails as
        // surely as a missing one.
        EXPECT_EQ(layerLog->seen, (std::vector<std::string>{"enter Coin", "exit Coin"}));
        EXPECT_EQ(coinLog->seen, (std::vector<std::string>{"enter Layer", "exit Layer"}));
        // Both go before the next case, or the next layer would also run into the old coin.
        DestroyImmediate(layer);
        DestroyImmediate(coin);
    }
}

TEST_F(PhysicsWorld2DTest, NothingStepsAtTimeScaleZeroAndALongFrameIsBounded) {
    GameObject* ball = Ball("Ball", {0.f, 0.f});
    Rb(ball)->SetVelocity({100.f, 0.f});
    engine.RunFrames(2);
    // The counter keeps running for the world's whole life, so each check below takes a difference
    // from a saved value.
    const uint64_t steps = field->StepCount();
    const float x = ball->GetTransform()->LocalPosition().x;
    Time::SetTimeScale(0.f);
    engine.RunFrames(120);
    EXPECT_EQ(field->StepCount(), steps);
    // Compared exactly: with time stopped, the ball may not drift by even a fraction.
    EXPECT_EQ(ball->GetTransform()->LocalPosition().x, x);
    Time::SetTimeScale(1.f);
    engine.RunFor(1.0);
    // 1 s of game time is 50 steps, give or take the frame that ends between two.
    EXPECT_NEAR(static_cast<double>(field->StepCount() - steps), 50.0, 1.0);
    // At 100 units a second one step moves the ball 2 units, so the margin of 3 covers the one
    // step of doubt allowed above.
    EXPECT_NEAR(ball->GetTransform()->LocalPosition().x - x, 100.f, 3.f);

    // One frame of a whole second runs a bounded number of steps and drops the rest.
    const uint64_t before = field->StepCount();
    engine.RunFrames(1, 1.0);
    EXPECT_EQ(field->StepCount() - before, static_cast<uint64_t>(PhysicsWorld2D::kMaxStepsPerFrame));
    // One step's worth of time must give one step. Had the rest of the long frame been kept, this
    // frame would work through more of it and the count would be higher.
    engine.RunFrames(1, 0.02);
    EXPECT_EQ(field->StepCount() - before, static_cast<uint64_t>(PhysicsWorld2D::kMaxStepsPerFrame) + 1);
}

TEST_F(PhysicsWorld2DTest, ContactsArriveAfterTheStepAndAHandlerMayDestroyBodies) {
    StaticBox("Wall", {0.f, 0.f}, {40.f, 400.f});
    GameObject* sensor = StaticBox("Sensor", {-100.f, 0.f}, {20.f, 400.f}, true);
    GameObject* ball = Ball("Ball", {-300.f, 0.f});
    GameObject* other = Ball("Other", {-300.f, 100.f});
    // Both balls start at x -300 and move 30 units a step, and both touch the sensor once their
    // centres pass -130. That is in the sixth step for each, so the second ball's entry is already
    // due when the first one's handler destroys them both.
    Rb(ball)->SetVelocity({1500.f, 0.f});
    Rb(other)->SetVelocity({1500.f, 0.f});
    // Both listeners hear the same entries; the first destroys both balls at once.
    auto* first = sensor->AddComponent<ContactLog>();
    auto* second = sensor->AddComponent<ContactLog>();
    struct Destroyer : PhysicsBehaviour2D {
        GameObject* a = nullptr;
        GameObject* b = nullptr;
        void OnTriggerEnter2D(Collider2D&) override {
            if (a) DestroyImmediate(a);
            if (b) DestroyImmediate(b);
            // Cleared so that a second entry finds nothing left to do, instead of destroying the
            // same objects again.
            a = b = nullptr;
        }
    };
    auto* destroyer = sensor->AddComponent<Destroyer>();
    destroyer->a = ball;
    destroyer->b = other;
    engine.RunFor(0.5);
    EXPECT_FALSE(first->sawLockedWorld);
    EXPECT_FALSE(second->sawLockedWorld);
    // Nothing is asked about Other's entry, since the first entry to reach the destroyer removes
    // both balls.
    EXPECT_GE(Count(first->seen, "enter Ball"), 1);
    // The world goes on stepping with the balls gone.
    const uint64_t steps = field->StepCount();
    engine.RunFrames(10);
    EXPECT_GT(field->StepCount(), steps);
    // Asked of Box2D itself, so a body left behind by a destroyed ball would show up here.
    EXPECT_EQ(field->Box2DWorld().GetBodyCount(), 2);  // the wall's and the sensor's
}

TEST_F(PhysicsWorld2DTest, AHiddenFieldsBodiesStopAndLeaveTheQueries) {
    GameObject* ball = Ball("Ball", {0.f, 0.f});
    Rb(ball)->SetVelocity({200.f, 0.f});
    engine.RunFor(0.5);
    const float x = ball->GetTransform()->LocalPosition().x;
    // The probe's radius of 5 lies well within the ball's 20, so it still hits if the transform
    // and the body are a step (4 units) apart.
    EXPECT_EQ(field->OverlapCircle({x, 0.f}, 5.f), ball->GetComponent<Collider2D>());
    fieldObject->SetActive(false);
    EXPECT_FALSE(Rb(ball)->IsSimulated());
    engine.RunFor(0.5);
    EXPECT_EQ(ball->GetTransform()->LocalPosition().x, x);
    EXPECT_EQ(field->OverlapCircle({x, 0.f}, 5.f), nullptr);
    fieldObject->SetActive(true);
    engine.RunFor(0.5);
    // The velocity of 200 outlives the hiding: the half second since the field came back gives 100
    // units. Catching up on the hidden half second as well would give about 200.
    EXPECT_NEAR(ball->GetTransform()->LocalPosition().x - x, 100.f, 5.f);
}

// The field's own scale (a popup scaling in, a zoom) changes nothing of the simulation.
TEST_F(PhysicsWorld2DTest, TheFieldsScaleDoesNotRescaleTheWorld) {
    std::vector<glm::vec3> ends;
    // Scale 1 comes first and is the reference the other two runs are measured against.
    for (float scale : {1.f, 1.8f, 0.5f}) {
        SCOPED_TRACE(scale);
        fieldObject->GetTransform()->SetLocalScale({scale, scale, 1.f});
        StaticBox("Wall", {200.f, 0.f}, {40.f, 400.f});
        GameObject* ball = Ball("Ball", {0.f, 0.f}, 30.f);
        Rb(ball)->SetVelocity({800.f, 300.f});
        engine.RunFor(1.0);
        ends.push_back(ball->GetTransform()->LocalPosition());
        // A margin of zero: the radius must read back exactly as set, whatever the field's scale.
        EXPECT_NEAR(ball->GetComponent<CircleCollider2D>()->Radius(), 30.f, 0.f);
        DestroyImmediate(ball);
        DestroyImmediate(fieldObject->Find("Wall"));
    }
    // Local positions leave out the field's own scale, so the same simulation must end at the same
    // numbers in all three runs.
    EXPECT_NEAR(glm::distance(ends[0], ends[1]), 0.f, 0.5f);
    EXPECT_NEAR(glm::distance(ends[0], ends[2]), 0.f, 0.5f);
    // It did meet the wall: it came back from it.
    EXPECT_LT(ends[0].x, 180.f);
}

TEST_F(PhysicsWorld2DTest, QueriesFilterByLayerAndLeaveOutTheCaller) {
    // Along x the kicker covers -40 to 40, the ball 40 to 80 and the wall 290 to 310. A circle of
    // 50 about the origin therefore meets the kicker and the ball but not the wall.
    GameObject* kicker = Ball("Kicker", {0.f, 0.f}, 40.f, RigidbodyType2D::Kinematic);
    GameObject* ball = Ball("Ball", {60.f, 0.f}, 20.f);
    GameObject* wall = StaticBox("Wall", {300.f, 0.f}, {20.f, 400.f});
    wall->SetLayer(3);
    ball->SetLayer(5);
    kicker->SetLayer(5);
    engine.RunFrames(1);

    // Without leaving itself out, the kicker's own circle is the nearest overlap.
    EXPECT_EQ(field->OverlapCircle({0.f, 0.f}, 50.f), kicker->GetComponent<Collider2D>());
    EXPECT_EQ(field->OverlapCircle({0.f, 0.f}, 50.f, PhysicsWorld2D::kAllLayers, Rb(kicker)),
              ball->GetComponent<Collider2D>());
    std::vector<Collider2D*> all;
    field->OverlapCircleAll({0.f, 0.f}, 50.f, all, PhysicsWorld2D::kAllLayers, Rb(kicker));
    EXPECT_EQ(all, std::vector<Collider2D*>{ball->GetComponent<Collider2D>()});

    struct Case {
        const char* name;
        glm::vec2 origin;
        int mask;
        const char* hit;  // null: nothing
    };
    // A mask has one bit per layer, bit n for layer n. Clearing bit 5 drops both the kicker and
    // the ball and leaves the wall on layer 3.
    const int notLayer5 = PhysicsWorld2D::kAllLayers & ~(1 << 5);
    // All rays point right. The last starts at 150, past the ball's edge at 80, with the wall
    // alone ahead; its mask of 32 admits just layer 5, so nothing is hit.
    for (const Case& c :
         {Case{"from outside, the nearest", {-200.f, 0.f}, PhysicsWorld2D::kAllLayers, "Kicker"},
          Case{"from inside the kicker, past it", {0.f, 0.f}, PhysicsWorld2D::kAllLayers, "Ball"},
          Case{"layer 5 left out", {-200.f, 0.f}, notLayer5, "Wall"},
          Case{"only layer 5, from beyond the ball", {150.f, 0.f}, 1 << 5, nullptr}}) {
        SCOPED_TRACE(c.name);
        const auto hit = field->Raycast(c.origin, {1.f, 0.f}, 1000.f, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(hit);
            continue;
        }
        // Asserted rather than expected, because the next line reads through the hit.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->GetGameObject()->Name(), c.hit);
    }
    // A zero direction leads nowhere, so the answer is no hit, even with the kicker in reach along
    // x.
    EXPECT_FALSE(field->Raycast({-200.f, 0.f}, {0.f, 0.f}, 1000.f));

    // Two layers told not to meet pass through each other.
    field->SetLayerCollision(5, 3, false);
    Rb(ball)->SetVelocity({1000.f, 0.f});
    engine.RunFor(1.0);
    // Unhindered, the ball ends near 1060 (60 plus 1000). Stopped by the wall, its centre would
    // stay left of about 270.
    EXPECT_GT(ball->GetTransform()->LocalPosition().x, 400.f);
}

TEST_F(PhysicsWorld2DTest, ForcesAndImpulsesAreInFieldUnits) {
    GameObject* a = Ball("A", {0.f, 0.f});
    GameObject* b = Ball("B", {0.f, 500.f});
    Rb(a)->SetMass(2.f);
    Rb(b)->SetMass(2.f);
    engine.RunFrames(1);
    // An impulse of 1000 on a mass of 2: 500 units a second at once.
    Rb(a)->AddForce({1000.f, 0.f}, ForceMode2D::Impulse);
    // Read before any further step, so the impulse has to change the velocity within the call
    // itself.
    EXPECT_NEAR(Rb(a)->Velocity().x, 500.f, 0.5f);
    // A force of 1000 for one second on a mass of 2: 500 units a second.
    for (int i = 0; i < 50; ++i) {
        // Box2D clears the forces on a body after each step, so a lasting push is added anew
        // before every one. Fifty steps of 0.02 s make the one second.
        Rb(b)->AddForce({1000.f, 0.f});
        field->Step();
    }
    EXPECT_NEAR(Rb(b)->Velocity().x, 500.f, 1.f);
}

// Box2D caps a body's travel at 2 m a step; the field's units keep the games' speeds (the player's
// footballer runs at 5000, a hard kick sends the ball at some 15000) well under it.
TEST_F(PhysicsWorld2DTest, GameSpeedsTravelInFullEachStep) {
    for (float speed : {5000.f, 15000.f, 19000.f}) {
        SCOPED_TRACE(speed);
        GameObject* ball = Ball("Ball", {0.f, 0.f});
        Rb(ball)->SetVelocity({speed, 0.f});
        field->Step();
        // No engine frame runs here, so the position is read from the body and not from the
        // transform. At 19000 one step is 380 units.
        EXPECT_NEAR(Rb(ball)->Position().x, speed * PhysicsWorld2D::kFixedDeltaTime, 0.01f);
        DestroyImmediate(ball);
    }
}

TEST(SafeNormalizeTest, AZeroVectorGivesZeroNeverNaN) {
    EXPECT_EQ(SafeNormalize(glm::vec2(0.f)), glm::vec2(0.f));
    EXPECT_EQ(SafeNormalize(glm::vec3(0.f)), glm::vec3(0.f));
    // Not quite zero, but too short to give a dependable direction, so it counts as zero too.
    EXPECT_EQ(SafeNormalize(glm::vec2(1e-9f, 0.f)), glm::vec2(0.f));
    const glm::vec2 n = SafeNormalize(glm::vec2(3.f, 4.f));
    EXPECT_NEAR(n.x, 0.6f, 1e-6f);
    EXPECT_NEAR(n.y, 0.8f, 1e-6f);
}

}  // namespace
