#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/AnimationEvent.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace engine {

class Sprite;

// Plays a controller's states on its object in game time. Each frame (in LateUpdate): the state's time
// advances, the clip events passed fire once per pass, then the first transition whose conditions hold
// switches the state at once (no blending), consuming the triggers it tested; then the clip's pose is
// applied. A trigger stays set until a transition consumes it or ResetTrigger withdraws it.
// Enabling the animator starts its default state with every parameter at its default.
class Animator : public Component {
public:
    TIBBELOT_CLONEABLE(Animator)
    Animator() = default;

    using SpriteLookup = std::function<std::shared_ptr<Sprite>(const std::string& name)>;

    static int StringToHash(std::string_view name);
    // How clip sprite names become sprites (the sprite library registers itself here).
    static void SetSpriteLookup(SpriteLookup lookup);

    // Loads assets/animations/<name>.json; false (logged) when missing or malformed, and the
    // animator then has no controller.
    bool LoadController(std::string_view name);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

    // Starts the state at normalizedTime; without one, a state already playing goes on and another
    // starts from its beginning. An unknown state is logged and changes nothing. Only layer 0 exists.
    void Play(std::string_view stateName, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    void Play(int stateNameHash, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());

    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    // Whether a trigger is waiting to be consumed.
    bool IsTriggerSet(std::string_view name) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex = 0) const;
    bool HasState(std::string_view stateName) const;

    // Playback rate over every state's own speed; a negative rate holds the pose.
    float Speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }

    // Raised for every clip event passed, on the animator's object.
    Event<const AnimationEvent&> onClipEvent;

    // Advances by deltaTime seconds (the frame loop passes the game frame time).
    void Step(float deltaTime);

    void OnEnable() override;
    void LateUpdate() override;

private:
    // The curves of the playing clip that drive one object, applied together once per frame.
    struct Group {
        Ref<GameObject> target;
        size_t first = 0, count = 0;  // range in curves_
        // The rotation written last frame and the angles it came from: while nobody else turns the
        // object, the angles are reused instead of being read back from the quaternion, which could
        // come back as a different but equal triple and spoil a single animated axis.
        glm::quat writtenRotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 writtenEuler{0.f};
        bool wroteRotation = false;
        int lastFrame = -1;
    };

    void Reset();
    void EnterState(int state, float normalizedTime);
    void BindClip();
    void ApplyPose();
    void ApplyGroup(Group& g, float clipTime);
    void FireEvents(double from, double to);
    bool TryTransition();
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    int Param(int id, AnimatorController::ParameterType type, std::string_view shownName) const;
    int ParamByName(std::string_view name, AnimatorController::ParameterType type) const;
    float StateLength() const;
    bool StateLoops() const;

    std::shared_ptr<const AnimatorController> controller_;
    Fresh<std::vector<float>> values_;  // per parameter: float value, or 0/1 for bools and triggers
    Fresh<int> state_ = -1;
    Fresh<double> stateTime_ = 0.0;       // seconds of clip time since the state began (speeds applied)
    Fresh<bool> eventsFromStart_ = true;  // the next advance includes events at the state's time 0
    Fresh<unsigned> stateSerial_ = 0u;    // bumped on every state change, so event handlers can switch states
    float speed_ = 1.f;
    Fresh<std::vector<Group>> groups_;
    Fresh<std::vector<const AnimationClip::Curve*>> curves_;
};

}  // namespace engine
