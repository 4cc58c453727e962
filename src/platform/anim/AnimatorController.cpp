/*
 * Builds animator controllers from JSON and shares the finished ones by name through a
 * process-wide cache. Parsing handles parameters first, then states with their clips, then
 * transitions, because transitions refer to the other two by list position. A name that cannot be
 * resolved or a condition that does not suit its parameter throws. Load turns such an exception
 * into a log entry and a null result, while a direct caller of FromJson receives it.
 */
#include "platform/anim/AnimatorController.h"

#include <map>
#include <stdexcept>

#include "platform/anim/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Being noreturn, it lets the code after each check rely on the checked value without an else
// branch.
[[noreturn]] void Fail(const std::string& name, const std::string& what) {
    throw std::runtime_error("animator controller \"" + name + "\": " + what);
}

// The transparent std::less<> allows lookup by string_view without building a string. Entries
// stay, and keep their controllers alive, until ClearCache.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    return cache;
}

// Accepts names with or without the folder prefix. The cache is keyed by the name as given, not by
// this path.
std::string ResourcePath(std::string_view name) {
    if (name.starts_with("animations/")) return std::string(name);
    return "animations/" + std::string(name);
}

}  // namespace

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Matches the bare or the layer-qualified hash; the first state in list order wins if hashes
// coincide.
int AnimatorController::FindStateByHash(int hash) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].nameHash == hash || states_[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

// The index returned also addresses the animator's value array, which is filled in this same
// order.
int AnimatorController::FindParameter(int nameHash) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& json, std::string name) {
    if (!json.is_object()) Fail(name, "must be an object");
    auto ctl = std::make_shared<AnimatorController>();
    ctl->name_ = name;
    // Only the JSON library's exceptions are caught below, to be rethrown with the controller's
    // name. Those thrown by Fail pass through unchanged.
    try {
        for (const auto& p : json.value("parameters", Json::array())) {
            Parameter param;
            param.name = p.at("name").get<std::string>();
            param.nameHash = Animator::StringToHash(param.name);
            const std::string type = p.value("type", std::string("trigger"));
            if (type == "trigger") {
                param.type = ParameterType::Trigger;
            } else if (type == "bool") {
                param.type = ParameterType::Bool;
                param.defaultBool = p.value("default", false);
            } else if (type == "float") {
                param.type = ParameterType::Float;
                param.defaultFloat = p.value("default", 0.f);
            } else {
                Fail(name, "parameter \"" + param.name + "\" has the unknown type \"" + type + "\"");
            }
            // Compares hashes, so two different names that hash alike are refused too; later
            // lookups could not tell them apart.
            if (ctl->FindParameter(param.nameHash) >= 0)
                Fail(name, "parameter \"" + param.name + "\" is declared twice");
            ctl->parameters_.push_back(std::move(param));
        }

        const Json clips = json.value("clips", Json::object());
        std::map<std::string, std::shared_ptr<const AnimationClip>> made;
        // Each clip is parsed once per controller, so states naming the same clip share one
        // object. An inline clip takes precedence over a file of that name.
        auto clipFor = [&](const std::string& clipName) -> std::shared_ptr<const AnimationClip> {
            if (auto it = made.find(clipName); it != made.end()) return it->second;
            std::shared_ptr<const AnimationClip> clip;
            if (clips.contains(clipName)) {
                clip = AnimationClip::FromJson(clips[clipName], clipName);
            } else if (auto file = Resources::LoadJson(clipName)) {
                clip = AnimationClip::FromJson(*file, clipName);
            } else {
                Fail(name, "clip \"" + clipName + "\" is neither in \"clips\" nor a file");
            }
            made[clipName] = clip;
            return clip;
        };

        const Json& states = json.at("states");
        if (!states.is_array() || states.empty()) Fail(name, "needs at least one state");
        // All states are read before any transition, so a transition may lead to a state listed
        // later.
        for (const auto& s : states) {
            State state;
            state.name = s.at("name").get<std::string>();
            // A state of this name could not be told apart from the any-state marker in a
            // transition's "from".
            if (state.name == "Any") Fail(name, "\"Any\" is reserved for any-state transitions");
            if (ctl->FindState(state.name) >= 0) Fail(name, "state \"" + state.name + "\" is declared twice");
            state.nameHash = Animator::StringToHash(state.name);
            state.fullPathHash = Animator::StringToHash(std::string(kLayerName) + "." + state.name);
            // The clip is optional; a state without one keeps a null pointer, which the animator
            // treats as one second long and not looping.
            if (s.contains("clip")) state.clip = clipFor(s["clip"].get<std::string>());
            state.speed = s.value("speed", 1.f);
            ctl->states_.push_back(std::move(state));
        }

        for (const auto& t : json.value("transitions", Json::array())) {
            Transition tr;
            const std::string from = t.at("from").get<std::string>();
            const std::string to = t.at("to").get<std::string>();
            // -1 stands for any state but is also FindState's "not found", so the check below
            // looks at the text again to tell them apart.
            tr.from = from == "Any" ? -1 : ctl->FindState(from);
            tr.to = ctl->FindState(to);
            if (from != "Any" && tr.from < 0) Fail(name, "transition from unknown state \"" + from + "\"");
            if (tr.to < 0) Fail(name, "transition to unknown state \"" + to + "\"");
            // Presence decides, not the value: an exit time of 0 still counts as having one.
            if (t.contains("exitTime")) {
                tr.hasExitTime = true;
                tr.exitTime = t["exitTime"].get<float>();
            }
            tr.canTransitionToSelf = t.value("canTransitionToSelf", false);
            for (const auto& c : t.value("conditions", Json::array())) {
                Condition cond;
                const std::string param = c.at("parameter").get<std::string>();
                cond.parameter = ctl->FindParameter(Animator::StringToHash(param));
                if (cond.parameter < 0) Fail(name, "condition on unknown parameter \"" + param + "\"");
                const ParameterType type = ctl->parameters_[static_cast<size_t>(cond.parameter)].type;
                const std::string mode = c.value("mode", std::string("if"));
                if (mode == "if") {
                    cond.mode = ConditionMode::If;
                } else if (mode == "ifNot") {
                    cond.mode = ConditionMode::IfNot;
                } else if (mode == "greater") {
                    cond.mode = ConditionMode::Greater;
                } else if (mode == "less") {
                    cond.mode = ConditionMode::Less;
                } else {
                    Fail(name, "unknown condition mode \"" + mode + "\"");
                }
                const bool numeric = cond.mode == ConditionMode::Greater || cond.mode == ConditionMode::Less;
                // Floats take only greater and less, bools only if and ifNot, triggers only if.
                // For a bool with "greater", numeric is true but the type is not Float, so the two
                // sides differ and it fails; a float with "if" fails the opposite way.
                if (numeric != (type == ParameterType::Float) ||
                    (type == ParameterType::Trigger && cond.mode != ConditionMode::If))
                    Fail(name, "condition mode \"" + mode + "\" does not fit parameter \"" + param + "\"");
                cond.threshold = c.value("threshold", 0.f);
                tr.conditions.push_back(cond);
            }
            // Such a transition would hold at the first check and leave its state at once.
            if (tr.conditions.empty() && !tr.hasExitTime)
                Fail(name, "transition " + from + " -> " + to + " has neither conditions nor an exit time");
            // Taken before the push, so it is the position this transition is about to get.
            // Indices stay valid while the vector grows, which pointers would not. File order
            // becomes the order in which the animator tries them.
            const int index = static_cast<int>(ctl->transitions_.size());
            if (tr.from < 0)
                ctl->anyState_.push_back(index);
            else
                ctl->states_[static_cast<size_t>(tr.from)].transitions.push_back(index);
            ctl->transitions_.push_back(std::move(tr));
        }

        // The first state listed is the default unless the description names another.
        ctl->defaultState_ = 0;
        if (json.contains("defaultState")) {
            const std::string def = json["defaultState"].get<std::string>();
            ctl->defaultState_ = ctl->FindState(def);
            if (ctl->defaultState_ < 0) Fail(name, "default state \"" + def + "\" does not exist");
        }
    } catch (const nlohmann::json::exception& e) {
        Fail(name, e.what());
    }
    return ctl;
}

// Only successes are cached: a missing or malformed file is read and logged again on each call, so
// a corrected one can load later.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const std::string path = ResourcePath(name);
    try {
        auto json = Resources::LoadJson(path);
        if (!json) {
            Debug::LogError("Animator: no controller at " + path);
            return nullptr;
        }
        std::shared_ptr<const AnimatorController> ctl = FromJson(*json, std::string(name));
        cache.emplace(std::string(name), ctl);
        return ctl;
    } catch (const std::exception& e) {
        Debug::LogError("Animator: " + path + ": " + e.what());
        return nullptr;
    }
}

// Animators already using a controller keep it through their own shared pointer; only later loads
// read the files again.
void AnimatorController::ClearCache() {
    Cache().clear();
}

}  // namespace engine
