/*
 * Casts rays at box and sphere colliders and checks what is hit, in which order and at what
 * distance. The fixture's helpers place named colliders, mostly along the z axis, and a shared ray
 * runs from the origin towards positive z. Comparing the names of the hits therefore checks both
 * the selection and the nearest-first order. Other tests cover distance limits, layers, disabled
 * or destroyed objects, transforms and copies.
 */
#include "platform/world/Physics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/SphereCollider.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

class PhysicsTest : public ::testing::Test {
protected:
    GameObject* Box(const std::string& name, glm::vec3 at, glm::vec3 size = glm::vec3(1.f), int layer = 0) {
        GameObject* g = GameObject::Create(name);
        g->GetTransform()->SetPosition(at);
        g->SetLayer(layer);
        g->AddComponent<BoxCollider>()->SetSize(size);
        return g;
    }
    GameObject* Sphere(const std::string& name, glm::vec3 at, float radius = 0.5f) {
        GameObject* g = GameObject::Create(name);
        g->GetTransform()->SetPosition(at);
        g->AddComponent<SphereCollider>()->SetRadius(radius);
        return g;
    }
    // Keeps the order of the hits, so comparing with a list of names also tests the sorting.
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.GetGameObject()->Name());
        return out;
    }

    TestEngine engine;
    const Ray forward{{0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}};
};

TEST_F(PhysicsTest, RayStartingInsideAColliderSeesPastIt) {
    struct Case {
        const char* shape;
        bool sphere;
    };
    // Both shapes reach 2 units from the origin, so the ray starts inside them and would cross
    // their far side at z 2.
    for (const Case& c : {Case{"box", false}, Case{"sphere", true}}) {
        SCOPED_TRACE(c.shape);
        GameObject* around =
            c.sphere ? Sphere("around", {0, 0, 0}, 2.f) : Box("around", {0, 0, 0}, glm::vec3(4.f));
        GameObject* beyond = Box("beyond", {0, 0, 10});
        const auto hit = Physics::Raycast(forward);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->GetGameObject()->Name(), "beyond");
        EXPECT_EQ(Names(Physics::RaycastAll(forward)), std::vector<std::string>{"beyond"});
        // From outside, the same collider is hit.
        EXPECT_EQ(Physics::Raycast(Ray({0, 0, -10}, {0, 0, 1}))->GetGameObject(), around);
        // Removed at once so that the next shape starts in an empty world; Destroy() would leave
        // them in place until the frame ends.
        DestroyImmediate(around);
        DestroyImmediate(beyond);
    }
}

TEST_F(PhysicsTest, RaycastAllIsNearestFirstAndRaycastTakesTheNearest) {
    // Created out of order on purpose of the check: sorted hits can't then be mistaken for
    // creation order.
    Box("mid", {0, 0, 10});
    Sphere("far", {0, 0, 20});
    Box("near", {0, 0, 5});
    Box("aside", {5, 0, 7});
    const auto hits = Physics::RaycastAll(forward);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"near", "mid", "far"}));
    // Distance is to the surface: the unit box at 5 begins at 4.5, and the sphere of radius 0.5 at
    // 20 begins at 19.5.
    EXPECT_FLOAT_EQ(hits[0].distance, 4.5f);
    EXPECT_FLOAT_EQ(hits[2].distance, 19.5f);
    EXPECT_EQ(Physics::Raycast(forward)->GetGameObject()->Name(), "near");
}

TEST_F(PhysicsTest, MaxDistanceLimitsTheCast) {
    Box("near", {0, 0, 5});
    Box("far", {0, 0, 20});
    EXPECT_EQ(Names(Physics::RaycastAll(forward, 10.f)), std::vector<std::string>{"near"});
    // The near face is at 4.5, just beyond the limit of 4.
    EXPECT_FALSE(Physics::Raycast(forward, 4.f));
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 0})));  // no direction, no hit
}

