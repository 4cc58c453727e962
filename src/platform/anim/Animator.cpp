/*
 * Drives one object through a controller's states: each step moves the state's clock, raises the
 * events it passed, may take one transition, then writes the sampled curves to the bound objects.
 * Play, transitions and Reset all start a state through EnterState, which sets the clock, bumps
 * the serial and has BindClip rebuild the curve groups. Step and FireEvents compare the serial to
 * notice that an event handler switched states under them. Parameters sit in one float array whose
 * positions match the controller's parameter list, so a setter has nothing to write to until a
 * controller is set.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/world/SpriteRenderer.h"

namespace engine {

namespace {

using PType = AnimatorController::ParameterType;

// One lookup is shared by all animators. As a function-local static it is built on first use, so
// registering from another static initialiser works whatever the initialisation order.
Animator::SpriteLookup& SpriteLookupSlot() {
    static Animator::SpriteLookup lookup;
    return lookup;
}

const char* TypeName(PType t) {
    switch (t) {
        case PType::Trigger:
            return "trigger";
        case PType::Bool:
            return "bool";
        case PType::Float:
            return "float";
    }
    return "?";
}

// Brings an angle into (-180, 180]. fmod keeps the sign of its input, so both corrections are
// needed: 270 becomes -90, -270 becomes 90, and -180 becomes 180.
float Wrap180(float degrees) {
    float d = std::fmod(degrees, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

// Euler angles of a rotation, choosing between its two equal triples the one with the least tilt
// (pitch and roll): a pet turned 180 degrees reads as (0, 180, 0), not (180, 0, 180), so a clip that
// animates only one axis keeps the others as they look.
glm::vec3 StableEuler(const glm::quat& q) {
    // For a half turn read as (180, 0, 180), a has a tilt of 360 while b wraps to (0, 180, 0) with
    // a tilt of 0, so b is returned.
    const glm::vec3 e = glm::degrees(glm::eulerAngles(q));
    const glm::vec3 a(Wrap180(e.x), Wrap180(e.y), Wrap180(e.z));
    const glm::vec3 b(Wrap180(e.x + 180.f), Wrap180(180.f - e.y), Wrap180(e.z + 180.f));
    // The small margin lets a win near-ties, so rounding noise does not flip the result between
    // the two triples from one frame to the next.
    return std::abs(b.x) + std::abs(b.z) + 1e-3f < std::abs(a.x) + std::abs(a.z) ? b : a;
}

// A runaway frame (a huge delta on a short looping clip) fires at most this many passes of events.
constexpr double kMaxEventPasses = 64;

}  // namespace

// Hashes the whole text once and compares it with both forms, so a bare state name and a
// layer-qualified one both match.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int h = Animator::StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs, so hashes may be kept in static constants.
    uint32_t h = 2166136261u;
    // Reading bytes as unsigned keeps non-ASCII names from being sign-extended, which would give
    // different hashes where plain char is signed.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // The upper half of the unsigned range becomes negative, so a negative id is a valid hash and
    // must not be treated as "none".
    return static_cast<int>(h);
}

void Animator::SetSpriteLookup(SpriteLookup lookup) {
    SpriteLookupSlot() = std::move(lookup);
}

// A failed load hands null to SetController, so the controller that was playing before is dropped
// as well.
bool Animator::LoadController(std::string_view name) {
    SetController(AnimatorController::Load(name));
    return controller_ != nullptr;
}

// Reset has to follow at once: the values, groups and curve pointers still describe the old
// controller, which may already be gone after the assignment. Reset clears them without reading
// through them.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Reset();
}

void Animator::OnEnable() {
    Reset();
}

void Animator::Reset() {
    // Bumped here too because removing the controller returns before EnterState; an event handler
    // that does so must still stop the event loop.
    ++stateSerial_;
    values_.clear();
    groups_.clear();
    curves_.clear();
    state_ = -1;
    if (!controller_) return;
    // Values are pushed in parameter order, so an index from FindParameter addresses both lists.
    // Triggers start at 0.
    for (const auto& p : controller_->Parameters())
        values_.push_back(p.type == PType::Float ? p.defaultFloat
                                                 : (p.type == PType::Bool && p.defaultBool ? 1.f : 0.f));
    EnterState(controller_->DefaultState(), 0.f);
}

// A state without a clip counts as one second long, so exit times work there too: exit time 2 is
// reached after two seconds at speed 1. Like StateLoops, it needs a controller and a valid state_.
float Animator::StateLength() const {
    const auto& clip = controller_->States()[static_cast<size_t>(state_)].clip;
    return clip ? clip->Length() : 1.f;
}

bool Animator::StateLoops() const {
    const auto& clip = controller_->States()[static_cast<size_t>(state_)].clip;
    return clip && clip->IsLooping();
}

// state_ must be assigned before StateLength is called, since the length is read from the new
// state.
void Animator::EnterState(int state, float normalizedTime) {
    state_ = state;
    ++stateSerial_;
    // Play's default of minus infinity, a NaN and negative times all start at the beginning.
    const float start = std::isfinite(normalizedTime) && normalizedTime > 0.f ? normalizedTime : 0.f;
    // Whole passes are kept: 2.25 on a 2 s clip starts the clock at 4.5 s. Events before the
    // starting point are not raised.
    stateTime_ = static_cast<double>(start) * StateLength();
    eventsFromStart_ = true;
    BindClip();
}

// Resolves paths once per state entry, so a child added or renamed later is not picked up until a
// state is entered again.
void Animator::BindClip() {
    groups_.clear();
    curves_.clear();
    const auto& clip = controller_->States()[static_cast<size_t>(state_)].clip;
    GameObject* self = GetGameObject();
    // Without a clip the groups stay empty and ApplyPose writes nothing, leaving the object in the
    // pose it had.
    if (!clip || !self) return;
    // These point into the clip's own vector, so they are valid only while that clip lives;
    // rebinding replaces them on every state change.
    for (const auto& c : clip->Curves()) curves_.push_back(&c);
    // Sorting puts curves with the same path side by side so that a group can be a plain range. It
    // is stable so that, of two curves on the same numeric property, the later one in the clip
    // still wins.
    std::stable_sort(
        curves_.begin(), curves_.end(),
        [](const AnimationClip::Curve* a, const AnimationClip::Curve* b) { return a->path < b->path; });
    // Paths "", "Arm", "Arm" give the ranges 0 to 1 and 1 to 3. A path that finds no object loses
    // only its own curves, with one warning per binding.
    for (size_t i = 0; i < curves_.size();) {
        size_t j = i;
        while (j < curves_.size() && curves_[j]->path == curves_[i]->path) ++j;
        const std::string& path = curves_[i]->path;
        GameObject* target = path.empty() ? self : self->Find(path);
        if (!target) {
            Debug::LogWarning("Animator: clip \"" + clip->Name() + "\" animates \"" + path +
                                  "\", which is not under this object",
                              self);
        } else {
            Group g;
            g.target = Ref<GameObject>(target);
            g.first = i;
            g.count = j - i;
            groups_.push_back(g);
        }
        i = j;
    }
}

// Finds the state by its bare name only, then leaves the layer check and the restart rule to the
// hash overload. That overload also accepts the hash of a layer-qualified name.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!controller_) {
        Debug::LogWarning("Animator: Play(\"" + std::string(stateName) + "\") without a controller", this);
        return;
    }
    const int s = controller_->FindState(stateName);
    if (s < 0) {
        Debug::LogWarning("Animator.Play: state \"" + std::string(stateName) + "\" could not be found", this);
        return;
    }
    Play(controller_->States()[static_cast<size_t>(s)].nameHash, layer, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    if (!controller_) return;
    // Negative layers, including the default -1, mean the same as layer 0.
    if (layer > 0) {
        Debug::LogWarning("Animator.Play: layer " + std::to_string(layer) + " does not exist", this);
        return;
    }
    const int s = controller_->FindStateByHash(stateNameHash);
    if (s < 0) {
        Debug::LogWarning(
            "Animator.Play: state hash " + std::to_string(stateNameHash) + " could not be found", this);
        return;
    }
    // Without a time, a state already playing goes on.
    if (s == state_ && !std::isfinite(normalizedTime)) return;
    // Reached for another state, or for the current one when a finite time was given: Play with
    // time 0 restarts a state that is already playing.
    EnterState(s, normalizedTime);
}

int Animator::Param(int id, PType type, std::string_view shownName) const {
    const int i = controller_ ? controller_->FindParameter(id) : -1;
    const std::string name = shownName.empty() ? std::to_string(id) : std::string(shownName);
    if (i < 0) {
        Debug::LogWarning("Animator: parameter '" + name + "' does not exist", this);
        return -1;
    }
    const PType actual = controller_->Parameters()[static_cast<size_t>(i)].type;
    if (actual != type) {
        Debug::LogWarning(
            "Animator: parameter '" + name + "' is a " + TypeName(actual) + ", not a " + TypeName(type),
            this);
        return -1;
    }
    return i;
}

// Goes through the same hash as the id overloads, so a name and its StringToHash id reach the same
// parameter.
int Animator::ParamByName(std::string_view name, PType type) const {
    return Param(StringToHash(name), type, name);
}

// Only raises a flag, which the next transition check reads. Setting it several times before then
// counts once.
void Animator::SetTrigger(std::string_view name) {
    if (int i = ParamByName(name, PType::Trigger); i >= 0) values_[static_cast<size_t>(i)] = 1.f;
}
void Animator::SetTrigger(int id) {
    if (int i = Param(id, PType::Trigger, {}); i >= 0) values_[static_cast<size_t>(i)] = 1.f;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = ParamByName(name, PType::Trigger); i >= 0) values_[static_cast<size_t>(i)] = 0.f;
}
void Animator::ResetTrigger(int id) {
    if (int i = Param(id, PType::Trigger, {}); i >= 0) values_[static_cast<size_t>(i)] = 0.f;
}
// An unknown name or a parameter of another type is logged and reads as false, as in GetBool.
bool Animator::IsTriggerSet(std::string_view name) const {
    const int i = ParamByName(name, PType::Trigger);
    return i >= 0 && values_[static_cast<size_t>(i)] != 0.f;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = ParamByName(name, PType::Bool); i >= 0) values_[static_cast<size_t>(i)] = value ? 1.f : 0.f;
}
void Animator::SetBool(int id, bool value) {
    if (int i = Param(id, PType::Bool, {}); i >= 0) values_[static_cast<size_t>(i)] = value ? 1.f : 0.f;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = ParamByName(name, PType::Bool);
    return i >= 0 && values_[static_cast<size_t>(i)] != 0.f;
}
bool Animator::GetBool(int id) const {
    const int i = Param(id, PType::Bool, {});
    return i >= 0 && values_[static_cast<size_t>(i)] != 0.f;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = ParamByName(name, PType::Float); i >= 0) values_[static_cast<size_t>(i)] = value;
}
void Animator::SetFloat(int id, float value) {
    if (int i = Param(id, PType::Float, {}); i >= 0) values_[static_cast<size_t>(i)] = value;
}
// Returns 0 for an unknown parameter, which only the logged warning tells apart from a stored 0.
float Animator::GetFloat(std::string_view name) const {
    const int i = ParamByName(name, PType::Float);
    return i >= 0 ? values_[static_cast<size_t>(i)] : 0.f;
}
float Animator::GetFloat(int id) const {
    const int i = Param(id, PType::Float, {});
    return i >= 0 ? values_[static_cast<size_t>(i)] : 0.f;
}

// Unlike Play, this logs nothing for an unknown state, so it suits probing for optional ones.
bool Animator::HasState(std::string_view stateName) const {
    return controller_ && controller_->FindState(stateName) >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layerIndex*/) const {
    AnimatorStateInfo info;
    if (!controller_ || state_ < 0) return info;
    const auto& s = controller_->States()[static_cast<size_t>(state_)];
    info.shortNameHash = s.nameHash;
    info.fullPathHash = s.fullPathHash;
    info.length = StateLength();
    // Not folded or clamped: 5 s into a 2 s clip gives 2.5, the whole part being the passes
    // completed. A clip that does not loop also goes beyond 1.
    info.normalizedTime = static_cast<float>(stateTime_ / info.length);
    info.speed = s.speed;
    info.loop = StateLoops();
    return info;
}

