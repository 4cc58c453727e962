/*
 * Builds an AnimationClip from JSON: curves, sprite names and timed events. Each curve's keys are
 * read, sorted by time and given tangents where the file has none, then handed to an
 * AnimationCurve. While reading, FromJson tracks the latest key or event time, which becomes the
 * clip's length unless the file sets one. Malformed input throws, so a caller gets either a
 * complete clip or an exception.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Puts the clip's name in each message so that the broken asset can be found. It never returns, so
// callers need no code after it.
[[noreturn]] void Fail(const std::string& clip, const std::string& what) {
    throw std::runtime_error("animation clip \"" + clip + "\": " + what);
}

AnimatedProperty ParseProperty(const std::string& clip, const std::string& text) {
    static const std::pair<std::string_view, AnimatedProperty> kNames[] = {
        {"localPosition.x", AnimatedProperty::LocalPositionX},
        {"localPosition.y", AnimatedProperty::LocalPositionY},
        {"localPosition.z", AnimatedProperty::LocalPositionZ},
        {"localEulerAngles.x", AnimatedProperty::LocalEulerX},
        {"localEulerAngles.y", AnimatedProperty::LocalEulerY},
        {"localEulerAngles.z", AnimatedProperty::LocalEulerZ},
        {"localScale.x", AnimatedProperty::LocalScaleX},
        {"localScale.y", AnimatedProperty::LocalScaleY},
        {"localScale.z", AnimatedProperty::LocalScaleZ},
        {"color.r", AnimatedProperty::ColorR},
        {"color.g", AnimatedProperty::ColorG},
        {"color.b", AnimatedProperty::ColorB},
        {"color.a", AnimatedProperty::ColorA},
        {"sprite", AnimatedProperty::SpriteFrame},
    };
    // The match is exact, including case. A new AnimatedProperty can be used in files only once it
    // has a row in this table.
    for (const auto& [name, prop] : kNames)
        if (text == name) return prop;
    Fail(clip, "unknown property \"" + text + "\"");
}

// Whole numbers are accepted as well. A missing field reaches this as a JSON null from its caller
// and is reported as not being a number.
float Number(const std::string& clip, const Json& j, const char* what) {
    if (!j.is_number()) Fail(clip, std::string(what) + " must be a number");
    return j.get<float>();
}

AnimationCurve ParseCurve(const std::string& clip, const Json& keys, std::string interpolation) {
    if (!keys.is_array() || keys.empty()) Fail(clip, "a curve needs a non-empty \"keys\" array");
    struct Raw {
        Keyframe key;
        bool hasTangents = false;
    };
    std::vector<Raw> raw;
    for (const auto& k : keys) {
        Raw r;
        if (k.is_array()) {
            // Tangents come as a pair or not at all, so an array of three is rejected.
            if (k.size() != 2 && k.size() != 4)
                Fail(clip, "a key array is [time, value] or [time, value, in, out]");
            r.key.time = Number(clip, k[0], "key time");
            r.key.value = Number(clip, k[1], "key value");
            if (k.size() == 4) {
                r.key.inTangent = Number(clip, k[2], "in tangent");
                r.key.outTangent = Number(clip, k[3], "out tangent");
                r.hasTangents = true;
            }
        } else if (k.is_object()) {
            r.key.time = Number(clip, k.value("time", Json()), "key time");
            r.key.value = Number(clip, k.value("value", Json()), "key value");
            // One tangent is enough to mark the key as having its own; the other then defaults to
            // 0 and is not computed from the neighbours.
            if (k.contains("in") || k.contains("out")) {
                r.key.inTangent = Number(clip, k.value("in", Json(0)), "in tangent");
                r.key.outTangent = Number(clip, k.value("out", Json(0)), "out tangent");
                r.hasTangents = true;
            }
        } else {
            Fail(clip, "a key must be an array or an object");
        }
        raw.push_back(r);
    }
    // Must come before the tangents are computed, because they use the neighbouring keys. The sort
    // is stable, so keys with the same time keep their file order, which decides the value before
    // and after a jump.
    std::stable_sort(raw.begin(), raw.end(),
                     [](const Raw& a, const Raw& b) { return a.key.time < b.key.time; });

    const float inf = std::numeric_limits<float>::infinity();
    auto slope = [&](size_t a, size_t b) {
        // Two keys at the same time would divide by zero; their slope is taken as 0.
        const float dt = raw[b].key.time - raw[a].key.time;
        return dt > 0.f ? (raw[b].key.value - raw[a].key.value) / dt : 0.f;
    };
    for (size_t i = 0; i < raw.size(); ++i) {
        // Tangents given in the file win over the curve's interpolation, so one curve can mix both
        // kinds of key.
        if (raw[i].hasTangents) continue;
        Keyframe& k = raw[i].key;
        const bool first = i == 0, last = i + 1 == raw.size();
        if (interpolation == "constant") {
            // An infinite tangent stands for a step: the value is held, not blended.
            k.inTangent = k.outTangent = inf;
        } else if (interpolation == "linear") {
            // Each side gets the slope towards its own neighbour. For keys (0, 0), (1, 2) and (3,
            // 3) the middle key gets 2 in and 0.5 out; "smooth" would give it (3 - 0) / (3 - 0) =
            // 1 on both sides.
            k.inTangent = first ? 0.f : slope(i - 1, i);
            k.outTangent = last ? 0.f : slope(i, i + 1);
        } else if (interpolation == "smooth") {
            // Flat at the ends (a loop's bob eases in and out), neighbour slope inside.
            k.inTangent = k.outTangent = (first || last) ? 0.f : slope(i - 1, i + 1);
        } else {
            Fail(clip, "unknown interpolation \"" + interpolation + "\"");
        }
    }
    std::vector<Keyframe> out;
    out.reserve(raw.size());
    for (const auto& r : raw) out.push_back(r.key);
    return AnimationCurve(std::move(out));
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& json, std::string name) {
    if (!json.is_object()) Fail(name, "must be an object");
    auto clip = std::make_shared<AnimationClip>();
    clip->name_ = name;
    // A "loop" of the wrong type makes the JSON library throw its own exception, without the
    // clip's name.
    clip->loop_ = json.value("loop", false);

    float lastTime = 0.f;
    // The key is tested first because operator[] on a const JSON object requires it to exist.
    if (json.contains("curves")) {
        const Json& curves = json["curves"];
        if (!curves.is_array()) Fail(name, "\"curves\" must be an array");
        for (const auto& c : curves) {
            if (!c.is_object() || !c.contains("property")) Fail(name, "a curve needs a \"property\"");
            Curve curve;
            curve.path = c.value("path", std::string());
            curve.property = ParseProperty(name, c["property"].get<std::string>());
            // A sprite curve is stepped whatever "interpolation" the file gives; other curves
            // default to "smooth".
            const std::string interpolation = curve.property == AnimatedProperty::SpriteFrame
                                                  ? "constant"
                                                  : c.value("interpolation", std::string("smooth"));
            curve.curve = ParseCurve(name, c.value("keys", Json()), interpolation);
            // The last key is the latest one after the sort, and there is at least one because
            // ParseCurve rejects an empty list.
            lastTime = std::max(lastTime, curve.curve.Keys().back().time);
            clip->curves_.push_back(std::move(curve));
        }
    }
    if (json.contains("sprites")) {
        if (!json["sprites"].is_array()) Fail(name, "\"sprites\" must be an array of names");
        for (const auto& s : json["sprites"]) {
            if (!s.is_string()) Fail(name, "\"sprites\" must be an array of names");
            clip->sprites_.push_back(s.get<std::string>());
        }
    }
    if (json.contains("events")) {
        if (!json["events"].is_array()) Fail(name, "\"events\" must be an array");
        for (const auto& e : json["events"]) {
            if (!e.is_object() || !e.contains("function")) Fail(name, "an event needs a \"function\"");
            AnimationEvent ev;
            // An event without a time fires at 0; only "function" is required.
            ev.time = Number(name, e.value("time", Json(0)), "event time");
            ev.functionName = e["function"].get<std::string>();
            ev.stringParameter = e.value("string", std::string());
            ev.floatParameter = e.value("float", 0.f);
            ev.intParameter = e.value("int", 0);
            lastTime = std::max(lastTime, ev.time);
            clip->events_.push_back(std::move(ev));
        }
        // Events are put in time order whatever their order in the file, and those at the same
        // time keep their file order.
        std::stable_sort(clip->events_.begin(), clip->events_.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    // A length in the file wins even when it is shorter than the last key or event.
    clip->length_ = json.contains("length") ? Number(name, json["length"], "\"length\"") : lastTime;
    // A clip with nothing after time 0, such as a single key at 0, gets a length of 1 instead of
    // 0, and so does a negative length. The length is therefore positive for every clip returned.
    if (!(clip->length_ > 0.f)) clip->length_ = 1.f;
    return clip;
}

}  // namespace engine