TEST_F(PhysicsTest, LayerMaskSelectsLayersAndTheDefaultSkipsIgnoreRaycast) {
    Box("near", {0, 0, 5}, glm::vec3(1.f), 8);
    Box("ignored", {0, 0, 7}, glm::vec3(1.f), Physics::kIgnoreRaycastLayer);
    Box("far", {0, 0, 10}, glm::vec3(1.f), 0);
    EXPECT_EQ(Names(Physics::RaycastAll(forward)), (std::vector<std::string>{"near", "far"}));
    // A layer is tested by its bit, so clearing bit 8 from the default mask hides "near" and the
    // ray goes on to "far".
    EXPECT_EQ(Physics::Raycast(forward, Physics::kInfinity, Physics::kDefaultRaycastLayers & ~(1 << 8))
                  ->GetGameObject()
                  ->Name(),
              "far");
    EXPECT_EQ(Names(Physics::RaycastAll(forward, Physics::kInfinity, 1 << 8)),
              std::vector<std::string>{"near"});
    EXPECT_EQ(Names(Physics::RaycastAll(forward, Physics::kInfinity, Physics::kAllLayers)),
              (std::vector<std::string>{"near", "ignored", "far"}));
    EXPECT_FALSE(Physics::Raycast(forward, Physics::kInfinity, 1 << 9));
}

TEST_F(PhysicsTest, DisabledInactiveAndDestroyedCollidersAreIgnored) {
    GameObject* disabled = Box("disabled", {0, 0, 3});
    GameObject* inactive = Box("inactive", {0, 0, 4});
    GameObject* destroyed = Box("destroyed", {0, 0, 5});
    Box("far", {0, 0, 10});
    // Disabling and deactivating count from the very next cast, without a frame in between.
    disabled->GetComponent<BoxCollider>()->SetEnabled(false);
    inactive->SetActive(false);
    Destroy(destroyed);  // deferred to the end of the frame
    EXPECT_EQ(Names(Physics::RaycastAll(forward)), (std::vector<std::string>{"destroyed", "far"}));
    engine.RunFrames(1);
    EXPECT_EQ(Names(Physics::RaycastAll(forward)), std::vector<std::string>{"far"});

    disabled->GetComponent<BoxCollider>()->SetEnabled(true);
    inactive->SetActive(true);
    EXPECT_EQ(Names(Physics::RaycastAll(forward)), (std::vector<std::string>{"disabled", "inactive", "far"}));
}

TEST_F(PhysicsTest, BoxFollowsItsTransformsScaleAndRotation) {
    GameObject* wide = Box("wide", {0, 0, 0});
    // The unit box is now 8 long on x and reaches from -4 to 4, so a ray from -10 travels 6.
    wide->GetTransform()->SetLocalScale({8.f, 1.f, 1.f});
    auto hit = Physics::Raycast(Ray({-10, 0, 0}, {1, 0, 0}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 6.f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1.f, 1e-4f);

    // Turned 90 degrees about y, the long side now lies along z: a ray along x meets the thin side.
    wide->GetTransform()->SetLocalEulerAngles({0, 90, 0});
    // The box reaches only 0.5 along x now, so the distance is 10 - 0.5.
    hit = Physics::Raycast(Ray({-10, 0, 0}, {1, 0, 0}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
    hit = Physics::Raycast(Ray({0, 0, -10}, {0, 0, 1}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 6.f, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1.f, 1e-4f);
}

TEST_F(PhysicsTest, SphereHitPointAndNormal) {
    GameObject* s = Sphere("s", {0, 0, 10}, 1.f);
    s->GetTransform()->SetLocalScale(glm::vec3(2.f));  // radius 2 in the world
    const auto hit = Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}));
    ASSERT_TRUE(hit);
    // The near surface lies at 10 - 2 = 8, and its normal points back towards the ray.
    EXPECT_NEAR(hit->distance, 8.f, 1e-4f);
    EXPECT_NEAR(hit->point.z, 8.f, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1.f, 1e-4f);
    // A ray that passes beside it, or points away, misses.
    EXPECT_FALSE(Physics::Raycast(Ray({3, 0, 0}, {0, 0, 1})));
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1})));
}

}  // namespace

namespace {

// A copy must have a working collider of its own, with the radius carried over. Moved to z 10 with
// radius 1 it is met at 9, behind the original, which is met at 4.
TEST(PhysicsInstantiate, CopiedCollidersTakePartLikeTheirOriginals) {
    TestEngine engine;
    GameObject* poop = GameObject::Create("Poop");
    poop->GetTransform()->SetPosition({0, 0, 5});
    poop->AddComponent<SphereCollider>()->SetRadius(1.f);
    GameObject* copy = Instantiate(poop);
    copy->GetTransform()->SetPosition({0, 0, 10});
    const auto hits = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}));
    // Asserted because the lines below index the second hit.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].GetGameObject(), copy);
    EXPECT_FLOAT_EQ(hits[1].distance, 9.f);
}

}  // namespace