void Animator::LateUpdate() {
    Step(Time::deltaTime());
}

void Animator::Step(float deltaTime) {
    if (!controller_ || state_ < 0) return;
    const auto& s = controller_->States()[static_cast<size_t>(state_)];
    // A negative product becomes 0, so the clock never runs backwards; events and transitions are
    // still checked in such a frame.
    const double advance = std::max(0.0, static_cast<double>(deltaTime) * speed_ * s.speed);
    const double before = stateTime_;
    stateTime_ += advance;
    // Taken before the events run, to compare with afterwards.
    const unsigned serial = stateSerial_;
    FireEvents(before, stateTime_);
    // A handler may have destroyed this animator or removed its controller, and everything below
    // reads the current state.
    if (IsDestroyed() || !controller_ || state_ < 0) return;
    // A handler that changed the state has had its say for this frame.
    if (serial == stateSerial_) TryTransition();
    // Comes after the transition so that a newly entered state shows its first pose in this same
    // frame.
    ApplyPose();
}

// Raises the events in the span after from, up to and including to. An event exactly on a frame
// boundary thus fires in the frame that ends there and not again in the next.
void Animator::FireEvents(double from, double to) {
    // The first advance after entering a state also includes from itself, or an event at the
    // starting time would never fire. The flag is cleared even when the clip has no events.
    const bool inclusive = eventsFromStart_;
    eventsFromStart_ = false;
    // Held here: a handler may swap the controller, and with it this clip.
    const std::shared_ptr<const AnimationClip> clip = controller_->States()[static_cast<size_t>(state_)].clip;
    if (!clip || clip->Events().empty()) return;
    const double length = clip->Length();
    const unsigned serial = stateSerial_;
    // An exception from a handler is reported and the remaining events still fire. A false result
    // means the handler destroyed the animator or changed its state, so the old clip's remaining
    // events are dropped.
    auto fire = [&](const AnimationEvent& e) {
        try {
            onClipEvent.Invoke(e);
        } catch (const std::exception& ex) {
            Engine::ReportException(ex, this);
        }
        return !IsDestroyed() && serial == stateSerial_;
    };
    auto due = [&](double t) { return (t > from || (inclusive && t >= from)) && t <= to; };
    if (!clip->IsLooping()) {
        for (const auto& e : clip->Events())
            if (due(e.time) && !fire(e)) return;
        return;
    }
    // Pass k of a looping clip puts each event at k * length + its time.
    const double firstPass = std::floor(std::max(from, 0.0) / length);
    // On a 2 s clip, going from 3.5 to 4.5 visits passes 1 and 2: an event at 0.5 is tested at 2.5
    // and 4.5 and fires once, at 4.5. Passes beyond the cap are skipped for good, as the clock has
    // already moved on.
    const double lastPass = std::min(std::floor(to / length), firstPass + kMaxEventPasses);
    for (double k = firstPass; k <= lastPass; ++k)
        for (const auto& e : clip->Events())
            if (due(k * length + e.time) && !fire(e)) return;
}

