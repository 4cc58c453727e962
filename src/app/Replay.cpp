/*
 * Plays scripted input from a JSON list of steps and takes screenshots at chosen frames. Parse
 * checks the whole list up front and turns each step into events filed under their frame number,
 * so a bad step ends the load with a ReplayError instead of stopping a run midway. For each frame
 * the caller then runs BeforeFrame, which queues the input, the game's own frame, and AfterFrame,
 * which writes the screenshots, both with the same frame number. Points stay in window pixels
 * until they are played, when the caller's conversion maps them to the screen.
 */
#include "app/Replay.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "app/StartupChecks.h"
#include "platform/device/Application.h"
#include "platform/engine/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/store/JsonDepth.h"

namespace app {

using engine::KeyCode;
using engine::TouchPhase;
using nlohmann::json;

namespace {

// Both the lookup and the list of keys in error messages read this table. The count in the type
// has to match the entries: a larger one would leave a null name at the end, which the comparison
// in KeyFromName cannot take.
constexpr std::array<std::pair<const char*, KeyCode>, 14> kKeys = {{
    {"Escape", KeyCode::Escape},
    {"Return", KeyCode::Return},
    {"Space", KeyCode::Space},
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"LeftArrow", KeyCode::LeftArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"F1", KeyCode::F1},
    {"F12", KeyCode::F12},
    {"Delete", KeyCode::Delete},
    {"Home", KeyCode::Home},
    {"End", KeyCode::End},
}};

// A drag without "frames" moves for this many frames and lifts in the one after them.
constexpr int kDefaultDragFrames = 10;
// The last frame a step may act in: a run counts its frames in 32 bits' range.
constexpr long long kLastFrame = 2147483647;
// An error quotes this much of a value at most, so a huge or deeply nested step cannot flood it.
constexpr size_t kQuoteLimit = 80;

// The limit counts bytes, dots included: a longer text keeps at most 77 bytes plus the three dots.
// When the first byte to be dropped continues a UTF-8 character, the cut moves back to that
// character's lead byte, so the whole character goes.
std::string Clip(std::string text) {
    if (text.size() <= kQuoteLimit) return text;
    size_t n = kQuoteLimit - 3;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;  // not inside a character
    text.resize(n);
    return text + "...";
}

// A value as an error shows it: its own members, with anything nested inside them elided.
std::string Quote(const json& v) {
    if (!v.is_structured()) return Clip(v.dump());
    auto shallow = [](const json& e) -> std::string {
        if (e.is_array()) return e.empty() ? "[]" : "[...]";
        if (e.is_object()) return e.empty() ? "{}" : "{...}";
        return e.dump();
    };
    std::string out(1, v.is_array() ? '[' : '{');
    // The loop stops once the text passes the limit, so a list of a million members costs no more
    // than its first few. [[1, 2], 3] comes out as [[...], 3].
    for (auto it = v.begin(); it != v.end() && out.size() <= kQuoteLimit; ++it) {
        if (it != v.begin()) out += ", ";
        if (v.is_object()) out += json(it.key()).dump() + ": ";
        out += shallow(it.value());
    }
    out += v.is_array() ? ']' : '}';
    return Clip(std::move(out));
}
// Replay fingers stay clear of the ids a real touch device reports.
constexpr int64_t kFirstFinger = int64_t{1} << 48;

// The stream's default format prints whole coordinates without decimals, so a log line reads
// 270,480, where std::to_string would add six zeros to each.
std::string PointText(glm::vec2 p) {
    std::ostringstream s;
    s << p.x << "," << p.y;
    return s.str();
}

// The context that turns a complaint about one step into a full message. name is a reference, so a
// reader must not outlive the string it was made from. frame stays -1 until the step's own frame
// has passed its checks, and Fail leaves the frame out while it is negative. Steps are counted
// from 1 in messages, so index 0 is step 1.
struct StepReader {
    const std::string& name;
    size_t index;
    long frame;
    int width, height;

    [[noreturn]] void Fail(const std::string& why) const {
        throw ReplayError{"replay file " + name + ": step " + std::to_string(index + 1) +
                          (frame >= 0 ? " (frame " + std::to_string(frame) + ")" : std::string()) + ": " +
                          why};
    }

