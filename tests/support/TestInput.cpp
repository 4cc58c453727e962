/*
 * Turns a test's touches into queued input events and finds the objects to aim them at. The touch
 * helpers build on one another: a tap is a press and a release, and a drag puts moves between the
 * two. Each queued event is followed by one engine frame, so the events of a gesture reach the
 * game in separate frames. Tapping by name looks up the object first, then aims at the centre of
 * its rect.
 */
#include "support/TestInput.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace testing_support {

using engine::Input;
using engine::TouchPhase;

glm::vec2 TestInput::CenterOf(engine::GameObject* g) {
    engine::RectTransform* rt = engine::RectTransform::Of(g);
    // An object without a RectTransform gives (0, 0), the bottom-left corner of the screen, not an
    // error.
    return rt ? rt->ScreenRect().Center() : glm::vec2(0.f);
}

namespace {
// A view hidden by its canvas group is active but takes no touch: a player could not tap in it.
bool HiddenByCanvasGroup(engine::GameObject* g) {
    for (; g; g = g->Parent()) {
        // Walks from the object up to the root. A group's own alpha and raycast flag are tested
        // before its ignore-parents flag, so a faded group hides its content even when it ignores
        // the groups above it.
        if (auto* group = g->GetComponent<engine::CanvasGroup>()) {
            if (group->Alpha() <= 0.f || !group->BlocksRaycasts()) return true;
            if (group->IgnoreParentGroups()) return false;
        }
    }
    return false;
}
}  // namespace

engine::GameObject* TestInput::FindByName(const std::string& name) {
    engine::GameObject* found = nullptr;
    engine::GameObject* hidden = nullptr;
    engine::SceneManager::ForEachLoadedObject([&](engine::GameObject* g) {
        // The walk cannot be stopped early, so once a tappable match is found the remaining
        // objects are skipped here.
        if (found || !g->ActiveInHierarchy() || g->Name() != name) return;
        if (!HiddenByCanvasGroup(g))
            found = g;
        else if (!hidden)
            hidden = g;
    });
    // Tests that tap a button in a view faded out on purpose still reach it.
    return found ? found : hidden;
}

void TestInput::Press(glm::vec2 p, int64_t finger) {
    Input::QueueTouch(finger, TouchPhase::Began, p);
    engine_.RunFrames(1);
}
void TestInput::MoveTo(glm::vec2 p, int64_t finger) {
    Input::QueueTouch(finger, TouchPhase::Moved, p);
    engine_.RunFrames(1);
}
void TestInput::Release(glm::vec2 p, int64_t finger) {
    Input::QueueTouch(finger, TouchPhase::Ended, p);
    engine_.RunFrames(1);
}
void TestInput::Cancel(glm::vec2 p, int64_t finger) {
    Input::QueueTouch(finger, TouchPhase::Canceled, p);
    engine_.RunFrames(1);
}
void TestInput::Tap(glm::vec2 p, int64_t finger) {
    Press(p, finger);
    Release(p, finger);
}
bool TestInput::TapObject(const std::string& name, int64_t finger) {
    engine::GameObject* g = FindByName(name);
    if (!g) return false;
    Tap(CenterOf(g), finger);
    return true;
}
void TestInput::Drag(glm::vec2 from, glm::vec2 to, int frames, int64_t finger) {
    Press(from, finger);
    // Zero or a negative count becomes one step, which keeps the division below valid and
    // guarantees a move between press and release.
    frames = std::max(frames, 1);
    // Each point is computed from the start, not from the previous point, so rounding does not add
    // up. From x 0 to 100 in 4 frames gives 25, 50, 75 and 100; with the press and the release the
    // gesture takes 6 frames.
    for (int i = 1; i <= frames; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / frames), finger);
    Release(to, finger);
}

}  // namespace testing_support
