#pragma once
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"

class AbstractGameEvent;
class UIItem;

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace CollectiblesLand::Scripts {
namespace Camera {
class CameraImporter;
}
namespace Character {
class LandCharacterManager;
}
namespace Item {
class CollectiblesLevel;
}
}  // namespace CollectiblesLand::Scripts

namespace CollectiblesLand::Scripts::ScreenCapture {

// The capture button beside a posing pet: pops in, and raises the capture event when pressed.
class ScreenCaptureButton : public engine::Component {
public:
    engine::Ref<engine::Transform> scaleTarget;
    engine::Ref<UIItem> button;
    std::shared_ptr<AbstractGameEvent> captureEvent;
    // The world point the button stands at, seen through this camera.
    engine::Ref<engine::Camera> worldCamera;
    glm::vec3 worldPosition{0.f};

    void Awake() override;
    void LateUpdate() override;
    engine::Task<> ShowAnimation(float duration);

private:
    glm::vec3 _initialScale{1.f};
};

// Photographs at a landmark: the capture button, the pet posing at the landmark's spot, and the capture
// that records the species there and opens the share popup.
class ScreenShotController : public engine::Component {
public:
    engine::Ref<Character::LandCharacterManager> landCharacterManager;
    engine::Ref<Camera::CameraImporter> cameraImporter;
    std::shared_ptr<AbstractGameEvent> continueEvent;
    std::shared_ptr<AbstractGameEvent> captureEvent;
    engine::Ref<ScreenCaptureButton> captureButton;

    void HideCaptureButton();
    engine::Task<> ShowCaptureButton(Item::CollectiblesLevel* landmark, float duration);
    engine::Task<> ShowCharacter(Item::CollectiblesLevel* landmark, float duration);
    // Takes and records the photograph, then the share popup; its hiding ends the photograph. Without a
    // pet or a camera the same ending runs at once, with no picture.
    // onComplete is held by the caller until the routine ends.
    engine::Task<> Capture(Item::CollectiblesLevel* landmark, const std::function<void()>& onComplete);
    // The top bar's level, home and mini-game buttons.
    static void SetTopButtonsVisible(bool visible);

private:
    void EndPhotograph(const std::function<void()>& onComplete);
};

}  // namespace CollectiblesLand::Scripts::ScreenCapture