// All conditions must hold. An empty list holds too, which is how a transition with only an exit
// time passes.
bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    using Mode = AnimatorController::ConditionMode;
    for (const auto& c : t.conditions) {
        const float v = values_[static_cast<size_t>(c.parameter)];
        switch (c.mode) {
            case Mode::If:
                if (v == 0.f) return false;
                break;
            case Mode::IfNot:
                if (v != 0.f) return false;
                break;
            // Written as a negated comparison so that a NaN parameter fails both Greater and Less.
            // A value equal to the threshold fails both as well.
            case Mode::Greater:
                if (!(v > c.threshold)) return false;
                break;
            case Mode::Less:
                if (!(v < c.threshold)) return false;
                break;
        }
    }
    return true;
}

// Tries the any-state transitions before the state's own, each in list order, and takes at most
// one per call.
bool Animator::TryTransition() {
    const auto& all = controller_->Transitions();
    const float normalized = static_cast<float>(stateTime_ / StateLength());
    auto attempt = [&](int index) {
        const auto& t = all[static_cast<size_t>(index)];
        // Without this, an any-state transition on a bool that stays true would re-enter its own
        // target every frame and hold it at the start. A state's own transition to itself is not
        // affected.
        if (t.from < 0 && t.to == state_ && !t.canTransitionToSelf) return false;
        // Compared with the unfolded time, so 1.5 on a looping clip means one and a half passes,
        // and the test stays passed from then on.
        if (t.hasExitTime && normalized < t.exitTime) return false;
        if (!ConditionsHold(t)) return false;
        // Triggers are cleared only once every condition has held, so a transition that fails
        // halfway leaves them set for others.
        for (const auto& c : t.conditions)
            if (controller_->Parameters()[static_cast<size_t>(c.parameter)].type == PType::Trigger)
                values_[static_cast<size_t>(c.parameter)] = 0.f;
        // The new state starts at 0; any time by which the old one overshot its exit time is
        // discarded.
        EnterState(t.to, 0.f);
        return true;
    };
    for (int index : controller_->AnyStateTransitions())
        if (attempt(index)) return true;
    const auto& own = controller_->States()[static_cast<size_t>(state_)].transitions;
    for (int index : own)
        if (attempt(index)) return true;
    return false;
}

