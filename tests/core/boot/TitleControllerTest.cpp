/*
 * Runs the title screen's start-up with eight fake boot steps and watches the gauge, the step
 * starts and the hand-over to the in-game scene. The fixture fills the boot queue and registers a
 * Title scene whose builder creates the controller, so entering that scene is what gives a test
 * its title pointer. A test then sets fields of the fake steps between frames to make them
 * progress, finish or throw. Steps must be prepared before the frame in which the controller
 * starts, since steps that are already done are passed within that frame.
 */
#include <gtest/gtest.h>

#include "core/Services.h"
#include "core/boot/BootSteps.h"
#include "core/boot/GameManager.h"
#include "core/boot/SceneController.h"
#include "core/boot/TitleController.h"
#include "core/services/IMainUi.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// A boot step steered by the test. The operation reads done and progress through lambdas that hold
// this, so later writes show at the next poll and the object has to stay at its address.
struct FakeStep : Load::IAsyncInit {
    bool done = false;
    float progress = 0;
    int starts = 0;
    bool throwOnStart = false;
    std::shared_ptr<CustomizableAsyncOperation> GetAsyncOperation() override {
        return CustomizableAsyncOperation::Create([this] { return done; }, [this] { return progress; });
    }
    void StartProcess() override {
        // Counted before the throw, so a step that fails still shows as started.
        ++starts;
        if (throwOnStart) throw std::runtime_error("step failed");
    }
};

// A main UI that only remembers whether its bars are shown.
struct VisibilityUi : core::NullMainUi {
    // Has no initial value, so SetUp points it at uiVisible before the UI is registered.
    bool* visible;
    void SetUIVisibility(bool v) override { *visible = v; }
};

class TitleControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui.visible = &uiVisible;
        core::Services::Register<core::IMainUi>(&ui);
        // Sized once, before the queue's factories hand out addresses of the elements; resizing
        // later could move them.
        steps.resize(8);
        // Order numbers run 10, 20 up to 80, which leaves gaps for a test to insert a step. The
        // names count from 1 and the indexes from 0, so "step 5" is steps[4].
        for (int i = 0; i < 8; ++i)
            Load::BootSteps().Add((i + 1) * 10, "step " + std::to_string(i + 1),
                                  [this, i] { return &steps[i]; });
        // Runs when the Title scene is built, which is how the fixture gets hold of the
        // controller.
        SceneManager::RegisterScene("Title", [this](Scene&) {
            auto* go = GameObject::Create("LoadingGauge");
            auto* rt = go->AddComponent<RectTransform>();
            // The starting width of 10 lies below the gauge's lowest width of 64, so a measured 64
            // was set by the controller.
            rt->SetSizeDelta({10, 48});
            auto* gauge = go->AddComponent<Image>();
            title = GameObject::Create("Title")->AddComponent<TitleController>();
            title->ImageLoadingGauge = gauge;
        });
        SceneManager::RegisterScene("Ingame", [](Scene&) {});
    }
    float Width() const { return title->ImageLoadingGauge->GetComponent<RectTransform>()->SizeDelta().x; }
    // Stops as soon as the controller exists. Tests run one more frame afterwards so that its
    // start-up begins.
    void EnterTitle() {
        SceneController::Instance()->LoadSceneAsync(SceneName::Title);
        ASSERT_TRUE(engine.RunUntil([&] { return title != nullptr; }, 20));
    }

    TestEngine engine;
    VisibilityUi ui;
    std::vector<FakeStep> steps;
    TitleController* title = nullptr;
    bool uiVisible = true;
};

TEST_F(TitleControllerTest, GaugeSharesFollowEachStepsProgressClamped) {
    EnterTitle();
    engine.RunFrames(1);  // Start: hide the UI, start step 1
    EXPECT_FALSE(uiVisible);
    // One more than the eight queued steps. Each of the nine shares is 448 / 9, about 49.8 units
    // of width.
    EXPECT_EQ(title->RequiredLoadingCount(), 9);
    struct Case {
        float progress;
        float width;
    };
    // The gauge runs from 64 to 512. Progress 0.5 gives 64 + 24.9 = 88.9, -3 counts as 0 and gives
    // 64, and 7 counts as 1 and gives 113.8. The third case also shows that the gauge can move
    // back.
    for (auto c : {Case{0.f, 64.f}, Case{0.5f, 64.f + 0.5f * 448.f / 9.f}, Case{-3.f, 64.f},
                   Case{7.f, 64.f + 448.f / 9.f}}) {
        steps[0].progress = c.progress;
        engine.RunFor(3.0);
        // Every poll sets a target, so the gauge glides after it and never quite rests.
        EXPECT_NEAR(Width(), c.width, 0.05f) << "progress " << c.progress;
        EXPECT_TRUE(title->IsGaugeTweenRunning());
    }
    EXPECT_EQ(steps[1].starts, 0);  // the next step waits for this one
}

