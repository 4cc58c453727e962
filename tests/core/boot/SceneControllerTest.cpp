/*
 * Drives the scene loader one simulated frame at a time and checks what its callers see. The
 * fixture registers empty scenes under the names the loader will ask for, then each test starts a
 * load and runs frames until IsLoading turns false or a frame limit is reached. While one load is
 * pending, a further request is dropped together with its parameter. The last tests swap in a main
 * UI of their own, which lets them hold back the reveal or break the cover part way through a
 * load.
 */
#include <gtest/gtest.h>

#include "core/Services.h"
#include "core/boot/SceneController.h"
#include "core/services/IMainUi.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneManager.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

class SceneControllerTest : public ::testing::Test {
protected:
    // The scenes have to be registered before a test asks for one. They build nothing, because the
    // tests look at the loader and at which scene is active, not at content.
    void SetUp() override {
        for (auto name : {"Bootstrap", "Title", "Ingame", "CollectiblesLand"})
            SceneManager::RegisterScene(name, [](Scene&) {});
        sc = SceneController::Instance();
    }
    TestEngine engine;
    SceneController* sc = nullptr;
};

TEST_F(SceneControllerTest, EventsFireInOrderAndCurrentSceneChangesOnRelease) {
    std::vector<std::string> events;
    Delegate<void(SceneName)> before(
        [&](SceneName s) { events.push_back("before " + std::string(ToString(s))); });
    Delegate<void(bool)> loading([&](bool b) { events.push_back(b ? "loading" : "loaded"); });
    Delegate<void(SceneName)> changed(
        [&](SceneName s) { events.push_back("changed " + std::string(ToString(s))); });
    SceneController::onSceneBeforeLoad += before;
    SceneController::onSceneBeforeLoad += before;  // registered once
    SceneController::onLoadingStateChanged += loading;
    SceneController::onSceneChanged += changed;

    EXPECT_EQ(sc->CurrentSceneName(), SceneName::None);
    sc->LoadSceneAsync(SceneName::Title);
    EXPECT_TRUE(sc->IsLoading());
    ASSERT_TRUE(engine.RunUntil([&] { return !sc->IsLoading(); }, 20));
    EXPECT_EQ(sc->CurrentSceneName(), SceneName::Title);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Title");
    // There is a single "before Title" although the handler was added twice. The loading state
    // ends before the scene change is announced.
    EXPECT_EQ(events, (std::vector<std::string>{"before Title", "loading", "loaded", "changed Title"}));
}

TEST_F(SceneControllerTest, SecondLoadInTheSameFrameIsDroppedWithItsParameter) {
    sc->LoadSceneAsync(SceneName::Title, false, {}, std::any(1));
    // The first request still holds the loader, so this one is refused as a whole: Ingame does not
    // become active and the value 2 is not stored.
    sc->LoadSceneAsync(SceneName::Ingame, false, {}, std::any(2));
    engine.RunUntil([&] { return !sc->IsLoading(); }, 20);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Title");
    EXPECT_FALSE(sc->GetCustomParam(SceneName::Ingame).has_value());
    EXPECT_EQ(std::any_cast<int>(sc->GetCustomParam(SceneName::Title)), 1);
    // The parameter is still stored after the load has ended, so whoever reads it has to clear it
    // explicitly.
    sc->ClearCustomParam(SceneName::Title);
    EXPECT_FALSE(sc->GetCustomParam(SceneName::Title).has_value());
}

TEST_F(SceneControllerTest, ConditionHoldsActivationUntilItAgrees) {
    bool allow = false;
    int asked = 0;
    sc->LoadSceneAsync(SceneName::Ingame, false, [&] {
        ++asked;
        return allow;
    });
    // The condition stays false for all 20 frames. More than 10 calls leaves at most 9 frames for
    // the engine to get the scene ready, at one question per frame.
    engine.RunFrames(20);
    EXPECT_TRUE(sc->IsLoading());
    EXPECT_EQ(sc->CurrentSceneName(), SceneName::None);
    EXPECT_GT(asked, 10);                  // asked in every frame once ready
    sc->LoadSceneAsync(SceneName::Title);  // dropped meanwhile
    allow = true;
    // Once the condition agrees, five frames must be enough. Ingame becoming active shows that the
    // Title request made during the wait did not replace the held load.
    ASSERT_TRUE(engine.RunUntil([&] { return !sc->IsLoading(); }, 5));
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Ingame");
}

