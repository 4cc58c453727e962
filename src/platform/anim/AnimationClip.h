#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationEvent.h"
#include "platform/engine/AnimationCurve.h"

namespace engine {

// What a clip curve drives on its target object.
enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,  // degrees
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    ColorR,
    ColorG,
    ColorB,
    ColorA,       // a SpriteRenderer's colour, else a UI graphic's
    SpriteFrame,  // index into the clip's sprite names, held until the next key
};

// Keyframe curves on the animated object or on a descendant named by a slash path, plus events.
//
// JSON: {"length": 1.0, "loop": true,
//        "curves": [{"path": "Body", "property": "localPosition.y", "interpolation": "smooth",
//                    "keys": [[0, 0], [0.5, 0.1], [1, 0]]}],
//        "sprites": ["pet_eye_open", "pet_eye_closed"],
//        "events": [{"time": 0.5, "function": "Step", "string": "", "float": 0, "int": 0}]}
// Properties: localPosition.x|y|z, localEulerAngles.x|y|z, localScale.x|y|z, color.r|g|b|a, sprite.
// A key is [time, value], [time, value, inTangent, outTangent] or {"time", "value", "in", "out"}.
// Interpolation for keys without tangents: "smooth" (default), "linear" or "constant".
// The length defaults to the last key or event time; a clip of length 0 counts as 1 s long.
class AnimationClip {
public:
    struct Curve {
        std::string path;  // "" is the animated object itself
        AnimatedProperty property;
        AnimationCurve curve;
    };

    // Throws std::runtime_error naming the clip and the fault when the description is malformed.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::ordered_json& json, std::string name);

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    bool IsLooping() const { return loop_; }
    const std::vector<Curve>& Curves() const { return curves_; }
    const std::vector<std::string>& SpriteNames() const { return sprites_; }
    const std::vector<AnimationEvent>& Events() const { return events_; }  // sorted by time

private:
    std::string name_;
    float length_ = 1.f;
    bool loop_ = false;
    std::vector<Curve> curves_;
    std::vector<std::string> sprites_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
