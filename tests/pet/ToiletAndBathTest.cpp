/*
 * Follows the two ways of cleaning the pet from the action to the new Clearness: the toilet and
 * the bath. The toilet tests send taps through the camera and touch routes to the care service,
 * which seats the pet, counts presses and sets Clearness to 100 on the tenth. The bath tests place
 * bubbles directly and switch the shower flag, then let time run while a routine pops the queued
 * bubbles and a completion raises Clearness to at least 30. Both depend on the view's waypoint, so
 * it has to be moved to the toilet or bathtub first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CareActionUiProbe.h"
#include "PetFixture.h"
#include "core/boot/SceneController.h"
#include "core/data/MissionData.h"
#include "core/input/ObjectTouchHandler.h"
#include "core/services/IMainUi.h"
#include "pet/BathroomTouch.h"
#include "pet/DidovazoduController.h"
#include "pet/DraggableObject.h"
#include "platform/audio/SoundManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/Camera.h"
#include "support/TestInput.h"
#include "support/UISoundLog.h"

using namespace pet_test;
using engine::GameObject;

namespace {

// Hands out the test's camera and leaves the rest to the null UI. The pointer is null until SetUp
// fills it, which happens before the UI is registered.
struct CameraMainUi : core::NullMainUi {
    engine::Camera* camera = nullptr;
    engine::Camera* MainCamera() override { return camera; }
    bool IsEvolutionViewOpened() override { return false; }
};

// The care service with its touch routes, an orthographic camera looking down +Z at a toilet box in
// the screen centre, and a probe for the main UI.
class ToiletTest : public PetFixture {
protected:
    void SetUp() override {
        PetFixture::SetUp();
        input = std::make_unique<testing_support::TestInput>(*engine);
        core::Services::Register<pet::ICareActionUi>(&ui);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag(engine::Camera::kMainCameraTag);
        mainUi.camera = cam->AddComponent<engine::Camera>();
        mainUi.camera->SetOrthographic(true);
        core::Services::Register<core::IMainUi>(&mainUi);
        GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // The result is not needed; the call makes sure the handler exists before the care service
        // hooks up its touch handlers below.
        ObjectTouchHandler::Instance();
        toilet = GameObject::Create("Toilet");
        toilet->GetTransform()->SetPosition({0.f, 0.f, 10.f});
        toilet->AddComponent<engine::BoxCollider>();
        toilet->AddComponent<Toilet>();
        care = DidovazoduController::Instance();
        care->Init();
        care->InitializeTouchEventHandlers();
        engine->RunFrames(1);
    }
    void TearDown() override {
        // Both services were registered by the address of a fixture member, so they are withdrawn
        // before the fixture goes away.
        core::Services::Unregister<core::IMainUi>(&mainUi);
        core::Services::Unregister<pet::ICareActionUi>(&ui);
        PetFixture::TearDown();
    }
    glm::vec2 ToiletOnScreen() const {
        return glm::vec2(mainUi.camera->WorldToScreenPoint(toilet->GetTransform()->Position()));
    }
    void TapToilet() { input->Tap(ToiletOnScreen()); }
    // A press on empty floor: no world object under it.
    void TapFloor() { input->Tap({2.f, 2.f}); }

    CareActionUiProbe ui;
    CameraMainUi mainUi;
    std::unique_ptr<testing_support::TestInput> input;
    GameObject* toilet = nullptr;
    DidovazoduController* care = nullptr;
};

TEST_F(ToiletTest, TheToiletTakesThePetFromTwentyOnlyAndOnlyFromTheBathroom) {
    struct Case {
        int clearness;
        IngameWaypoint from;
        IngameWaypoint expected;
    };
    // 19 and 20 stand on either side of the limit. The last case shows that even a Clearness of
    // 100 does not open the way from the bathtub.
    for (Case c : {Case{19, IngameWaypoint::Bathroom, IngameWaypoint::Bathroom},
                   Case{20, IngameWaypoint::Bathroom, IngameWaypoint::Toilets},
                   Case{100, IngameWaypoint::Bathroom, IngameWaypoint::Toilets},
                   Case{100, IngameWaypoint::Bathtub, IngameWaypoint::Bathtub}}) {
        SCOPED_TRACE(testing::Message() << c.clearness << " from " << static_cast<int>(c.from));
        SetCare(CareType::Clearness, c.clearness);
        view->MoveToWaypoint(c.from);
        TapToilet();
        EXPECT_EQ(view->waypoint.Value(), c.expected);
        // Leaves the tested waypoint, so the next case enters its own as a real move.
        view->MoveToWaypoint(IngameWaypoint::Mainroom);
    }
}

TEST_F(ToiletTest, SeatedTheTenthPressFlushesAndEachPressCountsOnce) {
    SetCare(CareType::Clearness, 20);
    view->MoveToWaypoint(IngameWaypoint::Toilets);
    TapToilet();  // seats, and is not also the first cleaning touch
    // GetIsClear tells whether the pet is seated, not whether it is clean: after the flush below
    // it is false with Clearness at 100.
    ASSERT_TRUE(Care().GetIsClear());
    EXPECT_EQ(care->touchClearCount, 0);
    for (int touch = 1; touch <= 9; ++touch) {
        SCOPED_TRACE(touch);
        // Presses on a world object reach both touch routes; they still count one each.
        if (touch % 2)
            TapToilet();
        else
            TapFloor();
        EXPECT_EQ(care->touchClearCount, touch);
        EXPECT_EQ(Care().GetCareValue(CareType::Clearness), 20);
        EXPECT_TRUE(Care().GetIsClear());
    }
    EXPECT_EQ(ui.Count("pulse"), 9);
    // The tenth press does everything at once: Clearness goes from 20 to 100, the pet stands up,
    // the count returns to 0 and the screen block is asked for. It also pulses like the nine
    // before it.
    TapToilet();
    EXPECT_EQ(Care().GetCareValue(CareType::Clearness), 100);
    EXPECT_FALSE(Care().GetIsClear());
    EXPECT_EQ(care->touchClearCount, 0);
    EXPECT_EQ(ui.Count("block for 2 s"), 1);
    EXPECT_EQ(ui.Count("pulse"), 10);
    // The camera stays; the next touch seats the pet again.
    EXPECT_EQ(view->waypoint.Value(), IngameWaypoint::Toilets);
    TapToilet();
    EXPECT_TRUE(Care().GetIsClear());
    EXPECT_EQ(care->touchClearCount, 0);
}

TEST_F(ToiletTest, BelowTwentyThePetWillNotSitAndOverTheInterfaceNothingCounts) {
    SetCare(CareType::Clearness, 19);
    // The view is put at the toilet directly, so this checks the limit for sitting down and not
    // the one for walking there from the bathroom.
    view->MoveToWaypoint(IngameWaypoint::Toilets);
    TapToilet();
    EXPECT_FALSE(Care().GetIsClear());
    SetCare(CareType::Clearness, 50);
    ui.pointerOverUi = true;
    TapToilet();
    EXPECT_FALSE(Care().GetIsClear());
    ui.pointerOverUi = false;
    TapToilet();
    ASSERT_TRUE(Care().GetIsClear());
    // The pet is seated now, so the same flag is checked on the counting route. Before, it kept
    // the pet from being seated.
    ui.pointerOverUi = true;
    TapFloor();
    EXPECT_EQ(care->touchClearCount, 0);
}

TEST_F(ToiletTest, LeavingTheToiletViewUnseatsThePetAndTheCountStartsAgain) {
    SetCare(CareType::Clearness, 60);
    view->MoveToWaypoint(IngameWaypoint::Toilets);
    TapToilet();
    for (int i = 0; i < 5; ++i) TapFloor();
    ASSERT_EQ(care->touchClearCount, 5);
    view->MoveToWaypoint(IngameWaypoint::Bathroom);
    EXPECT_FALSE(Care().GetIsClear());
    EXPECT_EQ(care->touchClearCount, 0);
    view->MoveToWaypoint(IngameWaypoint::Toilets);
    TapToilet();
    // The tap before only seats the pet, so these nine are presses 1 to 9. Had the five from
    // before been kept, the fifth of these would already have flushed.
    for (int i = 0; i < 9; ++i) TapFloor();
    EXPECT_EQ(Care().GetCareValue(CareType::Clearness), 60);
    TapFloor();
    EXPECT_EQ(Care().GetCareValue(CareType::Clearness), 100);
}

// The toilet touch goes through the gates of every world touch: the touch switch (the tutorial turns
// it off), the sleeping pet and the in-game scene. The press route counts in the in-game scene only.
TEST_F(ToiletTest, TheToiletTouchPassesTheTouchGatesAndCountsOnlyInTheGame) {
    struct Case {
        const char* name;
        std::function<void()> gate;
    };
    const std::vector<Case> gates{
        {"touches switched off", [&] { care->touchEnabled = false; }},
        {"the pet asleep", [&] { Care().SetIsSleep(true); }},
        {"another scene",
         [&] { SceneController::Instance()->SetCurrentSceneName(SceneName::CollectiblesLand); }},
    };
    SetCare(CareType::Clearness, 60);
    view->MoveToWaypoint(IngameWaypoint::Toilets);
    for (const Case& c : gates) {
        SCOPED_TRACE(c.name);
        c.gate();
        TapToilet();
        EXPECT_FALSE(Care().GetIsClear());
        // All the gates are opened again whichever one was closed, and the seat is cleared even if
        // the check above failed, so the next case starts with a single gate shut.
        Care().SetIsClear(false);
        care->touchEnabled = true;
        Care().SetIsSleep(false);
        SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
    }
    // The same tap now seats the pet, which shows that the refusals above came from the gates and
    // not from a tap that missed.
    TapToilet();
    ASSERT_TRUE(Care().GetIsClear());
    SceneController::Instance()->SetCurrentSceneName(SceneName::CollectiblesLand);
    // The floor has no world object, so this press tests the press route alone, with the pet still
    // seated.
    TapFloor();
    EXPECT_EQ(care->touchClearCount, 0) << "a press outside the in-game scene cleans nothing";
    SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
    TapFloor();
    EXPECT_EQ(care->touchClearCount, 1);
}

// Seated, the pet stands up when the in-game scene ends; coming back it starts unseated.
TEST_F(ToiletTest, TheSeatEndsWithTheInGameScene) {
    // Entering the in-game scene ends the seat just as leaving it does, so both directions are
    // run.
    for (SceneName next : {SceneName::CollectiblesLand, SceneName::Ingame}) {
        SCOPED_TRACE(static_cast<int>(next));
        SetCare(CareType::Clearness, 60);
        view->MoveToWaypoint(IngameWaypoint::Toilets);
        TapToilet();
        TapFloor();
        ASSERT_TRUE(Care().GetIsClear());
        ASSERT_EQ(care->touchClearCount, 1);
        SceneController::Instance()->SetCurrentSceneName(next);
        // The event is what unseats the pet. Changing only the scene name leaves it seated, as the
        // previous test shows when its count goes on after the name is set back.
        SceneController::onSceneChanged.Invoke(next);
        EXPECT_FALSE(Care().GetIsClear());
        EXPECT_EQ(care->touchClearCount, 0);
        SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
        view->MoveToWaypoint(IngameWaypoint::Bathroom);
    }
}

// The soap at the bathtub with its bubble pool, the care service and a probe for the main UI.
class BathTest : public PetFixture {
protected:
    void SetUp() override {
        PetFixture::SetUp();
        core::Services::Register<pet::ICareActionUi>(&ui);
        care = DidovazoduController::Instance();
        care->Init();
        // Indexing is done for its side effect: it creates the daily mission entry when there is
        // none, so the bath has a mission to count.
        Data::StaticData::MissionData().DailyMissionData["DailyCareClearness"];
        CreateSoap();
        view->MoveToWaypoint(IngameWaypoint::Bathtub);
        engine->RunFrames(1);
    }
    // The soap with its bubble template; it starts on the next frame.
    void CreateSoap() {
        GameObject* bubble = GameObject::Create("Bubble");
        bubble->AddComponent<Bubble>();
        // The template stays inactive so that it is not seen as a bubble itself.
        bubble->SetActive(false);
        GameObject* soapGo = GameObject::Create("Soap");
        soapGo->GetTransform()->SetPosition({40.f, 1.f, 0.f});
        soap = soapGo->AddComponent<DraggableObject>();
        soap->bubbleTemplate.Reset(bubble->GetComponent<Bubble>());
    }
    void TearDown() override {
        core::Services::Unregister<pet::ICareActionUi>(&ui);
        PetFixture::TearDown();
    }
    // Calls PlaceBubble directly, so the tests need no dragging of the soap over the pet.
    void Soap(int bubbles) {
        for (int i = 0; i < bubbles; ++i) soap->PlaceBubble();
    }
    int ActiveBubbles() const {
        int n = 0;
        // A pool slot may be empty, so it is checked before use. The pool holds the bubble
        // objects, while BubbleQueue holds those still waiting to be popped, so the two can differ
        // in number.
        for (const auto& b : soap->BubblePool()) n += b && b->GetGameObject()->ActiveSelf();
        return n;
    }
    int MissionCount() {
        return Data::StaticData::MissionData().DailyMissionData["DailyCareClearness"].Count.Value();
    }

    CareActionUiProbe ui;
    DidovazoduController* care = nullptr;
    DraggableObject* soap = nullptr;
};

TEST_F(BathTest, AFullBathRaisesClearnessToThirtyAndKeepsAHigherValue) {
    // The bath sets a floor and never lowers the value: 10 rises to 30, 45 stays 45.
    for (auto [before, after] : {std::pair{10, 30}, std::pair{45, 45}}) {
        SCOPED_TRACE(before);
        SetCare(CareType::Clearness, before);
        // Read anew in each round, because the count keeps growing over both baths.
        const int missions = MissionCount();
        Soap(30);
        EXPECT_EQ(ActiveBubbles(), 30);
        EXPECT_EQ(ui.Count("shower head"), 0);
        // One more pass over the pet shows the shower head instead of a 31st bubble.
        soap->PlaceBubble();
        EXPECT_EQ(soap->TotalBubblesCreated(), 30);
        EXPECT_EQ(ui.Count("shower head"), 1);
        Care().SetIsShower(true);
        // 0.5 s, then one bubble each 0.08 s, then the completion's 0.4 s.
        engine->RunFor(0.5 + 30 * 0.08 + 0.6);
        EXPECT_EQ(Care().GetCareValue(CareType::Clearness), after);
        EXPECT_EQ(MissionCount(), missions + 1);
        EXPECT_TRUE(ui.blocked);
        engine->RunFor(1.6);
        EXPECT_FALSE(ui.blocked);
        EXPECT_EQ(view->waypoint.Value(), IngameWaypoint::Bathroom);
        EXPECT_EQ(ActiveBubbles(), 0);
        EXPECT_FALSE(soap->HasPoppingRoutine());
        // The completion has moved the view away, so it goes back for the second round. The
        // recorded calls are cleared because that round again expects no shower head at first.
        view->MoveToWaypoint(IngameWaypoint::Bathtub);
        ui.calls.clear();
    }
}

TEST_F(BathTest, AShowerWithoutSoapIsNoBath) {
    SetCare(CareType::Clearness, 10);
    // The queue is empty and no bubble was ever made, so no routine starts. An empty queue alone
    // does not mean this: after thirty bubbles have popped it is empty too, and then the bath must
    // still complete.
    Care().SetIsShower(true);
    engine->RunFor(3.0);
    EXPECT_EQ(Care().GetCareValue(CareType::Clearness), 10);
    EXPECT_EQ(MissionCount(), 0);
    EXPECT_FALSE(soap->HasPoppingRoutine());
}

TEST_F(BathTest, StoppingHalfWayKeepsTheRestAndLeavingResetsEverything) {
    SetCare(CareType::Clearness, 10);
    Soap(30);
    Care().SetIsShower(true);
    // 1.3 s lets about ten of the thirty bubbles pop. The exact number depends on how the waits
    // fall on frames, so only a range is checked below.
    engine->RunFor(0.5 + 10 * 0.08);
    Care().SetIsShower(false);
    // A whole second without the shower: were the routine still running, it would pop another
    // dozen or so.
    engine->RunFor(1.0);
    const int left = static_cast<int>(soap->BubbleQueue().size());
    EXPECT_GT(left, 0);
    EXPECT_LT(left, 30);
    EXPECT_EQ(Care().GetCareValue(CareType::Clearness), 10);
    view->MoveToWaypoint(IngameWaypoint::Bathroom);
    engine->RunFrames(1);
    EXPECT_EQ(ActiveBubbles(), 0);
    EXPECT_TRUE(soap->BubbleQueue().empty());
    // Both counters must go back with the queue. If the total stayed at 30, the next bath would
    // count as full before its first bubble.
    EXPECT_EQ(soap->TotalBubblesCreated(), 0);
    EXPECT_EQ(soap->CurrentBubbleIndex(), 0);
    EXPECT_FALSE(soap->HasPoppingRoutine());
    // Back at the bathtub a new bath starts from the first bubble.
    view->MoveToWaypoint(IngameWaypoint::Bathtub);
    Soap(12);
    EXPECT_EQ(soap->TotalBubblesCreated(), 12);
    EXPECT_EQ(soap->CurrentBubbleIndex(), 12);
}

// The shower head let go while the last bubble pops: the popping routine is stopped in its wait with
// the queue already empty. The next shower finishes the bath instead of leaving it stuck.
TEST_F(BathTest, AShowerLetGoAsTheLastBubblePopsCompletesOnTheNextShower) {
    SetCare(CareType::Clearness, 10);
    Soap(30);
    Care().SetIsShower(true);
    // Stops on the frame that empties the queue, which lies before the completion. The 600 frames
    // are only a limit, so that a stuck routine fails the test instead of hanging it.
    ASSERT_TRUE(engine->RunUntil([&] { return soap->BubbleQueue().empty(); }, 600));
    Care().SetIsShower(false);
    engine->RunFor(1.0);
    // The soap still holds its routine although it is stopped: a second has passed and Clearness
    // has not moved. The next shower must replace it with a new one.
    ASSERT_TRUE(soap->HasPoppingRoutine());
    EXPECT_EQ(Care().GetCareValue(CareType::Clearness), 10);

    Care().SetIsShower(true);
    engine->RunFor(0.4);
    EXPECT_EQ(Care().GetCareValue(CareType::Clearness), 10) << "the routine starts again with its 0.5 s wait";
    // Now 1.0 s since the shower came back, past the 0.5 s wait and the completion's 0.4 s, with
    // no bubble left to pop.
    engine->RunFor(0.6);
    EXPECT_EQ(Care().GetCareValue(CareType::Clearness), 30);
    EXPECT_EQ(MissionCount(), 1);
    engine->RunFor(1.6);
    EXPECT_FALSE(ui.blocked);
    EXPECT_EQ(view->waypoint.Value(), IngameWaypoint::Bathroom);
    EXPECT_FALSE(soap->HasPoppingRoutine());
}

// The completion blocks the screen; the block goes however the completion ends.
TEST_F(BathTest, TheCompletionsBlockIsLiftedAlsoWhenTheSoapGoesMidway) {
    // An empty scene is enough: loading it takes the old scene's objects away, the soap among
    // them.
    engine::SceneManager::RegisterScene("Elsewhere", [](engine::Scene&) {});
    struct Case {
        const char* name;
        // The cut gets the soap as an argument, and soapStays says whether the object should still
        // exist afterwards.
        std::function<void(DraggableObject*)> cut;
        bool soapStays;
    };
    const std::vector<Case> cases{
        {"the soap's object deactivated", [](DraggableObject* s) { s->GetGameObject()->SetActive(false); },
         true},
        {"the soap destroyed", [](DraggableObject* s) { engine::DestroyImmediate(s->GetGameObject()); },
         false},
        {"another scene loaded", [](DraggableObject*) { engine::SceneManager::LoadScene("Elsewhere"); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Null after a case that destroyed the soap. The new one needs a frame to start before
        // bubbles are placed.
        if (!soap) {
            CreateSoap();
            engine->RunFrames(1);
        }
        // The raw pointer cannot tell that its object is gone, but the Ref can; it is read after
        // the cut.
        engine::Ref<DraggableObject> alive(soap);
        Soap(30);
        Care().SetIsShower(true);
        ASSERT_TRUE(engine->RunUntil([&] { return ui.blocked; }, 600));
        // Half a second into the block, so the cut falls in the middle of the completion and not
        // before it.
        engine->RunFor(0.5);
        c.cut(soap);
        engine->RunFrames(2);
        EXPECT_FALSE(ui.blocked);
        // Runs past the time the completion would have taken, to show that nothing left over puts
        // the block back.
        engine->RunFor(2.0);
        EXPECT_FALSE(ui.blocked);
        EXPECT_EQ(static_cast<bool>(alive), c.soapStays);
        if (c.soapStays) {
            // The same soap is used again, so it must not hold on to the routine that was cut off
            // when it was deactivated.
            soap->GetGameObject()->SetActive(true);
            EXPECT_FALSE(soap->HasPoppingRoutine()) << "nothing keeps the soap from being picked up";
        } else {
            soap = nullptr;
        }
        // Leaves the bathtub and enters it again, so the next case starts from a fresh visit.
        view->MoveToWaypoint(IngameWaypoint::Mainroom);
        view->MoveToWaypoint(IngameWaypoint::Bathtub);
    }
}

TEST_F(BathTest, TheWaterSoundPausesResumesAndStopsButIsNeverLeftPaused) {
    testing_support::UISoundLog sounds;
    Soap(30);
    Care().SetIsShower(true);
    // Kept for later, because the soap's own id goes back to -1, meaning no sound, once the water
    // stops.
    const int id = soap->WaterAudioId();
    ASSERT_NE(id, -1);
    ASSERT_NE(engine::SoundManager::Find(id), nullptr);
    Care().SetIsShower(false);
    Care().SetIsShower(true);
    // Resumed, not a second loop on top.
    EXPECT_EQ(soap->WaterAudioId(), id);
    int loops = 0;
    // Each matching log line adds one. A second start of the loop would give 2 even if the id
    // looked the same.
    for (const auto& s : sounds.Sounds()) loops += s == "sound WaterBoiling looped";
    EXPECT_EQ(loops, 1);
    // Leaving the bathtub mid-shower stops it for good.
    view->MoveToWaypoint(IngameWaypoint::Bathroom);
    engine->RunFrames(1);
    EXPECT_EQ(soap->WaterAudioId(), -1);
    // The sound manager no longer knows the old id, so the loop was stopped and not just paused
    // and forgotten.
    EXPECT_EQ(engine::SoundManager::Find(id), nullptr);
}

}  // namespace
