#include "core/input/ObjectTouchHandler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/Services.h"
#include "core/input/TouchObject.h"
#include "core/services/IMainUi.h"
#include "core/services/IRoomDecorator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/Camera.h"
#include "support/TestEngine.h"
#include "support/TestInput.h"

using namespace engine;
using testing_support::TestEngine;
using testing_support::TestInput;

namespace {

// A world object that writes what reaches it into a shared log.
class Tappable : public TouchObject {
public:
    TIBBELOT_CLONEABLE(Tappable)
    explicit Tappable(std::vector<std::string>* log) : log_(log) {}
    Tappable(const Tappable&) = default;

    bool throwOnClick = false;

protected:
    void OnClick() override {
        log_->push_back(GetGameObject()->Name() + " click");
        if (throwOnClick) throw std::runtime_error("broken tap handler");
    }
    void OnReleased() override { log_->push_back(GetGameObject()->Name() + " release"); }

private:
    std::vector<std::string>* log_;
};

// The main UI and the room decorator as far as world taps ask them.
struct FakeMainUi : core::NullMainUi {
    Camera* camera = nullptr;
    bool evolutionViewOpen = false;
    Camera* MainCamera() override { return camera; }
    bool IsEvolutionViewOpened() override { return evolutionViewOpen; }
};
struct FakeRoomDecorator : core::IRoomDecorator {
    bool decorateMode = false;
    bool IsDecorateMode() override { return decorateMode; }
};

// An orthographic camera looking down +Z at two unit boxes side by side ("Toilet" on the screen centre,
// "Bathtub" just right of it), an event system, and a screen-pixel canvas for UI covers.
class ObjectTouchHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag(Camera::kMainCameraTag);
        camera = cam->AddComponent<Camera>();
        camera->SetOrthographic(true);
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        toilet = WorldBox("Toilet", {0.f, 0.f, 10.f});
        bathtub = WorldBox("Bathtub", {1.1f, 0.f, 10.f});
        handler = ObjectTouchHandler::Instance();
        ObjectTouchHandler::OnObjectTouched.Add(touchedProbe);
        ObjectTouchHandler::OnObjectReleased.Add(releasedProbe);
    }
    void TearDown() override {
        ObjectTouchHandler::OnObjectTouched.Remove(touchedProbe);
        ObjectTouchHandler::OnObjectReleased.Remove(releasedProbe);
    }

    GameObject* WorldBox(const std::string& name, glm::vec3 at) {
        GameObject* g = GameObject::Create(name);
        g->GetTransform()->SetPosition(at);
        g->AddComponent<BoxCollider>();
        g->AddComponent<Tappable>(&log);
        return g;
    }
    // A UI cover over the screen rectangle from (x0, y0) to (x1, y1).
    GameObject* Cover(glm::vec2 min, glm::vec2 max) {
        GameObject* g = GameObject::Create("Cover", canvas);
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(max - min);
        rt->SetAnchoredPosition(min);
        g->AddComponent<Image>();
        return g;
    }
    glm::vec2 ScreenOf(GameObject* g) const {
        return glm::vec2(camera->WorldToScreenPoint(g->GetTransform()->Position()));
    }
    // The screen x of the boxes' facing edges: the toilet's right edge and the bathtub's left edge.
    float ToiletRightEdge() const { return camera->WorldToScreenPoint({0.5f, 0.f, 10.f}).x; }
    float BathtubLeftEdge() const { return camera->WorldToScreenPoint({0.6f, 0.f, 10.f}).x; }

    TestEngine engine;
    TestInput input{engine};
    FakeMainUi mainUi;
    FakeRoomDecorator decorator;
    Camera* camera = nullptr;
    GameObject* canvas = nullptr;
    GameObject* toilet = nullptr;
    GameObject* bathtub = nullptr;
    ObjectTouchHandler* handler = nullptr;
    std::vector<std::string> log;
    // What reaches a direct subscriber of the events (as the care service listens).
    std::vector<std::string> direct;
    ObjectTouchHandler::ObjectTouchedEvent::Handler touchedProbe{
        [this](GameObject* g) { direct.push_back(g->Name() + " touched"); }};
    ObjectTouchHandler::ObjectReleasedEvent::Handler releasedProbe{
        [this](GameObject* g) { direct.push_back(g->Name() + " released"); }};
};

