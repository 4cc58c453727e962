#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Input.h"

namespace engine {
class Renderer;
}

namespace app {

// A replay file that is not of the form, names a key that does not exist, or cannot be read. The
// message names the file and the step.
struct ReplayError {
    std::string message;
};

// Scripted input at given frames, fed through the same input queue as the window:
//   [{"frame": 60, "tap": [270, 480]}, {"frame": 90, "drag": [[100, 800], [400, 800]], "frames": 12},
//    {"frame": 120, "key": "Escape"}, {"frame": 130, "type": "mong"}, {"frame": 150, "screenshot":
//    "home.png"}]
// Frames count from 0; points are window pixels (origin top-left); a step may hold several actions.
// A tap goes down and up in its frame; a drag goes down in its frame, moves over "frames" frames
// (default 10) and lifts in the next; a key is pressed and released in its frame; typed text reaches
// the focused text field in its frame as the keyboard's would; a screenshot is
// taken after its frame was drawn, relative to the current folder.
class Replay {
public:
    static Replay Load(const std::string& path, int windowWidth, int windowHeight);
    static Replay Parse(const std::string& text, const std::string& name, int windowWidth, int windowHeight);

    // The last frame in which a step acts.
    long LastFrame() const { return last_; }
    // Queues this frame's input (call before the frame runs); toScreen maps window pixels to Input's
    // screen pixels.
    void BeforeFrame(long frame, const std::function<glm::vec2(glm::vec2)>& toScreen) const;
    // Takes this frame's screenshots (call after the frame ran); a failure stops the run.
    void AfterFrame(long frame, engine::Renderer& renderer) const;

    // The names the file's "key" takes.
    static std::optional<engine::KeyCode> KeyFromName(const std::string& name);
    static std::string KeyNames();

private:
    struct Event {
        enum class Kind { Touch, Key, Text, Wheel, Screenshot } kind = Kind::Touch;
        engine::TouchPhase phase = engine::TouchPhase::Began;
        int64_t finger = 0;
        glm::vec2 point{0.f};
        engine::KeyCode key = engine::KeyCode::None;
        std::string text;  // the screenshot's file, the typed text, or what the step did, for the log
    };
    std::multimap<long, Event> events_;
    long last_ = -1;
};

// Window pixels (origin top-left, y down) to the screen pixels Input takes (origin bottom-left), as
// the window's own pointer events are converted.
glm::vec2 WindowToScreen(engine::Renderer& renderer, glm::vec2 windowPoint);

}  // namespace app
