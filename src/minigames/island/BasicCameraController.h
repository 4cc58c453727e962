#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "minigames/island/CameraOption.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Camera;
class EventSystem;
}  // namespace engine

namespace CollectiblesLand::Scripts::Camera {

// The player's control of the island camera: a drag pans it (with a short slide after release), a zoom
// changes its field of view, and the pan area follows the field of view: wider when zoomed in. Every
// change of the field of view, the player's or a scripted one, goes through SetFieldOfView so that the
// bounds always belong to the view in force.
class BasicCameraController : public engine::Component {
public:
    engine::Ref<engine::Camera> mainCamera;
    // The player's control; scripted moves turn it off.
    bool isActive = true;

    // Pan speed per pixel (negative: the island follows the finger) and the slide's smoothing time.
    float smoothTime = 0.2f;
    float speed = -0.5f;
    float maxX = 5.f, minX = -7.f, maxY = 10.f, minY = 3.f;
    float maxXAtMinFov = 10.f, minXAtMinFov = -14.f, maxYAtMinFov = 20.f, minYAtMinFov = 6.f;
    float maxXAtMaxFov = 5.f, minXAtMaxFov = -7.f, maxYAtMaxFov = 10.f, minYAtMaxFov = 3.f;

    virtual CameraOption CameraStartOption() const { return CameraOption{}; }
    CameraOption CopyCameraStartOption() const { return CameraStartOption().Copy(); }
    const CameraOption& Option() const { return _option; }
    float minFov() const { return _option.minFov; }
    float maxFov() const { return _option.maxFov; }
    bool IsInitialized() const { return _isInitialized; }
    glm::vec3 TargetPosition() const { return _targetPosition; }
    glm::vec2 CurrentSpeed() const { return _currentSpeed; }

    virtual void Initialize(engine::Camera* camera);
    // Back to the start option and pose.
    void ResetCameraOption();
    void ChangeCameraOption(const CameraOption& option);
    // The field of view, clamped to the option's range, then the bounds that follow it.
    void SetFieldOfView(float degrees);
    float FieldOfView() const;
    // The bounds for the present field of view; under the player's control the camera is pulled inside
    // them (a scripted pose may lie outside until control returns).
    void UpdateBounds();
    void SetControl(bool active) { isActive = active; }

    void Update() override;

protected:
    virtual void UpdateCameraTransform() = 0;
    // While control is off: the camera's pose is the target and no finger is followed.
    virtual void Reset();
    virtual bool IsPointerOverGameObject(int pointerId) const;

    // One pointer's pan: a start, a move (ignored when it began over the UI), and the end of the run.
    void BeginPan(glm::vec2 position);
    void MovePan(glm::vec2 position);
    void StopPan();
    // The pan speed applied to the camera within the bounds, then slowed down.
    void ApplySpeed();

    CameraOption _option;
    glm::vec2 _previousTouchPosition{0.f};
    glm::vec3 _targetPosition{0.f};
    glm::vec2 _currentSpeed{0.f};
    float dampVelocityX = 0.f, dampVelocityY = 0.f;
    engine::Ref<engine::EventSystem> _eventSystem;
    bool _isInitialized = false;
};

}  // namespace CollectiblesLand::Scripts::Camera