using Log = std::vector<std::string>;

TEST_F(ObjectTouchHandlerTest, ReleaseNeedsTheFingerToHaveTravelledAtMostFifteenPixels) {
    struct Case {
        float step;  // out and back, so the path is twice this
        Log expected;
    };
    for (const Case& c : {Case{0.f, {"Toilet click", "Toilet release"}},
                          Case{7.5f, {"Toilet click", "Toilet release"}}, Case{7.75f, {"Toilet click"}}}) {
        SCOPED_TRACE(c.step);
        log.clear();
        const glm::vec2 at = ScreenOf(toilet);
        input.Press(at);
        input.MoveTo(at + glm::vec2(c.step, 0.f));
        input.MoveTo(at);
        input.Release(at);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(ObjectTouchHandlerTest, LiftingOverAnotherObjectGivesOnlyTheTouch) {
    const float y = ScreenOf(toilet).y;
    // The boxes are a few pixels apart, so the finger stays well under the travel limit.
    input.Press({ToiletRightEdge() - 2.f, y});
    input.MoveTo({BathtubLeftEdge() + 2.f, y});
    input.Release({BathtubLeftEdge() + 2.f, y});
    EXPECT_EQ(log, Log{"Toilet click"});
}

TEST_F(ObjectTouchHandlerTest, TheUIKeepsTouchesFromTheWorld) {
    const glm::vec2 at = ScreenOf(toilet);
    GameObject* cover = Cover(at - glm::vec2(3.f), at + glm::vec2(3.f));
    input.Tap(at);
    EXPECT_EQ(log, Log{}) << "a touch-down over the UI reaches nothing";

    // Down beside the cover on the toilet, lifted over the cover, still on the toilet.
    cover->GetComponent<RectTransform>()->SetAnchoredPosition(at + glm::vec2(4.f, -3.f));
    input.Press(at);
    input.MoveTo(at + glm::vec2(5.f, 0.f));
    input.Release(at + glm::vec2(5.f, 0.f));
    EXPECT_EQ(log, Log{"Toilet click"});

    // The record was dropped with the lift: the next tap is a fresh one.
    log.clear();
    input.Tap(at);
    EXPECT_EQ(log, (Log{"Toilet click", "Toilet release"}));
}

TEST_F(ObjectTouchHandlerTest, DecorationModeAndTheEvolutionViewHoldTouchObjectsBack) {
    struct Case {
        const char* name;
        bool decorate;
        bool evolution;
    };
    for (const Case& c : {Case{"decoration mode", true, false}, Case{"evolution view", false, true}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        direct.clear();
        decorator.decorateMode = c.decorate;
        mainUi.evolutionViewOpen = c.evolution;
        core::Services::Register<core::IMainUi>(&mainUi);
        core::Services::Register<core::IRoomDecorator>(&decorator);
        input.Tap(ScreenOf(toilet));
        EXPECT_EQ(log, Log{});
        // Direct subscribers still hear about it.
        EXPECT_EQ(direct, (Log{"Toilet touched", "Toilet released"}));
    }
    decorator.decorateMode = false;
    mainUi.evolutionViewOpen = false;
    input.Tap(ScreenOf(toilet));
    EXPECT_EQ(log, (Log{"Toilet click", "Toilet release"}));
}

TEST_F(ObjectTouchHandlerTest, EachFingerHasItsOwnTouchAndRelease) {
    input.Press(ScreenOf(toilet), 1);
    input.Press(ScreenOf(bathtub), 2);
    input.Release(ScreenOf(bathtub), 2);
    input.Release(ScreenOf(toilet), 1);
    EXPECT_EQ(log, (Log{"Toilet click", "Bathtub click", "Bathtub release", "Toilet release"}));
}

TEST_F(ObjectTouchHandlerTest, ACancelledTouchNeverReleasesLater) {
    const glm::vec2 at = ScreenOf(toilet);
    input.Press(at);
    input.Cancel(at);
    // The same finger comes down in the gap beside the toilet and slides a few pixels onto it.
    input.Press({ToiletRightEdge() + 3.f, at.y});
    input.MoveTo({ToiletRightEdge() - 3.f, at.y});
    input.Release({ToiletRightEdge() - 3.f, at.y});
    EXPECT_EQ(log, Log{"Toilet click"});
    EXPECT_EQ(direct, Log{"Toilet touched"});
}

TEST_F(ObjectTouchHandlerTest, ObjectsThatAreOffOrNotInteractableHearNothing) {
    toilet->GetComponent<Tappable>()->SetInteractable(false);
    bathtub->GetComponent<Tappable>()->SetEnabled(false);
    input.Tap(ScreenOf(toilet));
    input.Tap(ScreenOf(bathtub));
    EXPECT_EQ(log, Log{});

    toilet->GetComponent<Tappable>()->SetInteractable(true);
    bathtub->GetComponent<Tappable>()->SetEnabled(true);
    input.Tap(ScreenOf(toilet));
    input.Tap(ScreenOf(bathtub));
    EXPECT_EQ(log, (Log{"Toilet click", "Toilet release", "Bathtub click", "Bathtub release"}));
}

TEST_F(ObjectTouchHandlerTest, AFailingHandlerStopsListeningToThatEventUntilEnabledAgain) {
    auto* broken = toilet->GetComponent<Tappable>();
    broken->throwOnClick = true;
    {
        ScopedLogCapture capture;
        input.Tap(ScreenOf(toilet));
        EXPECT_TRUE(capture.Contains(LogType::Exception, "broken tap handler") ||
                    capture.Contains(LogType::Error, "broken tap handler"));
    }
    input.Tap(ScreenOf(toilet));
    input.Tap(ScreenOf(bathtub));
    // Its release handler and the other objects are unaffected.
    EXPECT_EQ(log,
              (Log{"Toilet click", "Toilet release", "Toilet release", "Bathtub click", "Bathtub release"}));

    log.clear();
    broken->throwOnClick = false;
    broken->SetEnabled(false);
    broken->SetEnabled(true);
    input.Tap(ScreenOf(toilet));
    EXPECT_EQ(log, (Log{"Toilet click", "Toilet release"}));
}

TEST_F(ObjectTouchHandlerTest, MultiModeCountsEveryObjectUnderTheFinger) {
    // A box behind the toilet on the same line of sight.
    GameObject* behind = WorldBox("Behind", {0.f, 0.f, 20.f});
    handler->ChangeMode(ObjectTouchHandler::Mode::Multi);
    input.Tap(ScreenOf(toilet));
    EXPECT_EQ(log, (Log{"Toilet click", "Behind click", "Toilet release", "Behind release"}));

    log.clear();
    handler->ChangeMode(ObjectTouchHandler::Mode::Single);
    input.Tap(ScreenOf(behind));
    EXPECT_EQ(log, (Log{"Toilet click", "Toilet release"}));
}

TEST_F(ObjectTouchHandlerTest, RaysFollowTheMainUICameraWhenItHasOne) {
    // A second camera shifted right so the bathtub sits where the toilet does for the main camera.
    GameObject* other = GameObject::Create("UI Camera");
    auto* uiCamera = other->AddComponent<Camera>();
    uiCamera->SetOrthographic(true);
    other->GetTransform()->SetPosition({1.1f, 0.f, 0.f});
    mainUi.camera = uiCamera;
    core::Services::Register<core::IMainUi>(&mainUi);
    input.Tap(ScreenOf(toilet));
    EXPECT_EQ(log, (Log{"Bathtub click", "Bathtub release"}));

    log.clear();
    mainUi.camera = nullptr;
    input.Tap(ScreenOf(toilet));
    EXPECT_EQ(log, (Log{"Toilet click", "Toilet release"}));
}

}  // namespace