TEST_F(TitleControllerTest, StepsAlreadyDoneCostNoFrames) {
    for (auto& s : steps) s.done = true;
    steps[5].done = false;
    EnterTitle();
    engine.RunFrames(1);
    // A step that is already done is still started once. All six starts happen in this one frame,
    // and step 6 then holds the queue.
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(steps[i].starts, 1) << i;
    EXPECT_EQ(steps[6].starts, 0);
    engine.RunFor(3.0);
    EXPECT_NEAR(Width(), 64.f + 5.f * 448.f / 9.f,
                0.05f);  // step 6 holds the gauge at the start of its share
}

TEST_F(TitleControllerTest, IngameActivatesOnlyAfterTheGaugeComesToRestAtFullWidth) {
    for (auto& s : steps) s.done = true;
    EnterTitle();
    engine.RunFrames(1);
    // With all steps done, the queue finishes in its first frame, well before the in-game scene
    // becomes active.
    EXPECT_TRUE(GameManager::IsInitialized);
    auto* sc = SceneController::Instance();
    engine.RunFrames(1);
    EXPECT_TRUE(sc->IsLoading());  // the in-game load waits for the gauge
    // The engine holds the scene ready within a few frames, but the gauge is still gliding.
    engine.RunFrames(10);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Title");
    EXPECT_TRUE(title->IsGaugeTweenRunning());
    // With no step left to poll, the tween does come to rest here, unlike while a step is running.
    ASSERT_TRUE(engine.RunUntil([&] { return !title->IsGaugeTweenRunning(); }, 120));
    EXPECT_NEAR(Width(), 512.f, 0.01f);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Title");  // released at the next poll
    ASSERT_TRUE(engine.RunUntil([&] { return SceneManager::GetActiveScene()->Name() == "Ingame"; }, 3));
    EXPECT_EQ(sc->CurrentSceneName(), SceneName::Ingame);
}

TEST_F(TitleControllerTest, FailingStepEndsTheStartUpWhereItStands) {
    steps[0].done = true;
    steps[1].throwOnStart = true;
    ScopedLogCapture log;
    EnterTitle();
    engine.RunFor(2.0);
    // The exception is logged and ends the queue: step 3 is not started, the game does not count
    // as initialized and the title stays active.
    EXPECT_EQ(steps[2].starts, 0);
    EXPECT_FALSE(GameManager::IsInitialized);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Title");
    EXPECT_TRUE(log.Contains(LogType::Exception, "step failed"));
}

// A layer adds a step between two others from its own code: the queue runs it in its place and the
// gauge makes room for it.
TEST_F(TitleControllerTest, AStepAddedBetweenTwoRunsInItsPlace) {
    FakeStep extra;
    std::vector<std::string> started;
    // 45 falls between step 4 at 40 and step 5 at 50. It is added before the title is entered, so
    // the gauge counts it too.
    Load::BootSteps().Add(45, "extra", [&] { return &extra; });
    // The second name differs, so it is the repeated order number that is refused.
    EXPECT_THROW(Load::BootSteps().Add(45, "again", [&] { return &extra; }), std::logic_error);
    EXPECT_EQ(Load::BootSteps().Names(),
              (std::vector<std::string>{"step 1", "step 2", "step 3", "step 4", "extra", "step 5", "step 6",
                                        "step 7", "step 8"}));
    for (int i = 0; i < 4; ++i) steps[i].done = true;
    EnterTitle();
    engine.RunFrames(1);
    EXPECT_EQ(title->RequiredLoadingCount(), 10);
    EXPECT_EQ(extra.starts, 1);
    EXPECT_EQ(steps[4].starts, 0);  // step 5 waits for the added one
    extra.done = true;
    engine.RunFrames(2);
    EXPECT_EQ(steps[4].starts, 1);
}

TEST_F(TitleControllerTest, LoadingProcessArithmetic) {
    EnterTitle();
    engine.RunFrames(1);
    // The first argument counts the loads still open, including the current one. The result is (9
    // - open + progress) / 9, so 2 open at full progress gives (9 - 2 + 1) / 9 = 8 / 9.
    EXPECT_FLOAT_EQ(title->GetLoadingProcess(9, 0.f), 0.f);
    EXPECT_FLOAT_EQ(title->GetLoadingProcess(2, 1.f), 8.f / 9.f);
    EXPECT_FLOAT_EQ(title->GetLoadingProcess(1, 1.f), 1.f);
}

TEST_F(TitleControllerTest, ACopyGlidesItsOwnGauge) {
    // Kept inactive so neither title starts the boot queue.
    auto* root = GameObject::Create("TitleRoot");
    root->SetActive(false);
    auto* gaugeObject = GameObject::Create("LoadingGauge");
    gaugeObject->SetParent(root);
    gaugeObject->AddComponent<RectTransform>();
    auto* original = root->AddComponent<TitleController>();
    original->ImageLoadingGauge = gaugeObject->AddComponent<Image>();

    // The gauge is a child of the copied root, so the copy's reference must point to its own
    // child. If it still named the original's gauge, both titles would move the same one.
    GameObject* copy = Instantiate(root);
    auto* copied = copy->GetComponent<TitleController>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->ImageLoadingGauge.Get(), copy->Find("LoadingGauge")->GetComponent<Image>());
    EXPECT_EQ(original->ImageLoadingGauge.Get(), gaugeObject->GetComponent<Image>());
}

}  // namespace
