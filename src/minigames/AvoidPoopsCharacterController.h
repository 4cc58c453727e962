#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace engine {
class BoxCollider;
class Camera;
}  // namespace engine

namespace AvoidPoops {

// Steers the play model left and right: a touch (or the mouse) on the left or right half of the screen,
// or the arrow keys; nothing over the interface. The model stays inside the camera's view.
class AvoidPoopsCharacterController : public engine::Component {
public:
    bool interactable = true;
    float speed = 2.5f;
    engine::Ref<engine::BoxCollider> collider;

    // Raised every steering frame with the axis (-1, 0 or +1).
    static engine::Event<float>& OnAxisUpdated();

    // The axis of this frame's input.
    static float ReadAxis();
    // The left and right limits of the model's centre at its depth.
    std::pair<float, float> HorizontalLimits() const;
    void PlayHappyFace();
    void ResetFace();

    void Update() override;
};

}  // namespace AvoidPoops
