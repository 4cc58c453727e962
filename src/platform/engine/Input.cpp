/*
 * Turns queued key, pointer, wheel and text events into a per-frame snapshot that the getters
 * read. The Queue methods just append to g.queue; nothing shows until BeginFrame clears the last
 * frame's edges, applies the queue in order and rebuilds the touch list. An event that would make
 * one finger begin and end in the same frame is refused, and it waits with those behind it for the
 * next BeginFrame. The left mouse button runs through the same finger code as touches, under a
 * reserved device id.
 */
#include "platform/engine/Input.h"

#include <algorithm>
#include <array>
#include <optional>

namespace engine {

namespace {
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
constexpr int kMouseButtons = 3;
// Device id of the left mouse button acting as a finger; no touch device uses it.
constexpr int64_t kMouseDevice = INT64_MIN;

enum class Kind { Key, Touch, MouseMove, MouseButton, Wheel, Text, Composition };
struct Queued {
    explicit Queued(Kind k) : kind(k) {}
    Kind kind;
    KeyCode key = KeyCode::None;
    bool down = false;
    int64_t device = 0;
    TouchPhase phase = TouchPhase::Began;
    int button = 0;
    glm::vec2 position{0.f};
    std::string text;
    int cursor = 0;
};

// A followed pointer, kept from its down until the BeginFrame after its end. position minus
// frameStart is its movement in this frame.
struct Finger {
    int64_t device;
    int fingerId;
    glm::vec2 position;
    glm::vec2 frameStart;
    TouchPhase phase;
    bool beganThisFrame;
    bool finished;  // ended or cancelled this frame; dropped at the next frame
};

// held, mouseHeld, fingers and composition last across frames; the down and up arrays, scroll and
// inputString cover a single one.
struct State {
    std::array<bool, kKeys> held{};
    std::array<bool, kKeys> down{};
    std::array<bool, kKeys> up{};
    std::array<bool, kMouseButtons> mouseHeld{};
    std::array<bool, kMouseButtons> mouseDown{};
    std::array<bool, kMouseButtons> mouseUp{};
    glm::vec2 mousePosition{0.f};
    bool mousePresent = false;
    glm::vec2 scroll{0.f};
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    std::string inputString;
    std::string composition;
    int compositionCursor = 0;
    bool textInputActive = false;
    std::vector<Queued> queue;
};
State g;
// Outside State, so that Reset, which replaces g, leaves the installed backend in place.
std::function<void(bool)> g_textBackend;

// A key outside the enum maps to slot 0, as does a negative value, which becomes huge as size_t.
// Apply ignores slot 0, so reading such a key gives false instead of running past the arrays.
size_t Index(KeyCode k) {
    auto i = static_cast<size_t>(k);
    return i < kKeys ? i : 0;
}

Finger* FindFinger(int64_t device) {
    for (auto& f : g.fingers)
        if (f.device == device && !f.finished) return &f;
    return nullptr;
}
// Unlike FindFinger, this also counts a finger that has ended, which keeps a lift and a new down
// of one device out of the same frame.
bool FingerTouchedThisFrame(int64_t device) {
    for (auto& f : g.fingers)
        if (f.device == device && (f.beganThisFrame || f.finished)) return true;
    return false;
}

// The lowest id no finger holds, or nullopt when none is left. A finger that ended this frame
// still holds its id, so two entries of one touch list can't share it.
std::optional<int> FreeFingerId(bool forMouse) {
    auto used = [](int id) {
        return std::any_of(g.fingers.begin(), g.fingers.end(),
                           [id](const Finger& f) { return f.fingerId == id; });
    };
    // Finger 0 belongs to the mouse while it is held, so desktop code reading touch 0 sees the mouse.
    const bool mouseHeld = FindFinger(kMouseDevice) != nullptr;
    for (int id = 0; id < Input::kMaxTouches; ++id) {
        if (used(id)) continue;
        if (id == 0 && !forMouse && mouseHeld) continue;
        return id;
    }
    return std::nullopt;
}

// Applies one pointer transition; false when it must wait for the next frame (the finger already
// began or ended in this one).
bool ApplyPointer(int64_t device, TouchPhase phase, glm::vec2 pos) {
    switch (phase) {
        case TouchPhase::Began: {
            if (FingerTouchedThisFrame(device)) return false;
            if (FindFinger(device)) return true;  // a repeated down: nothing new
            auto id = FreeFingerId(device == kMouseDevice);
            if (!id) return true;  // more fingers than we follow
            g.fingers.push_back({device, *id, pos, pos, TouchPhase::Began, true, false});
            return true;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (Finger* f = FindFinger(device)) f->position = pos;
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            Finger* f = FindFinger(device);
            // The lift of a finger that isn't followed, such as one beyond kMaxTouches, counts as
            // applied; refusing it would block the queue for good.
            if (!f) return true;
            // Began must be visible for a frame first. The refused event is retried after
            // BeginFrame has cleared beganThisFrame, and then succeeds.
            if (f->beganThisFrame) return false;
            f->position = pos;
            f->phase = phase;
            f->finished = true;
            return true;
        }
    }
    return true;
}

// A button or key going down or up: its held state, and the edge seen this frame.
void SetPressed(bool pressed, bool& held, bool& down, bool& up) {
    // Edges come from a change of held, so a repeated down adds none. A press and release in one
    // frame leave held false with both down and up true.
    if (pressed && !held) down = true;
    if (!pressed && held) up = true;
    held = pressed;
}

// False when the event waits for the next frame.
bool Apply(const Queued& q) {
    switch (q.kind) {
        case Kind::Key: {
            size_t i = Index(q.key);
            if (i == 0) return true;
            SetPressed(q.down, g.held[i], g.down[i], g.up[i]);
            return true;
        }
        case Kind::Touch:
            return ApplyPointer(q.device, q.phase, q.position);
        case Kind::MouseMove:
            g.mousePresent = true;
            g.mousePosition = q.position;
            if (Finger* f = FindFinger(kMouseDevice)) f->position = q.position;
            return true;
        case Kind::MouseButton: {
            if (q.button < 0 || q.button >= kMouseButtons) return true;
            const auto b = static_cast<size_t>(q.button);
            // The finger is asked first, and a refusal returns before any mouse state changes. A
            // quick left click thus spans two frames, while a right click shows both edges in one.
            if (q.button == 0 &&
                !ApplyPointer(kMouseDevice, q.down ? TouchPhase::Began : TouchPhase::Ended, q.position))
                return false;
            g.mousePresent = true;
            g.mousePosition = q.position;
            SetPressed(q.down, g.mouseHeld[b], g.mouseDown[b], g.mouseUp[b]);
            return true;
        }
        case Kind::Wheel:
            g.scroll += q.position;
            return true;
        case Kind::Text:
            g.inputString += q.text;
            return true;
        case Kind::Composition:
            g.composition = q.text;
            g.compositionCursor = q.cursor;
            return true;
    }
    return true;
}
}  // namespace

bool Input::GetKey(KeyCode k) {
    // The down edge is included so that a key pressed and released within one frame still reads as
    // held in it.
    return g.held[Index(k)] || g.down[Index(k)];
}
bool Input::GetKeyDown(KeyCode k) {
    return g.down[Index(k)];
}
bool Input::GetKeyUp(KeyCode k) {
    return g.up[Index(k)];
}
void Input::ConsumeKey(KeyCode k) {
    // With held cleared too, the later release finds no change and raises no up edge.
    g.held[Index(k)] = false;
    g.down[Index(k)] = false;
    g.up[Index(k)] = false;
}
bool Input::AnyKeyDown() {
    for (bool d : g.down)
        if (d) return true;
    return false;
}

int Input::touchCount() {
    return static_cast<int>(g.touches.size());
}
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) return {};
    return g.touches[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::touches() {
    return g.touches;
}

bool Input::GetMouseButton(int button) {
    if (button < 0 || button >= kMouseButtons) return false;
    return g.mouseHeld[static_cast<size_t>(button)] || g.mouseDown[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kMouseButtons && g.mouseDown[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kMouseButtons && g.mouseUp[static_cast<size_t>(button)];
}
glm::vec2 Input::mousePosition() {
    return g.mousePosition;
}
bool Input::mousePresent() {
    return g.mousePresent;
}
glm::vec2 Input::mouseScrollDelta() {
    return g.scroll;
}

const std::string& Input::inputString() {
    return g.inputString;
}
const std::string& Input::compositionString() {
    return g.composition;
}
int Input::compositionCursor() {
    return g.compositionCursor;
}

void Input::SetTextInputActive(bool active) {
    if (g.textInputActive == active) return;
    g.textInputActive = active;
    // An unfinished composition is dropped before the backend is told.
    if (!active) {
        g.composition.clear();
        g.compositionCursor = 0;
    }
    if (g_textBackend) g_textBackend(active);
}
bool Input::TextInputActive() {
    return g.textInputActive;
}
void Input::SetTextInputBackend(std::function<void(bool)> backend) {
    g_textBackend = std::move(backend);
    // SetTextInputActive reports just changes, so a new backend is told the current state at once.
    if (g_textBackend) g_textBackend(g.textInputActive);
}

void Input::QueueKey(KeyCode k, bool down) {
    Queued q(Kind::Key);
    q.key = k;
    q.down = down;
    g.queue.push_back(std::move(q));
}
void Input::QueueTouch(int64_t deviceFinger, TouchPhase phase, glm::vec2 position) {
    // The mouse's reserved id cannot be taken by a device finger.
    if (deviceFinger == kMouseDevice) deviceFinger = kMouseDevice + 1;
    Queued q(Kind::Touch);
    q.device = deviceFinger;
    q.phase = phase;
    q.position = position;
    g.queue.push_back(std::move(q));
}
void Input::QueueMouseMove(glm::vec2 position) {
    Queued q(Kind::MouseMove);
    q.position = position;
    g.queue.push_back(std::move(q));
}
void Input::QueueMouseButton(int button, bool down, glm::vec2 position) {
    Queued q(Kind::MouseButton);
    q.button = button;
    q.down = down;
    q.position = position;
    g.queue.push_back(std::move(q));
}
void Input::QueueMouseWheel(glm::vec2 delta) {
    Queued q(Kind::Wheel);
    q.position = delta;
    g.queue.push_back(std::move(q));
}
void Input::QueueText(std::string utf8) {
    Queued q(Kind::Text);
    q.text = std::move(utf8);
    g.queue.push_back(std::move(q));
}
void Input::QueueComposition(std::string utf8, int cursor) {
    Queued q(Kind::Composition);
    q.text = std::move(utf8);
    q.cursor = cursor;
    g.queue.push_back(std::move(q));
}

void Input::BeginFrame() {
    g.down.fill(false);
    g.up.fill(false);
    g.mouseDown.fill(false);
    g.mouseUp.fill(false);
    g.scroll = glm::vec2(0.f);
    g.inputString.clear();
    // Ended fingers go before the queue is applied, which frees their ids and lets the same device
    // begin again.
    std::erase_if(g.fingers, [](const Finger& f) { return f.finished; });
    for (auto& f : g.fingers) {
        f.frameStart = f.position;
        f.beganThisFrame = false;
    }

    // Stops at the first refused event to keep the order. Down, up, down of one finger takes three
    // frames, one event in each.
    size_t applied = 0;
    while (applied < g.queue.size() && Apply(g.queue[applied])) ++applied;
    g.queue.erase(g.queue.begin(), g.queue.begin() + static_cast<std::ptrdiff_t>(applied));

    g.touches.clear();
    for (auto& f : g.fingers) {
        // Judged by net movement once events are applied: a finger that moved away and back is
        // Stationary.
        if (!f.beganThisFrame && !f.finished)
            f.phase = f.position != f.frameStart ? TouchPhase::Moved : TouchPhase::Stationary;
        Touch t;
        t.fingerId = f.fingerId;
        t.phase = f.phase;
        t.position = f.position;
        // A finger that lands at x 10 and moves to 14 in the same frame reads as Began at 14 with
        // no delta; had it landed earlier, the delta would be 4.
        t.deltaPosition = f.beganThisFrame ? glm::vec2(0.f) : f.position - f.frameStart;
        t.isMouse = f.device == kMouseDevice;
        g.touches.push_back(t);
    }
    // g.fingers is in order of arrival, and a later finger can take a freed lower id.
    std::sort(g.touches.begin(), g.touches.end(),
              [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
}

// Drops queued events and held fingers without an Ended phase. The flag is read before g is
// replaced, so the backend is switched off if it was on.
void Input::Reset() {
    const bool wasActive = g.textInputActive;
    g = State{};
    if (wasActive && g_textBackend) g_textBackend(false);
}

}  // namespace engine
