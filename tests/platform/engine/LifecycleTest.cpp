/*
 * Checks which component callbacks run, and in what order, as objects are created, switched on and
 * off, destroyed and copied. Recorder adds a tagged entry to g_log in each callback, and most
 * tests compare that log with an exact sequence. Awake and OnEnable run inside the call that adds
 * or activates a component, while Start, Update and LateUpdate wait for RunFrames. Further tests
 * cover lookup by path, parenting and focus changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/Application.h"
#include "platform/engine/GameObject.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// A global, so that copies made by Instantiate and components being torn down write to the same
// log. SetUp clears it, which drops whatever an earlier test left behind.
std::vector<std::string> g_log;

// The copy constructor copies tag_, so a clone logs under the same tag as its original.
class Recorder : public Component {
public:
    TIBBELOT_CLONEABLE(Recorder)
    explicit Recorder(std::string tag = "R") : tag_(std::move(tag)) {}
    Recorder(const Recorder&) = default;
    void Awake() override { g_log.push_back(tag_ + ".Awake"); }
    void OnEnable() override { g_log.push_back(tag_ + ".OnEnable"); }
    void Start() override { g_log.push_back(tag_ + ".Start"); }
    void Update() override { g_log.push_back(tag_ + ".Update"); }
    void LateUpdate() override { g_log.push_back(tag_ + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag_ + ".OnDestroy"); }
    std::string tag_;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    TestEngine engine;
};

TEST_F(LifecycleTest, AwakeAndEnableRunInsideAddComponentStartWaitsForTheFrame) {
    auto* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    EXPECT_EQ(g_log, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    engine.RunFrames(1);
    // Start runs in the first frame, before the first Update of the same component.
    EXPECT_EQ(g_log, (std::vector<std::string>{"R.Awake", "R.OnEnable", "R.Start", "R.Update", "R.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
    auto* go = GameObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    // Not even whole frames wake a component on an inactive object. SetActive(true) then runs both
    // callbacks itself, with no frame needed.
    engine.RunFrames(2);
    EXPECT_TRUE(g_log.empty());
    go->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndStopsTheirUpdates) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent);
    child->AddComponent<Recorder>("C");
    engine.RunFrames(1);
    g_log.clear();
    parent->SetActive(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"C.OnDisable"}));
    // The child's own flag stays true. Only the combined state, which takes the parents into
    // account, turns false.
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    g_log.clear();
    engine.RunFrames(1);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesRefs) {
    auto* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    Ref<GameObject> goRef(go);
    engine.RunFrames(1);
    g_log.clear();
    // Only schedules the removal. Both refs test true until the object is really gone, then false.
    Destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    engine.RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    // The frame in which it was destroyed still updated it, then it was torn down.
    EXPECT_EQ(g_log, (std::vector<std::string>{"R.Update", "R.LateUpdate", "R.OnDisable", "R.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyImmediateIsAtOnce) {
    auto* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    Ref<GameObject> ref(go);
    // No frame runs in this test, so the whole teardown happens inside this call, and a search by
    // type finds nothing afterwards.
    DestroyImmediate(go);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g_log.back(), "R.OnDestroy");
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        // Limits the spawning to one frame, or the second frame would add another Recorder to the
        // log.
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            spawned = true;
            GameObject::Create("B")->AddComponent<Recorder>("B");
        }
    };
    GameObject::Create("A")->AddComponent<Spawner>();
    engine.RunFrames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"B.Awake", "B.OnEnable"}));
    engine.RunFrames(1);
    // The first frame left two entries, so index 2 is the first thing logged in the second frame.
    EXPECT_EQ(g_log[2], "B.Start");
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndOthersStillRun) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Created before the Recorder, so that an exception that escaped could cut off the Recorder's
    // Update. Two updates in two frames show that it ends neither the pass nor the later frame.
    GameObject::Create("T")->AddComponent<Thrower>();
    GameObject::Create("A")->AddComponent<Recorder>();
    engine.RunFrames(2);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "R.Update"), 2);
}

TEST_F(LifecycleTest, InstantiateCopiesTheTreeAndAwakesTheCopies) {
    auto* tmpl = GameObject::Create("Tmpl");
    tmpl->AddComponent<Recorder>("T");
    GameObject::Create("Child", tmpl)->AddComponent<Recorder>("C");
    // Drops the template's own entries, which carry the same tags as those of the copies.
    g_log.clear();
    GameObject* copy = Instantiate(tmpl);
    EXPECT_EQ(copy->Name(), "Tmpl(Clone)");
    ASSERT_NE(copy->Find("Child"), nullptr);
    EXPECT_NE(copy->Find("Child")->GetComponent<Recorder>(), tmpl->Find("Child")->GetComponent<Recorder>());
    // The parent gets both Awake and OnEnable before its child gets either.
    EXPECT_EQ(g_log, (std::vector<std::string>{"T.Awake", "T.OnEnable", "C.Awake", "C.OnEnable"}));
}

TEST_F(LifecycleTest, FindBySlashPathAndSiblingOrder) {
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root);
    auto* b = GameObject::Create("B", root);
    GameObject::Create("Leaf", b);
    EXPECT_EQ(root->Find("B/Leaf")->Parent(), b);
    EXPECT_EQ(root->Find("B/Missing"), nullptr);
    // A moves from index 0 to 1, and B closes up to 0.
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(1), a);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
}

TEST_F(LifecycleTest, SetParentRefusesCycles) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", a);
    // B is already a child of A, so this would close a loop.
    EXPECT_THROW(a->SetParent(b), std::invalid_argument);
}

}  // namespace

namespace {

TEST(FocusTest, FocusChangesReachActiveComponentsOnce) {
    TestEngine engine;
    struct Listener : Component {
        std::vector<bool> seen;
        void OnApplicationFocus(bool f) override { seen.push_back(f); }
    };
    auto* on = GameObject::Create("On")->AddComponent<Listener>();
    auto* offObject = GameObject::Create("Off");
    auto* off = offObject->AddComponent<Listener>();
    engine.RunFrames(1);
    // Switched off only after its component has run a frame, so being inactive is the one reason
    // it hears nothing.
    offObject->SetActive(false);
    engine::Application::SetFocus(false);
    engine::Application::SetFocus(false);  // no change, no call
    engine::Application::SetFocus(true);
    // Three calls give two entries. The application counts as focused at the start, so the first
    // false is a change.
    EXPECT_EQ(on->seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(off->seen.empty());
}

}  // namespace