    // The right and bottom edges are outside: a window 540 wide takes x from 0 up to, but not
    // including, 540. The tests run on the narrowed floats, the values the event will carry, so
    // 539.99999999, which rounds to 540, is refused too.
    glm::vec2 Point(const json& v, const std::string& what) const {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            Fail(what + " must be a point [x, y] in window pixels, not " + Quote(v));
        const glm::vec2 p(v[0].get<float>(), v[1].get<float>());
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.x < 0 || p.y < 0 ||
            p.x >= static_cast<float>(width) || p.y >= static_cast<float>(height))
            Fail("the point " + Quote(v) + " is outside the " + std::to_string(width) + "x" +
                 std::to_string(height) + " window");
        return p;
    }
};

}  // namespace

// Names match exactly, capitals included, so "escape" finds nothing.
std::optional<KeyCode> Replay::KeyFromName(const std::string& name) {
    for (const auto& [n, k] : kKeys)
        if (name == n) return k;
    return std::nullopt;
}

std::string Replay::KeyNames() {
    std::string out;
    for (const auto& [n, k] : kKeys) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

Replay Replay::Load(const std::string& path, int windowWidth, int windowHeight) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ReplayError{"replay file " + path + " cannot be read (missing or not accessible)"};
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, windowWidth, windowHeight);
}

