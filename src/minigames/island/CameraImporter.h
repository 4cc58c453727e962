#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Camera;
}

namespace CollectiblesLand::Scripts::Camera {

class BasicCameraController;

// Puts the right controller on the island camera: touch on a phone, mouse elsewhere.
class CameraImporter : public engine::Component {
public:
    engine::Ref<engine::Camera> mainCamera;
    bool isMobile = false;

    BasicCameraController* CameraController() const { return _cameraController.Get(); }
    void Initialize();
    // Removes every controller from the camera's object and installs a fresh one.
    void OnDeviceChanged();

private:
    engine::Ref<BasicCameraController> _cameraController;
};

}  // namespace CollectiblesLand::Scripts::Camera