void Animator::ApplyPose() {
    if (groups_.empty()) return;
    const double length = StateLength();
    // At 5 s on a 2 s clip, a looping state samples at 1 s, while one that does not loop stays at
    // 2 s and holds its final pose.
    const float clipTime = static_cast<float>(StateLoops() ? std::fmod(stateTime_, length)
                                                           : std::min<double>(stateTime_, length));
    for (Group& g : groups_) ApplyGroup(g, clipTime);
}

// Starts from the target's current values and overwrites only the channels that have curves, so
// other code keeps control of the rest.
void Animator::ApplyGroup(Group& g, float t) {
    GameObject* target = g.target.Get();
    if (!target) return;
    Transform* tr = target->GetTransform();
    glm::vec3 pos = tr->LocalPosition();
    glm::vec3 scale = tr->LocalScale();
    glm::vec3 euler(0.f);
    bool movePos = false, moveScale = false, turn = false, tint = false;
    bool eulerRead = false;
    // A SpriteRenderer takes precedence; the Graphic is looked up only without one. With neither,
    // the white colour is a placeholder that is not written anywhere.
    SpriteRenderer* sr = target->GetComponent<SpriteRenderer>();
    Graphic* graphic = sr ? nullptr : target->GetComponent<Graphic>();
    Color color = sr ? sr->GetColor() : (graphic ? graphic->GetColor() : Color::White());

    for (size_t i = g.first; i < g.first + g.count; ++i) {
        const AnimationClip::Curve& c = *curves_[i];
        const float v = c.curve.Evaluate(t);
        // The range tests and subtractions below depend on the enumerators' order: LocalScaleY is
        // 7 and LocalScaleX is 6, giving component 1. Inserting an enumerator inside a block would
        // shift the components.
        const auto p = static_cast<int>(c.property);
        if (p <= static_cast<int>(AnimatedProperty::LocalPositionZ)) {
            pos[p - static_cast<int>(AnimatedProperty::LocalPositionX)] = v;
            movePos = true;
        } else if (p <= static_cast<int>(AnimatedProperty::LocalEulerZ)) {
            // Read once, at the first angle curve; reading again for the next would wipe out the
            // axis just set.
            if (!eulerRead) {
                const bool untouched = g.wroteRotation && tr->LocalRotation() == g.writtenRotation;
                euler = untouched ? g.writtenEuler : StableEuler(tr->LocalRotation());
                eulerRead = true;
            }
            euler[p - static_cast<int>(AnimatedProperty::LocalEulerX)] = v;
            turn = true;
        } else if (p <= static_cast<int>(AnimatedProperty::LocalScaleZ)) {
            scale[p - static_cast<int>(AnimatedProperty::LocalScaleX)] = v;
            moveScale = true;
        } else if (p <= static_cast<int>(AnimatedProperty::ColorA)) {
            float* channel[] = {&color.r, &color.g, &color.b, &color.a};
            *channel[p - static_cast<int>(AnimatedProperty::ColorR)] = v;
            tint = true;
        } else {
            const auto& clip = controller_->States()[static_cast<size_t>(state_)].clip;
            // Rounds down, so a value of 1.9 between keys still shows frame 1.
            const int frame = static_cast<int>(std::floor(v));
            if (frame == g.lastFrame || frame < 0 || frame >= static_cast<int>(clip->SpriteNames().size()))
                continue;
            // Remembered before the lookup, so a missing sprite is logged once instead of every
            // frame while the curve stays on it.
            g.lastFrame = frame;
            const auto& lookup = SpriteLookupSlot();
            std::shared_ptr<Sprite> sprite =
                lookup ? lookup(clip->SpriteNames()[static_cast<size_t>(frame)]) : nullptr;
            if (!sprite) {
                Debug::LogWarning(
                    "Animator: no sprite \"" + clip->SpriteNames()[static_cast<size_t>(frame)] + "\"", this);
                continue;
            }
            if (sr)
                sr->SetSprite(std::move(sprite));
            else if (auto* image = target->GetComponent<Image>())
                image->SetSprite(std::move(sprite));
        }
    }
    if (movePos) tr->SetLocalPosition(pos);
    if (moveScale) tr->SetLocalScale(scale);
    if (turn) {
        tr->SetLocalEulerAngles(euler);
        // Read back from the transform instead of computed here, so that next frame's exact
        // comparison matches unless something else turned the object.
        g.writtenRotation = tr->LocalRotation();
        g.writtenEuler = euler;
        g.wroteRotation = true;
    }
    if (tint) {
        if (sr)
            sr->SetColor(color);
        else if (graphic)
            graphic->SetColor(color);
    }
}

}  // namespace engine
