#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Sprite;
class Transform;
}  // namespace engine

// What makes a fast spin read on a flat pet: faint copies of the body that trail behind it by a share
// of its turning speed, and swirling speed lines round it. The pieces live beside the spinning model
// (children of its parent) and go when the trail ends or the pet goes.
class SpinTrail {
public:
    static constexpr int GhostCount = 3;
    static constexpr const char* GhostName = "SpinGhost";
    static constexpr const char* WhirlName = "SpinWhirl";
    // How far behind, in seconds of turning, each ghost follows the one before it.
    static constexpr float GhostLagSeconds = 0.022f;
    // The speed lines' frames: "evo_whirl_0".. each a step further through a quarter turn.
    static constexpr int kWhirlFrames = 6;

    SpinTrail() = default;
    SpinTrail(const SpinTrail&) = delete;
    SpinTrail& operator=(const SpinTrail&) = delete;
    ~SpinTrail() { End(); }

    // Builds the pieces for a model whose body sprite is its child "Body"; a model without one gets the
    // speed lines only.
    void Begin(engine::Transform* model);
    // yaw: the model's turn now (degrees); speed: its turning speed (degrees per second); strength 0..1
    // fades the pieces in as the spin gathers pace.
    void Update(float yaw, float speed, float strength);
    void End();

private:
    engine::Ref<engine::Transform> _model;
    std::vector<engine::Ref<engine::GameObject>> _ghosts;
    engine::Ref<engine::GameObject> _whirl;
    std::vector<std::shared_ptr<engine::Sprite>> _whirlFrames;
    glm::vec3 _centre{0.f};
    glm::vec3 _whirlScale{1.f};
    float _whirlAngle = 0.f;
};