TEST_F(SceneControllerTest, ProgressSkipsTinyStepsAndCarriesOverBetweenLoads) {
    std::vector<float> reported;
    sc->SetProgressUpdateCallback([&](float p) { reported.push_back(p); });
    sc->LoadSceneAsync(SceneName::Title);
    engine.RunUntil([&] { return !sc->IsLoading(); }, 20);
    ASSERT_FALSE(reported.empty());
    EXPECT_FLOAT_EQ(reported.back(), 1.f);
    // Each report has to exceed the one before by more than 0.001, so the values also rise
    // strictly.
    for (size_t i = 1; i < reported.size(); ++i) EXPECT_GT(reported[i] - reported[i - 1], 0.001f);

    // The callback is cleared at the end of every load; the last value (1) carries over, so the next
    // load reports only values that differ from it.
    reported.clear();
    sc->LoadSceneAsync(SceneName::Ingame);
    engine.RunUntil([&] { return !sc->IsLoading(); }, 20);
    EXPECT_TRUE(reported.empty());
    EXPECT_FLOAT_EQ(sc->LastReportedProgress(), 1.f);
}

TEST_F(SceneControllerTest, CloudLoadChangesSceneUnderTheCoverAndEndsAfterTheReveal) {
    TaskCompletionSource<> reveal;
    std::vector<std::string> events;
    // A main UI whose reveal ends when the test says so.
    struct SlowReveal : core::NullMainUi {
        // A local struct cannot use the test's local variables, so it reaches them through
        // pointers, which are set before the UI is registered.
        TaskCompletionSource<>* reveal;
        std::vector<std::string>* events;
        // The cover completes at once, so the reveal is the one part of this load that waits.
        Task<> LoadingCloudIn() override { co_return; }
        Task<> LoadingCloudOut() override {
            events->push_back("reveal started");
            return reveal->GetTask();
        }
    } ui;
    ui.reveal = &reveal;
    ui.events = &events;
    core::Services::Register<core::IMainUi>(&ui);
    Delegate<void(SceneName)> changed([&](SceneName) { events.push_back("changed"); });
    SceneController::onSceneChanged += changed;
    bool ended = false;
    // Runs beside the load and samples IsLoading once both events are in. Nothing has completed
    // the reveal by then, so the sample is taken while it is still open.
    auto watcher = Spawn([&]() -> Task<> {
        co_await Until([&] { return events.size() == 2; });
        ended = !sc->IsLoading();
    });
    sc->LoadSceneAsync(SceneName::CollectiblesLand, true);
    engine.RunFrames(10);
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "reveal started"}));
    EXPECT_TRUE(ended);  // IsLoading is already false during the reveal
    // Completes the task that the load is waiting for while reveal and ui are still in scope.
    reveal.TrySetResult();
}

TEST_F(SceneControllerTest, ALoadThatFailsPartWayStillEndsTheLoadingStateAndTheNextLoadRuns) {
    // A main UI whose cloud cover cannot be shown.
    struct BrokenCover : core::NullMainUi {
        Task<> LoadingCloudIn() override {
            // Waiting a frame first makes the exception arise inside the running load, not during
            // the call to LoadSceneAsync.
            co_await NextFrame();
            throw std::runtime_error("no cloud");
        }
    } ui;
    core::Services::Register<core::IMainUi>(&ui);
    struct Case {
        const char* what;
        bool useCloud;
        std::function<bool()> condition;
    };
    const Case cases[] = {
        {"the activation condition fails", false, []() -> bool { throw std::runtime_error("no"); }},
        {"the cloud cover fails", true, {}},
    };
    // Both cases share one engine, so the second also starts from whatever the first failure left
    // behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<bool> states;
        Delegate<void(bool)> loading([&](bool b) { states.push_back(b); });
        SceneController::onLoadingStateChanged += loading;
        ScopedLogCapture log;
        sc->LoadSceneAsync(SceneName::Ingame, c.useCloud, c.condition);
        engine.RunFrames(20);
        EXPECT_FALSE(sc->IsLoading());
        EXPECT_EQ(states, (std::vector<bool>{true, false}));
        // The failure may be logged under either type, but just once in total.
        EXPECT_EQ(log.Count(LogType::Exception) + log.Count(LogType::Error), 1u) << "the failure is logged";
        // The handler writes to states, which ends with this pass, and the Title load below would
        // otherwise reach it too.
        SceneController::onLoadingStateChanged -= loading;

        // Nothing is left blocking: the next request loads.
        sc->LoadSceneAsync(SceneName::Title);
        ASSERT_TRUE(engine.RunUntil([&] { return !sc->IsLoading(); }, 20));
        EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Title");
    }
}

}  // namespace