Replay Replay::Parse(const std::string& text, const std::string& name, int width, int height) {
    // Steps nest three deep; a deeper text is refused before the value tree and its writer recurse
    // through it.
    if (engine::store::JsonNestsDeeperThan(text))
        throw ReplayError{"replay file " + name + ": nested deeper than " +
                          std::to_string(engine::store::MaxJsonDepth) + " levels; a step nests three"};
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        size_t line = 1;
        for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i)
            if (text[i] == '\n') ++line;
        throw ReplayError{"replay file " + name + ":" + std::to_string(line) + ": not valid JSON (" +
                          e.what() + ")"};
    } catch (const json::exception& e) {
        // Errors other than syntax, such as a number too large for a double, carry no byte
        // position, so this message has no line.
        throw ReplayError{"replay file " + name + ": not usable JSON (" + e.what() + ")"};
    }
    if (!doc.is_array())
        throw ReplayError{"replay file " + name +
                          ": must hold a list of steps like [{\"frame\": 60, \"tap\": [270, 480]}]"};

    Replay replay;
    long previous = 0;
    // Each tap or drag takes a new finger id, so gestures that overlap in time stay apart, even a
    // tap and a drag in the same step.
    int64_t finger = kFirstFinger;
    for (size_t i = 0; i < doc.size(); ++i) {
        const json& step = doc[i];
        StepReader r{name, i, -1, width, height};
        if (!step.is_object())
            r.Fail("must be an object like {\"frame\": 60, \"tap\": [270, 480]}, not " + Quote(step));
        // Refusing an unknown member makes a misspelt action fail at load, where it would
        // otherwise be ignored without a word.
        for (const auto& [member, value] : step.items()) {
            (void)value;
            if (member != "frame" && member != "tap" && member != "drag" && member != "frames" &&
                member != "key" && member != "type" && member != "wheel" && member != "screenshot")
                r.Fail("unknown member " + Quote(member) +
                       "; a step holds frame, tap, drag (with frames), key, type, wheel and screenshot");
        }
        auto frameIt = step.find("frame");
        if (frameIt == step.end() || !frameIt->is_number_integer() || frameIt->get<long long>() < 0)
            r.Fail("needs \"frame\", a whole number from 0");
        if (frameIt->get<long long>() >= kLastFrame)  // its next frame passes the last one
            r.Fail("the frame " + Quote(*frameIt) + " is past the last frame a run reaches, " +
                   std::to_string(kLastFrame));
        r.frame = static_cast<long>(frameIt->get<long long>());
        // Equal frames are allowed, so several steps can act in one frame. Only starting frames
        // are compared: a step may begin while an earlier drag is still moving.
        if (r.frame < previous)
            r.Fail("the frame goes backwards (the step before is at frame " + std::to_string(previous) + ")");
        previous = r.frame;
        const long f = r.frame;
        const bool any = step.contains("tap") || step.contains("drag") || step.contains("key") ||
                         step.contains("type") || step.contains("wheel") || step.contains("screenshot");
        if (!any) r.Fail("has no action; give tap, drag, key, type, wheel or screenshot");
        if (step.contains("frames") && !step.contains("drag")) r.Fail("\"frames\" belongs to a drag");

        // Several events can share a frame, and they keep the order in which they were added.
        // last_ follows the highest frame used, which for a drag is its lift and not its start.
        auto add = [&](long at, Event e) {
            replay.last_ = std::max(replay.last_, at);
            replay.events_.emplace(at, std::move(e));
        };
        if (auto it = step.find("tap"); it != step.end()) {
            const glm::vec2 p = r.Point(*it, "tap");
            // Down and up before one frame still reads as a press in that frame and a release in the next.
            add(f, Event{Event::Kind::Touch, TouchPhase::Began, finger, p, KeyCode::None,
                         "tap " + PointText(p)});
            // The empty text keeps the lift out of the log, as the press already reports the whole
            // tap.
            add(f, Event{Event::Kind::Touch, TouchPhase::Ended, finger, p, KeyCode::None, ""});
            ++finger;
        }
        if (auto it = step.find("drag"); it != step.end()) {
            if (!it->is_array() || it->size() < 2)
                r.Fail("drag must be a list of two or more points [[x, y], [x, y]], not " + Quote(*it));
            std::vector<glm::vec2> points;
            for (const json& p : *it) points.push_back(r.Point(p, "a drag point"));
            int frames = kDefaultDragFrames;
            if (auto fr = step.find("frames"); fr != step.end()) {
                if (!fr->is_number_integer() || fr->get<long long>() < 1 || fr->get<long long>() > 100000)
                    r.Fail("\"frames\" must be a whole number from 1, not " + Quote(*fr));
                frames = static_cast<int>(fr->get<long long>());
            }
            // The sum is made in long long, so it cannot overflow before it is compared. A drag at
            // frame 100 over 10 frames presses at 100, moves from 101 to 110 and lifts at 111.
            if (static_cast<long long>(f) + frames + 1 > kLastFrame)
                r.Fail("the drag lifts at frame " + std::to_string(static_cast<long long>(f) + frames + 1) +
                       ", past the last frame a run reaches, " + std::to_string(kLastFrame));
            add(f, Event{Event::Kind::Touch, TouchPhase::Began, finger, points.front(), KeyCode::None,
                         "drag " + PointText(points.front()) + " to " + PointText(points.back()) + " over " +
                             std::to_string(frames) + " frames"});
            // Even steps along the path, one per frame, then the lift where it ends.
            const float segments = static_cast<float>(points.size() - 1);
            // s starts at 1 because the press has already put the finger on the first point. t
            // counts segments: with three points and 10 frames, s = 7 gives t = 1.4, which is 0.4
            // of the way from the second point to the third. At the last step t equals the number
            // of segments, and the min keeps seg on the final one so that its end point is
            // reached. Each segment takes an equal share of the frames, whatever its length.
            for (int s = 1; s <= frames; ++s) {
                const float t = segments * static_cast<float>(s) / static_cast<float>(frames);
                const size_t seg = std::min(static_cast<size_t>(t), points.size() - 2);
                const glm::vec2 p =
                    points[seg] + (points[seg + 1] - points[seg]) * (t - static_cast<float>(seg));
                add(f + s, Event{Event::Kind::Touch, TouchPhase::Moved, finger, p, KeyCode::None, ""});
            }
            add(f + frames + 1,
                Event{Event::Kind::Touch, TouchPhase::Ended, finger, points.back(), KeyCode::None, ""});
            ++finger;
        }
        if (auto it = step.find("key"); it != step.end()) {
            if (!it->is_string()) r.Fail("key must be a key name such as \"Escape\", not " + Quote(*it));
            auto key = KeyFromName(it->get<std::string>());
            if (!key) r.Fail("unknown key " + Quote(*it) + "; the keys are " + KeyNames());
            // The phase and finger here are fillers, as in the other events that are not touches:
            // BeforeFrame goes by their kind and reads neither.
            add(f, Event{Event::Kind::Key, TouchPhase::Began, 0, {}, *key, "key " + it->get<std::string>()});
        }
        if (auto it = step.find("type"); it != step.end()) {
            if (!it->is_string() || it->get<std::string>().empty())
                r.Fail("type must be the text to type, not " + Quote(*it));
            // For this kind the text is what gets typed and not a log line, so BeforeFrame logs it
            // separately, quoted and clipped.
            add(f, Event{Event::Kind::Text, TouchPhase::Began, 0, {}, KeyCode::None, it->get<std::string>()});
        }
        if (auto it = step.find("wheel"); it != step.end()) {
            // Turns of the mouse wheel, up (positive) or down, as the window reports them.
            if (!it->is_number() || it->get<double>() == 0.0 || std::abs(it->get<double>()) > 100.0)
                r.Fail("wheel must be a number of turns from -100 to 100 other than 0, not " + Quote(*it));
            // The turns travel in the y of the event's point. They are an amount and not a
            // position, so BeforeFrame passes them on without the screen conversion.
            const float turns = it->get<float>();
            add(f, Event{Event::Kind::Wheel,
                         TouchPhase::Began,
                         0,
                         {0.f, turns},
                         KeyCode::None,
                         "wheel " + it->dump()});
        }
        if (auto it = step.find("screenshot"); it != step.end()) {
            if (!it->is_string() || it->get<std::string>().empty())
                r.Fail("screenshot must be the name of a PNG file, not " + Quote(*it));
            const std::string file = it->get<std::string>();
            // Checking the folder at load reports a bad path at once, not after the run has played
            // up to this frame.
            if (auto err = CheckOutputFolder(file, "screenshot")) r.Fail(*err);
            add(f, Event{Event::Kind::Screenshot, TouchPhase::Began, 0, {}, KeyCode::None, file});
        }
    }
    return replay;
}

