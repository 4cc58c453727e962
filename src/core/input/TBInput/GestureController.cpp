/*
 * Keeps one ActiveGesture per held pointer id and judges it against the tap and swipe limits. The
 * pointer manager's events drive it: a press creates the entry, drags feed it and may report a
 * potential swipe, and the release removes it and reports the final swipe or tap. Drags and
 * releases of a pointer without an entry are dropped. Subscribe and Unsubscribe keep _subscribed
 * in step with the manager currently referenced.
 */
#include "core/input/TBInput/GestureController.h"

#include <iomanip>
#include <sstream>

#include "core/Logger.h"
#include "core/input/TBInput/PointerInputManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

namespace TBInput {

namespace {
std::string Vec(glm::vec2 v) {
    std::ostringstream os;
    os << std::fixed << std::setprecision(2) << '(' << v.x << ", " << v.y << ')';
    return os.str();
}
}  // namespace

GestureController::GestureController(PointerInputManager* manager) : inputManager(manager) {}

void GestureController::Awake() {
    Singleton::Awake();
    // If the base Awake left this component destroyed, it must not start listening.
    if (IsDestroyed()) return;
    Subscribe();
}

void GestureController::Start() {
    if (!inputManager)
        CustomLogger::Logger::LogError(
            "GestureController has no PointerInputManager: taps and swipes are not recognised", this);
}

void GestureController::OnDestroy() {
    Unsubscribe();
}

void GestureController::SetInputManager(PointerInputManager* manager) {
    // Must come before the reset, because Unsubscribe removes the handlers from whichever manager
    // inputManager refers to.
    Unsubscribe();
    inputManager.Reset(manager);
    // The releases of these gestures would come from the old manager, which is no longer heard, so
    // the entries would stay behind.
    _activeGestures.clear();
    // Without a game object the subscription is left to Awake.
    if (GetGameObject() && !IsDestroyed()) Subscribe();
}

void GestureController::Subscribe() {
    PointerInputManager* m = inputManager.Get();
    if (!m || _subscribed) return;
    m->Pressed.AddUnique({this, &GestureController::OnPressed});
    m->Dragged.AddUnique({this, &GestureController::OnDragged});
    m->Released.AddUnique({this, &GestureController::OnReleased});
    _subscribed = true;
}

void GestureController::Unsubscribe() {
    if (!_subscribed) return;
    // Cleared even when the manager is already gone, so that Subscribe can attach to a new one.
    _subscribed = false;
    if (PointerInputManager* m = inputManager.Get()) {
        m->Pressed.Remove({this, &GestureController::OnPressed});
        m->Dragged.Remove({this, &GestureController::OnDragged});
        m->Released.Remove({this, &GestureController::OnReleased});
    }
}

const ActiveGesture* GestureController::FindGesture(int32_t inputId) const {
    auto it = _activeGestures.find(inputId);
    return it == _activeGestures.end() ? nullptr : &it->second;
}

void GestureController::OnPressed(const PointerInput& input, double time) {
    // The shared drag flag of the pointer manager can report a press for a pointer that is still held;
    // it is the same stroke going on, so it counts as a drag rather than starting a second gesture.
    if (_activeGestures.count(input.InputId)) {
        OnDragged(input, time);
        return;
    }
    auto it =
        _activeGestures.emplace(input.InputId, ActiveGesture(input.InputId, input.Position, time)).first;
    ShowDebugText(it->second);
    Pressed.Invoke(it->second.ToSwipeInput());
}

void GestureController::OnDragged(const PointerInput& input, double time) {
    auto it = _activeGestures.find(input.InputId);
    // A second finger that came down during another's stroke arrives here as a drag with no entry;
    // it gets one only when the manager reports a press for it.
    if (it == _activeGestures.end()) return;
    ActiveGesture& gesture = it->second;
    gesture.SubmitPoint(input.Position, time);
    if (IsValidSwipe(gesture)) PotentiallySwiped.Invoke(gesture.ToSwipeInput());
    ShowDebugText(gesture);
}

void GestureController::OnReleased(const PointerInput& input, double time) {
    auto it = _activeGestures.find(input.InputId);
    if (it == _activeGestures.end()) return;
    // Copied and erased before any event goes out, so handlers that call FindGesture no longer see
    // this pointer as held.
    ActiveGesture gesture = it->second;
    _activeGestures.erase(it);
    gesture.SubmitPoint(input.Position, time);
    if (IsValidSwipe(gesture)) Swiped.Invoke(gesture.ToSwipeInput());
    if (IsValidTap(gesture)) Tapped.Invoke(gesture.ToTapInput());
    ShowDebugText(gesture);
}

bool GestureController::IsValidTap(const ActiveGesture& g) const {
    // With the default limits a path of 7 pixels is neither gesture: too long for a tap (5) and
    // too short for a swipe (10).
    return g.TravelDistance <= maxTapDrift && g.Duration() <= maxTapDuration;
}

bool GestureController::IsValidSwipe(const ActiveGesture& g) const {
    return g.TravelDistance >= minSwipeDistance && g.Duration() <= maxSwipeDuration &&
           g.SwipeDirectionSameness >= swipeDirectionSamenessThreshold;
}

void GestureController::ShowDebugText(const ActiveGesture& g) const {
    engine::Text* text = label.Get();
    if (!text) return;
    std::ostringstream os;
    os << "ID: " << g.InputId << '\n'
       << "Start Position: " << Vec(g.StartPosition) << '\n'
       << "Position: " << Vec(g.EndPosition) << '\n'
       << "Duration: " << g.Duration() << '\n'
       << "Sameness: " << g.SwipeDirectionSameness << '\n'
       << "Travel distance: " << g.TravelDistance << '\n'
       << "Samples: " << g.Samples << '\n'
       << "Realtime since startup: " << engine::Time::realtimeSinceStartup() << '\n'
       << "Starting Timestamp: " << g.StartTime << '\n'
       << "Ending Timestamp: " << g.EndTime;
    text->SetText(os.str());
}

}  // namespace TBInput
