/*
 * Checks how touches, mouse and wheel become events on UI objects: which object is hit, which
 * handler up the hierarchy gets the event, and when a press turns into a drag instead of a click.
 * Small handler components append "name:event" strings to the fixture's log, and the tests compare
 * that log with the expected sequence, so both the receiver and the order are checked. Input goes
 * in through the fixture's helper or, where several fingers or the mouse are needed, is queued by
 * hand and delivered by running a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Mask.h"

using namespace engine;

namespace {

// Writes every event it gets into a shared log as "name:event".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
public:
    TIBBELOT_CLONEABLE(Recorder)
    explicit Recorder(std::vector<std::string>* log = nullptr) : log_(log) {}
    // Copies the log pointer along with the rest, so a copied Recorder writes into the same log.
    Recorder(const Recorder&) = default;
    void OnPointerDown(PointerEventData&) override { Log("down"); }
    void OnPointerUp(PointerEventData&) override { Log("up"); }
    void OnPointerClick(PointerEventData&) override { Log("click"); }
    void OnBeginDrag(PointerEventData& e) override {
        Log("begin");
        // Kept so that a test can tell whether a drag reports the press point or the point where
        // the threshold was crossed.
        beginAt = e.position;
    }
    void OnDrag(PointerEventData& e) override {
        Log("drag");
        // Adds up the deltas, so the total shows whether a movement was lost or counted twice,
        // however many drag events it came in.
        dragged += e.delta;
    }
    void OnEndDrag(PointerEventData&) override { Log("end"); }
    void OnScroll(PointerEventData& e) override {
        Log("scroll");
        scrolled += e.scrollDelta;
    }
    glm::vec2 beginAt{0.f}, dragged{0.f}, scrolled{0.f};

private:
    void Log(const char* what) { log_->push_back(GetGameObject()->Name() + ":" + what); }
    // Not owned. It has to be set before the first event arrives, since Log writes through it
    // unchecked.
    std::vector<std::string>* log_;
};

// Only clicks: drags from below go to whatever handles them further up.
class ClickOnly : public Component, public IPointerClickHandler {
public:
    TIBBELOT_CLONEABLE(ClickOnly)
    explicit ClickOnly(std::vector<std::string>* log = nullptr) : log_(log) {}
    ClickOnly(const ClickOnly&) = default;
    void OnPointerClick(PointerEventData&) override { log_->push_back(GetGameObject()->Name() + ":click"); }

private:
    std::vector<std::string>* log_;
};

// Only drags, like a scroll view around buttons.
class DragOnly : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    TIBBELOT_CLONEABLE(DragOnly)
    explicit DragOnly(std::vector<std::string>* log = nullptr) : log_(log) {}
    DragOnly(const DragOnly&) = default;
    void OnBeginDrag(PointerEventData&) override { log_->push_back(GetGameObject()->Name() + ":begin"); }
    void OnDrag(PointerEventData&) override { log_->push_back(GetGameObject()->Name() + ":drag"); }
    void OnEndDrag(PointerEventData&) override { log_->push_back(GetGameObject()->Name() + ":end"); }

private:
    std::vector<std::string>* log_;
};

using Log = std::vector<std::string>;

class EventSystemTest : public UiTest {
protected:
    // Handlers hold its address, so tests clear it in place between steps.
    Log log;
};

TEST_F(EventSystemTest, TapSendsDownUpClickToTheNearestHandlerUpTheHierarchy) {
    auto* button = Panel(canvas, "Button", {100, 100, 200, 100})->GetGameObject();
    button->AddComponent<Recorder>(&log);
    // The label has no handler of its own, so its hits go to the button.
    Panel(button, "Label", {10, 10, 50, 50});
    // The label covers 110 to 160 on both axes of the canvas, so this tap lands on it and not on
    // the bare button.
    input.Tap({120, 120});
    EXPECT_EQ(log, (Log{"Button:down", "Button:up", "Button:click"}));
}

TEST_F(EventSystemTest, DragPastTheThresholdCancelsTheClick) {
    struct Case {
        float distance;
        Log expected;
    } cases[] = {
        {9.f, {"Item:click"}},                                         // under the 10 px threshold
        {30.f, {"List:begin", "List:drag", "List:drag", "List:end"}},  // a drag of the list, no click
    };
    for (const auto& c : cases) {
        log.clear();
        auto* list = Panel(canvas, "List", {0, 0, 540, 960})->GetGameObject();
        list->AddComponent<DragOnly>(&log);
        auto* item = Panel(list, "Item", {100, 100, 200, 100})->GetGameObject();
        item->AddComponent<ClickOnly>(&log);
        // The press lands on Item, which handles no drags, so the search goes on up to List. At
        // distance 30 the drag goes to List and takes the click away from Item; at 9 the press is
        // still a click.
        input.Drag({150, 150}, {150, 150 + c.distance}, 2);
        EXPECT_EQ(log, c.expected) << "distance " << c.distance;
        // Removed at once, so the next case does not build its list on top of this one.
        DestroyImmediate(list);
    }
}

TEST_F(EventSystemTest, DragStartsAtThePressAndCarriesEveryMovement) {
    auto* target = Panel(canvas, "Target", {0, 0, 540, 960})->GetGameObject();
    auto* rec = target->AddComponent<Recorder>(&log);
    events->SetPixelDragThreshold(20);
    input.Press({100, 100});
    input.MoveTo({110, 100});  // inside the threshold: no drag yet
    EXPECT_EQ(std::count(log.begin(), log.end(), "Target:begin"), 0);
    // Now 30 pixels from the press, past the threshold of 20, so the drag begins with this move.
    input.MoveTo({130, 100});
    input.MoveTo({130, 140});
    input.Release({130, 140});
    EXPECT_EQ(rec->beginAt, glm::vec2(100, 100));
    // The sum is (20, 0) from the move that began the drag plus (0, 40) from the next. The first
    // 10 pixels, made inside the threshold, are not part of any delta, although the begin event
    // reports the press point.
    EXPECT_EQ(rec->dragged, glm::vec2(20, 40)) << "the moves after the drag began";
    EXPECT_EQ(log.back(), "Target:end");
    EXPECT_EQ(std::count(log.begin(), log.end(), "Target:click"), 0);
}

TEST_F(EventSystemTest, ReleaseOverAnotherObjectDoesNotClick) {
    Panel(canvas, "A", {0, 0, 100, 100})->GetGameObject()->AddComponent<ClickOnly>(&log);
    Panel(canvas, "B", {200, 0, 100, 100})->GetGameObject()->AddComponent<ClickOnly>(&log);
    // Far above the 200 pixels moved, so this never counts as a drag and the missing click can
    // only come from releasing over another object.
    events->SetPixelDragThreshold(1000);
    input.Drag({50, 50}, {250, 50}, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, HitsIgnoreAlphaAndFollowCanvasGroupsAndRaycastTargets) {
    auto* back = Panel(canvas, "Back", {0, 0, 540, 960})->GetGameObject();
    back->AddComponent<ClickOnly>(&log);
    // Lies over the left half of Back and is drawn after it, so the taps at (100, 100) are inside
    // both and the log tells which one was hit.
    Image* cover = Panel(canvas, "Cover", {0, 0, 270, 960}, Color::Clear());
    cover->GetGameObject()->AddComponent<ClickOnly>(&log);
    auto* group = cover->GetGameObject()->AddComponent<CanvasGroup>();

    input.Tap({100, 100});
    EXPECT_EQ(log, (Log{"Cover:click"})) << "a fully transparent image still blocks";

    log.clear();
    group->SetBlocksRaycasts(false);
    input.Tap({100, 100});
    EXPECT_EQ(log, (Log{"Back:click"})) << "a group that does not block lets the touch through";

    log.clear();
    // Each step first undoes the previous switch, so only one reason for missing Cover is in force
    // at a time.
    group->SetBlocksRaycasts(true);
    cover->SetRaycastTarget(false);
    input.Tap({100, 100});
    EXPECT_EQ(log, (Log{"Back:click"})) << "not a raycast target";

    log.clear();
    cover->SetRaycastTarget(true);
    cover->SetEnabled(false);
    input.Tap({100, 100});
    EXPECT_EQ(log, (Log{"Back:click"})) << "a disabled graphic";
}

// A piece's image is tapped only where its sprite is visible enough: four columns of alpha 0, 20,
// 26 and 255 (of 255) against a threshold of 0.1.
TEST_F(EventSystemTest, AnAlphaThresholdHitsOnlyTheVisiblePartOfASprite) {
    Panel(canvas, "Back", {0, 0, 540, 960})->GetGameObject()->AddComponent<ClickOnly>(&log);
    std::vector<uint32_t> pixels;
    // All four rows are alike, so only x matters. Alpha sits in the top byte and the other three
    // are full, which makes every pixel white.
    for (int y = 0; y < 4; ++y)
        for (uint32_t alpha : {0u, 20u, 26u, 255u}) pixels.push_back(alpha << 24 | 0xFFFFFFu);
    Image* piece = Panel(canvas, "Piece", {0, 0, 400, 400});
    piece->SetSprite(Sprite::Create("columns", 4, 4, pixels));
    piece->GetGameObject()->AddComponent<ClickOnly>(&log);

    struct Case {
        float threshold;
        float x;
        const char* hit;
    };
    // The sprite's 4 columns are stretched over 400 pixels, 100 each, so x = 150 falls in the
    // second and x = 250 in the third. Their alphas are 20 / 255, about 0.078, and 26 / 255, about
    // 0.102, just either side of 0.1. With a threshold of 0 even the column of alpha 0 is hit.
    for (const Case& c :
         {Case{0.1f, 50, "Back:click"}, Case{0.1f, 150, "Back:click"}, Case{0.1f, 250, "Piece:click"},
          Case{0.1f, 350, "Piece:click"}, Case{0.f, 50, "Piece:click"}}) {
        SCOPED_TRACE(std::to_string(c.threshold) + " at " + std::to_string(c.x));
        log.clear();
        piece->SetAlphaHitTestMinimumThreshold(c.threshold);
        input.Tap({c.x, 200});
        EXPECT_EQ(log, (Log{c.hit}));
    }
}

TEST_F(EventSystemTest, LaterSiblingsAndHigherCanvasesAreHitFirst) {
    Panel(canvas, "Under", {0, 0, 300, 300})->GetGameObject()->AddComponent<ClickOnly>(&log);
    Panel(canvas, "Over", {100, 0, 300, 300})->GetGameObject()->AddComponent<ClickOnly>(&log);
    auto* top = GameObject::Create("Top");
    top->AddComponent<Canvas>()->SetSortingOrder(5);
    // Moved to the front of the hierarchy, where it would be drawn first if only hierarchy
    // counted. Its sorting order must still put it on top.
    top->SetSiblingIndex(0);
    Panel(top, "Popup", {250, 0, 100, 100})->GetGameObject()->AddComponent<ClickOnly>(&log);

    input.Tap({50, 50});
    input.Tap({150, 50});
    input.Tap({280, 50});
    EXPECT_EQ(log, (Log{"Under:click", "Over:click", "Popup:click"}));
    // x = 280 lies inside all three rects: Under ends at 300, Over starts at 100 and Popup at 250.
    // The hits are listed from front to back.
    auto hits = EventSystem::RaycastAll({280, 50});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->Name(), "Popup");
    EXPECT_EQ(hits[2].gameObject->Name(), "Under");
}

TEST_F(EventSystemTest, MasksCutHitsToTheirRect) {
    auto* viewport = Panel(canvas, "Viewport", {0, 0, 200, 200})->GetGameObject();
    viewport->AddComponent<Mask>();
    Panel(viewport, "Wide", {0, 0, 500, 100})->GetGameObject()->AddComponent<ClickOnly>(&log);
    input.Tap({150, 50});
    // Still inside Wide, which reaches to 500, but outside the viewport, which ends at 200, so
    // nothing is logged.
    input.Tap({350, 50});
    EXPECT_EQ(log, (Log{"Wide:click"}));
}

TEST_F(EventSystemTest, IsPointerOverGameObjectPerFinger) {
    Panel(canvas, "Bar", {0, 0, 540, 100});
    // The ids given here are 1 and 2, while the queries below count fingers from 0.
    Input::QueueTouch(1, TouchPhase::Began, {50, 50});   // over the bar: finger 0
    Input::QueueTouch(2, TouchPhase::Began, {50, 500});  // over nothing: finger 1
    engine.RunFrames(1);
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    EXPECT_FALSE(events->IsPointerOverGameObject(1));
    EXPECT_TRUE(events->IsPointerOverGameObject(-1)) << "the primary pointer is the first touch";
    EXPECT_FALSE(events->IsPointerOverGameObject(5)) << "no such finger";

    // Still answered in the frame the finger lifts, where the touch is seen as Ended.
    Input::QueueTouch(1, TouchPhase::Ended, {50, 50});
    // The second finger moves from empty space up into the bar, so its answer changes to true in
    // the same frame in which the first one lifts.
    Input::QueueTouch(2, TouchPhase::Moved, {50, 60});
    engine.RunFrames(1);
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    EXPECT_TRUE(events->IsPointerOverGameObject(1));
    // One frame after Ended the first finger is gone and no longer counts as over anything.
    engine.RunFrames(1);
    EXPECT_FALSE(events->IsPointerOverGameObject(0));
}

TEST_F(EventSystemTest, TwoFingersDragTwoObjectsApart) {
    auto* left = Panel(canvas, "Left", {0, 0, 270, 960})->GetGameObject()->AddComponent<Recorder>(&log);
    auto* right = Panel(canvas, "Right", {270, 0, 270, 960})->GetGameObject()->AddComponent<Recorder>(&log);
    Input::QueueTouch(1, TouchPhase::Began, {100, 100});
    Input::QueueTouch(2, TouchPhase::Began, {400, 100});
    engine.RunFrames(1);
    // Both fingers move in the same frame and in opposite directions, so deltas mixed up between
    // pointers would show in the sums. Each jump of 50 passes the threshold at once, and all of it
    // is counted.
    Input::QueueTouch(1, TouchPhase::Moved, {100, 150});
    Input::QueueTouch(2, TouchPhase::Moved, {400, 50});
    engine.RunFrames(1);
    EXPECT_EQ(left->dragged, glm::vec2(0, 50));
    EXPECT_EQ(right->dragged, glm::vec2(0, -50));
}

TEST_F(EventSystemTest, WheelScrollsWhatIsUnderTheMouse) {
    auto* rec = Panel(canvas, "List", {0, 0, 540, 960})->GetGameObject()->AddComponent<Recorder>(&log);
    // The wheel event carries no position of its own here, so the mouse is placed over the list
    // first.
    Input::QueueMouseMove({100, 100});
    Input::QueueMouseWheel({0, -2});
    engine.RunFrames(1);
    EXPECT_EQ(rec->scrolled, glm::vec2(0, -2));
    // With no touch down, the query without an argument answers for the mouse, and no button has
    // to be held.
    EXPECT_TRUE(events->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, AHandlerThatThrowsIsLoggedAndOthersStillRun) {
    class Thrower : public Component, public IPointerClickHandler {
    public:
        Thrower() = default;
        void OnPointerClick(PointerEventData&) override { throw std::runtime_error("boom"); }
    };
    auto* g = Panel(canvas, "Both", {0, 0, 100, 100})->GetGameObject();
    // Added before ClickOnly on the same object, so an exception that got out of the dispatch
    // would keep the second handler from running.
    g->AddComponent<Thrower>();
    g->AddComponent<ClickOnly>(&log);
    input.Tap({50, 50});
    EXPECT_EQ(log, (Log{"Both:click"}));
}

TEST_F(EventSystemTest, AHandlerMayDestroyWhatWasPressed) {
    // A popup closing itself on pointer up, while a drag and a click would still follow.
    class Closer : public Component,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IDragHandler {
    public:
        Closer() = default;
        // Runs between the press and the click of one tap, so whatever the event system remembered
        // from the press is gone when it goes on to the click.
        void OnPointerUp(PointerEventData&) override { DestroyImmediate(GetGameObject()); }
        void OnPointerClick(PointerEventData&) override { ADD_FAILURE() << "clicked after it was destroyed"; }
        // Empty, but it makes the popup a drag target as well, so that role is also held by an
        // object that vanishes.
        void OnDrag(PointerEventData&) override {}
    };
    Panel(canvas, "Back", {0, 0, 540, 960})->GetGameObject()->AddComponent<ClickOnly>(&log);
    Panel(canvas, "Popup", {0, 0, 200, 200})->GetGameObject()->AddComponent<Closer>();
    input.Tap({50, 50});
    input.Tap({50, 50});
    // One entry for two taps: the first tap must not fall through to Back once the popup is gone,
    // and only the second, a new press, reaches it.
    EXPECT_EQ(log, (Log{"Back:click"})) << "the next tap reaches what was behind";
}

}  // namespace
