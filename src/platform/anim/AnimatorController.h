#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationClip.h"

namespace engine {

// A state machine of clips, described in assets/animations/<name>.json:
//   {"parameters": [{"name": "Jump", "type": "trigger"},
//                   {"name": "Sleep", "type": "bool", "default": false},
//                   {"name": "Hunger", "type": "float", "default": 0}],
//    "defaultState": "Idle",
//    "states": [{"name": "Idle", "clip": "idle", "speed": 1}, {"name": "Jump", "clip": "jump"}],
//    "transitions": [{"from": "Idle", "to": "Jump", "conditions": [{"parameter": "Jump"}]},
//                    {"from": "Jump", "to": "Idle", "exitTime": 1.0},
//                    {"from": "Any", "to": "Sleep", "conditions": [{"parameter": "Sleep", "mode": "if"}]}],
//    "clips": {"idle": {...}, "jump": {...}}}
// A state's "clip" names an entry of "clips" or else a clip file path under assets/ (see AnimationClip);
// a state without a clip holds the pose and lasts 1 s. Condition modes: "if" (trigger set, bool true),
// "ifNot" (bool false), "greater" and "less" (float against "threshold"). "exitTime" (normalised) makes
// a transition wait for that point of the state; a transition needs conditions or an exit time.
// "from": "Any" transitions are tested first and do not re-enter the current state unless
// "canTransitionToSelf" is true. The default state is the first one unless named.
class AnimatorController {
public:
    enum class ParameterType { Trigger, Bool, Float };
    enum class ConditionMode { If, IfNot, Greater, Less };

    struct Parameter {
        std::string name;
        int nameHash;
        ParameterType type;
        float defaultFloat = 0.f;
        bool defaultBool = false;
    };
    struct Condition {
        int parameter;  // index into Parameters()
        ConditionMode mode;
        float threshold = 0.f;
    };
    struct Transition {
        int from;  // state index, -1 for any state
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.f;
        bool canTransitionToSelf = false;
    };
    struct State {
        std::string name;
        int nameHash;
        int fullPathHash;
        std::shared_ptr<const AnimationClip> clip;  // may be null
        float speed = 1.f;
        std::vector<int> transitions;  // indices into Transitions(), in file order
    };

    static constexpr std::string_view kLayerName = "Base Layer";

    // The controller at assets/animations/<name>.json (name may also be a path such as
    // "animations/pet"), loaded once and shared. nullptr, with the reason logged, when it is missing
    // or malformed.
    static std::shared_ptr<const AnimatorController> Load(std::string_view name);
    // Throws std::runtime_error naming the controller and the fault.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::ordered_json& json, std::string name);
    // Forgets the loaded controllers (tests, content reload).
    static void ClearCache();

    const std::string& Name() const { return name_; }
    const std::vector<Parameter>& Parameters() const { return parameters_; }
    const std::vector<State>& States() const { return states_; }
    const std::vector<Transition>& Transitions() const { return transitions_; }
    const std::vector<int>& AnyStateTransitions() const { return anyState_; }
    int DefaultState() const { return defaultState_; }

    int FindState(std::string_view name) const;
    int FindStateByHash(int hash) const;  // short name or full path hash
    int FindParameter(int nameHash) const;

private:
    std::string name_;
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<int> anyState_;
    int defaultState_ = -1;
};

}  // namespace engine