void Replay::BeforeFrame(long frame, const std::function<glm::vec2(glm::vec2)>& toScreen) const {
    // Input holds back the rest of its queue behind a finger that lifts in the frame it went down, so
    // presses and moves go first and lifts last: everything else of the step still lands in its frame.
    auto [begin, end] = events_.equal_range(frame);
    // Pointers into the event map are enough, as this const method does not change the map while
    // they are in use.
    std::vector<const Event*> ordered;
    for (auto it = begin; it != end; ++it) ordered.push_back(&it->second);
    // A step with a tap and a key is stored as press, lift, key. The ranks 0, 2 and 1 play it as
    // press, key, lift, and the stable sort keeps the stored order among events of equal rank.
    auto rank = [](const Event* e) {
        if (e->kind != Event::Kind::Touch) return 1;
        return e->phase == TouchPhase::Ended ? 2 : 0;
    };
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const Event* a, const Event* b) { return rank(a) < rank(b); });
    for (const Event* event : ordered) {
        const Event& e = *event;
        if (e.kind == Event::Kind::Touch) {
            // The point is converted now and not at load, because the conversion can depend on the
            // window's size at this moment.
            engine::Input::QueueTouch(e.finger, e.phase, toScreen(e.point));
        } else if (e.kind == Event::Kind::Key) {
            engine::Input::InjectKeyPress(e.key);
        } else if (e.kind == Event::Kind::Text) {
            engine::Input::QueueText(e.text);
            std::cerr << "replay: frame " << frame << ": type " << Quote(e.text) << std::endl;
            continue;
        } else if (e.kind == Event::Kind::Wheel) {
            engine::Input::QueueMouseWheel(e.point);
        } else {
            // Screenshots wait for AfterFrame, when this frame has been drawn.
            continue;
        }
        if (!e.text.empty()) std::cerr << "replay: frame " << frame << ": " << e.text << std::endl;
    }
}

void Replay::AfterFrame(long frame, engine::Renderer& renderer) const {
    auto [begin, end] = events_.equal_range(frame);
    for (auto it = begin; it != end; ++it) {
        const Event& e = it->second;
        if (e.kind != Event::Kind::Screenshot) continue;
        // The first screenshot that cannot be written is reported as a failure of the application,
        // and the frame's remaining ones are skipped.
        if (!renderer.SaveScreenshot(e.text)) {
            engine::Application::Fail("replay: could not write the screenshot " + e.text + " at frame " +
                                      std::to_string(frame));
            return;
        }
        std::cerr << "replay: frame " << frame << ": screenshot " << e.text << std::endl;
    }
}

// Scales from the window's own size to the one Screen works in, then flips y, since the window
// counts from the top and the result from the bottom. With a 270x480 window and a Screen of
// 540x960, both scales are 2, so (100, 100) becomes (201, 759) before WindowToFrame. Without an
// SDL window, or with one that reports no size, the scale stays 1.
glm::vec2 WindowToScreen(engine::Renderer& renderer, glm::vec2 p) {
    float sx = 1.f, sy = 1.f;
    if (auto* sdl = dynamic_cast<engine::SdlRenderer*>(&renderer); sdl && sdl->Window()) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(sdl->Window(), &ww, &wh);
        if (ww > 0 && wh > 0) {
            sx = static_cast<float>(engine::Screen::WindowWidth()) / static_cast<float>(ww);
            sy = static_cast<float>(engine::Screen::WindowHeight()) / static_cast<float>(wh);
        }
    }
    // The pixel's centre, as the window's own pointer events are placed, then into the game's frame.
    return engine::Screen::WindowToFrame(
        {(p.x + 0.5f) * sx, static_cast<float>(engine::Screen::WindowHeight()) - (p.y + 0.5f) * sy});
}

}  // namespace app
