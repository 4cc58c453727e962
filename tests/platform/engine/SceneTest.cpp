/*
 * Drives SceneManager through whole scene changes. SetUp registers two small scenes whose builder
 * functions create one object each; the tests load them directly or asynchronously and look at
 * which scene is active, which objects are left and which events fired. The last cases cover a
 * name registered twice and contributions, the extra builders that run after a scene's own.
 */
#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Only scene One creates this, so finding one tells whether that scene's objects are still alive.
struct Marker : Component {
    TIBBELOT_CLONEABLE(Marker)
    Marker() = default;
    Marker(const Marker&) = default;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registering a name twice throws, so running several of these tests in one process relies
        // on registrations not carrying over from one to the next.
        SceneManager::RegisterScene("One",
                                    [](Scene&) { GameObject::Create("InOne")->AddComponent<Marker>(); });
        SceneManager::RegisterScene("Two", [](Scene&) { GameObject::Create("InTwo"); });
    }
    TestEngine engine;
};

TEST_F(SceneTest, AsyncLoadHoldsAtPointNineUntilActivationIsAllowed) {
    SceneManager::LoadScene("One");
    auto op = SceneManager::LoadSceneAsync("Two");
    op->SetAllowSceneActivation(false);
    // With activation withheld, further frames leave the load at 0.9 and scene One stays active.
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "One");
    op->SetAllowSceneActivation(true);
    engine.RunFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Two");
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
}

TEST_F(SceneTest, ProgressClimbsOverSeveralFrames) {
    auto op = SceneManager::LoadSceneAsync("One");
    std::vector<float> seen;
    while (!op->isDone()) {
        engine.RunFrames(1);
        // Sampled after every frame, the finishing one included, so three samples mean the load
        // took at least three frames. Equal neighbours still count as sorted.
        seen.push_back(op->progress());
    }
    EXPECT_GE(seen.size(), 3u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(SceneTest, PersistentObjectsSurviveASceneChange) {
    SceneManager::LoadScene("One");
    auto* keep = GameObject::Create("Keep");
    DontDestroyOnLoad(keep);
    // A Ref turns false when its object is destroyed, so these two can be tested after the load
    // without touching a pointer that may dangle.
    Ref<GameObject> ref(keep);
    Ref<Marker> marker(FindObjectOfType<Marker>());
    SceneManager::LoadScene("Two");
    EXPECT_TRUE(ref);
    EXPECT_FALSE(marker);
    EXPECT_TRUE(IsDontDestroyOnLoad(keep));
}

TEST_F(SceneTest, UnknownSceneIsAnError) {
    EXPECT_THROW(SceneManager::LoadSceneAsync("Nope"), std::runtime_error);
}

TEST_F(SceneTest, SceneEventsFire) {
    std::vector<std::string> events;
    Delegate<void(Scene*)> loaded([&](Scene* s) { events.push_back("loaded " + s->Name()); });
    Delegate<void(Scene*)> unloaded([&](Scene* s) { events.push_back("unloaded " + s->Name()); });
    SceneManager::sceneLoaded.Add(loaded);
    SceneManager::sceneUnloaded.Add(unloaded);
    SceneManager::LoadScene("One");
    SceneManager::LoadScene("Two");
    // Both delegates hold a reference to the local events vector, so they are taken off before it
    // goes out of scope.
    SceneManager::sceneLoaded.Remove(loaded);
    SceneManager::sceneUnloaded.Remove(unloaded);
    // Each change reports the old scene's unloading before the new scene's loading. The first
    // entry comes from the scene that was active before any load.
    EXPECT_EQ(events,
              (std::vector<std::string>{"unloaded Untitled", "loaded One", "unloaded One", "loaded Two"}));
}

}  // namespace

namespace {

TEST_F(SceneTest, ASceneNameRegisteredTwiceIsRefusedByName) {
    try {
        SceneManager::RegisterScene("One", [](Scene&) { GameObject::Create("Replacement"); });
        ADD_FAILURE() << "the second registration was accepted";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("'One'"), std::string::npos) << e.what();
    }
    SceneManager::LoadScene("One");
    EXPECT_NE(SceneManager::GetActiveScene()->FindRoot("InOne"), nullptr);  // the first builder stays
    EXPECT_EQ(SceneManager::GetActiveScene()->FindRoot("Replacement"), nullptr);
}

// Contributions run after the skeleton, lowest order first whatever order they came in, only for their
// own scene, and one that fails leaves the others' objects in place.
TEST_F(SceneTest, ContributionsBuildOnTheSkeletonInTheirOrder) {
    std::vector<std::string> built;
    SceneManager::RegisterScene("Three", [&](Scene&) { built.push_back("skeleton"); });
    // Added as 200, 100, 150 but expected to run as 100, 150, 200. The failing one sits in the
    // middle, so "upper" in the result shows that building went on after the throw.
    SceneManager::AddSceneContribution("Three", 200, [&](Scene&) { built.push_back("upper"); });
    SceneManager::AddSceneContribution("Three", 100, [&](Scene&) { built.push_back("lower"); });
    SceneManager::AddSceneContribution("Three", 150, [&](Scene&) {
        built.push_back("failing");
        throw std::runtime_error("no sprite");
    });
    SceneManager::AddSceneContribution("Two", 100, [&](Scene&) { built.push_back("other scene"); });
    // Order 200 is already taken in this scene, and a repeated order is refused instead of leaving
    // a tie.
    EXPECT_THROW(SceneManager::AddSceneContribution("Three", 200, [](Scene&) {}), std::logic_error);
    ScopedLogCapture log;
    SceneManager::LoadScene("Three");
    EXPECT_EQ(built, (std::vector<std::string>{"skeleton", "lower", "failing", "upper"}));
    EXPECT_TRUE(log.Contains(LogType::Error, "no sprite"));
}

}  // namespace
