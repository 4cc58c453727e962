/*
 * Exercises the core helpers for objects that exist once: Singleton, InitializationRequired and
 * RoutineRunner, together with the logger switch and LimitedQueue. Instance returns the registered
 * object, else adopts one found in the scene, else creates one, and the object it returns survives
 * scene loads. The fixture supplies a running engine and two scenes, one empty and one that
 * contains a second Localize. Tests declared with TEST instead of TEST_F run without that engine.
 */
#include <gtest/gtest.h>

#include "core/InitializationRequired.h"
#include "core/LimitedQueue.h"
#include "core/Logger.h"
#include "core/RoutineRunner.h"
#include "core/Singleton.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneManager.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

class PopupManager : public Singleton<PopupManager> {
public:
    // The created object's name is built from this text plus " (Singleton)".
    static constexpr std::string_view TypeName = "PopupManager";
    int state = 0;
};

namespace Localization {
class Localize : public Singleton<Localize> {
public:
    static constexpr std::string_view TypeName = "Localization.Localize";
    int awakeBodyRuns = 0;
    // The base Awake must run first, since it is what destroys a duplicate. The function still
    // continues after that, so the IsDestroyed check is needed to keep a rejected copy from
    // running the set-up below.
    void Awake() override {
        Singleton::Awake();
        if (IsDestroyed()) return;
        ++awakeBodyRuns;
    }
};
}  // namespace Localization

class SingletonTest : public ::testing::Test {
protected:
    // Registering only stores the builder; the duplicate is created when a test loads
    // "WithDuplicate".
    void SetUp() override {
        SceneManager::RegisterScene("A", [](Scene&) {});
        SceneManager::RegisterScene("WithDuplicate", [](Scene&) {
            GameObject::Create("Dup")->AddComponent<Localization::Localize>();
        });
    }
    TestEngine engine;
};

TEST_F(SingletonTest, FirstReadCreatesANamedPersistentObjectAndLaterReadsReturnIt) {
    PopupManager* first = PopupManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGameObject()->Name(), "PopupManager (Singleton)");
    first->state = 7;
    SceneManager::LoadScene("A");
    EXPECT_EQ(PopupManager::Instance(), first);
    EXPECT_EQ(PopupManager::Instance()->state, 7);
}

TEST_F(SingletonTest, NamespacedTypeUsesItsFullName) {
    EXPECT_EQ(Localization::Localize::Instance()->GetGameObject()->Name(),
              "Localization.Localize (Singleton)");
}

TEST_F(SingletonTest, DuplicateInALaterSceneDestroysItselfAndKeepsTheFirst) {
    auto* first = Localization::Localize::Instance();
    SceneManager::LoadScene("WithDuplicate");
    EXPECT_EQ(Localization::Localize::Instance(), first);
    EXPECT_EQ(FindObjectsOfType<Localization::Localize>().size(), 1u);
    // Still one after the load: the first instance is not awakened again by the duplicate's
    // arrival.
    EXPECT_EQ(first->awakeBodyRuns, 1);
}

TEST_F(SingletonTest, FoundInSceneIsRegisteredAndMadePersistent) {
    SceneManager::LoadScene("WithDuplicate");  // nothing registered yet: the scene's copy wins
    auto* found = Localization::Localize::Instance();
    EXPECT_EQ(found->GetGameObject()->Name(), "Dup");
    EXPECT_TRUE(IsDontDestroyOnLoad(found->GetGameObject()));
}

TEST_F(SingletonTest, DestroyedInstanceCountsAsAbsent) {
    auto* first = PopupManager::Instance();
    // The Ref is taken before the destruction so that it can report it. Comparing the raw pointers
    // would prove nothing, as the second object may be given the address of the first.
    Ref<PopupManager> ref(first);
    DestroyImmediate(first->GetGameObject());
    auto* second = PopupManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<PopupManager>(second));
}

// No TestEngine exists here, so Instance must return null instead of creating an object.
TEST(SingletonNotPlayingTest, InstanceIsNullWithoutARunningGame) {
    EXPECT_EQ(PopupManager::Instance(), nullptr);
}

struct Setting : InitSetting {
    int value;
    explicit Setting(int v) : value(v) {}
};
class Configured : public InitializationRequired<Configured> {
public:
    int runs = 0;

protected:
    void OnInitialize() override { ++runs; }
};

// Initialize returns the component on both calls, which allows chaining, but the second setting is
// dropped: runs stays 1 and the stored value stays 1.
TEST_F(SingletonTest, InitializeKeepsTheFirstSettingAndRunsOnce) {
    auto* c = GameObject::Create("C")->AddComponent<Configured>();
    EXPECT_EQ(c->Initialize(std::make_shared<Setting>(1)), c);
    EXPECT_EQ(c->Initialize(std::make_shared<Setting>(2)), c);
    EXPECT_EQ(c->runs, 1);
    EXPECT_EQ(std::static_pointer_cast<Setting>(c->GetInitSetting())->value, 1);
}

TEST_F(SingletonTest, RoutineRunnerRunsAcrossScenesAndStopsByHandle) {
    int steps = 0;
    auto handle = RoutineRunner::StartRoutine([&]() -> Task<> {
        while (true) {
            ++steps;
            co_await NextFrame();
        }
    });
    EXPECT_EQ(steps, 1);  // first step inside the call
    SceneManager::LoadScene("A");
    // Loading the scene adds no step by itself, so the count is 1 from the start plus 2 frames,
    // which makes 3.
    engine.RunFrames(2);
    EXPECT_EQ(steps, 3);
    RoutineRunner::StopRoutine(handle);
    // StopRoutine takes the caller's handle by reference and empties it, which is why a second
    // stop is harmless.
    EXPECT_FALSE(handle);
    engine.RunFrames(2);
    EXPECT_EQ(steps, 3);
    RoutineRunner::StopRoutine(handle);  // an empty handle does nothing
}

TEST(LoggerTest, DisabledLoggerIsSilentAtEveryLevel) {
    ScopedLogCapture capture;
    CustomLogger::Logger::EnableLogs = false;
    CustomLogger::Logger::Log("a");
    CustomLogger::Logger::LogWarning("b");
    CustomLogger::Logger::LogError("c");
    CustomLogger::Logger::LogException(std::runtime_error("d"));
    CustomLogger::Logger::LogFormat("{0}", 1);
    EXPECT_TRUE(capture.Entries().empty());
    // The switch is static and would stay off for later tests. LogAssertion is silent even with
    // logging on, so the single entry counted below comes from LogFormat.
    CustomLogger::Logger::EnableLogs = true;
    CustomLogger::Logger::LogAssertion("never");
    EXPECT_TRUE(capture.Entries().empty());
    CustomLogger::Logger::LogFormat("{0} of {1}", 2, "three");
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].message, "2 of three");
}

// Limit is only a recorded number: with a limit of 1 the second push still succeeds, nothing is
// dropped and the size becomes 2.
TEST(LimitedQueueTest, RecordsItsLimitAndQueuesInOrder) {
    LimitedQueue<int> q(1);
    EXPECT_EQ(q.Limit, 1);
    q.push(1);
    q.push(2);
    EXPECT_EQ(q.front(), 1);
    EXPECT_EQ(q.size(), 2u);
}

}  // namespace
