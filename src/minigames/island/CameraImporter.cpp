/*
 * Chooses a touch or mouse controller from the platform and swaps it in on the camera's object.
 * OnDeviceChanged uses isMobile as it stands and can be called again after that flag changes.
 */
#include "minigames/island/CameraImporter.h"

#include "minigames/island/EditorCameraController.h"
#include "minigames/island/MobileCameraController.h"
#include "platform/device/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/world/Camera.h"

namespace CollectiblesLand::Scripts::Camera {

void CameraImporter::Initialize() {
    const auto platform = engine::Application::Platform();
    isMobile = platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IOS;
    OnDeviceChanged();
}

void CameraImporter::OnDeviceChanged() {
    engine::Camera* camera = mainCamera.Get();
    if (!camera) return;
    // The removal below must be immediate: with a deferred one GetComponent would keep finding the
    // same controller and the loop wouldn't end.
    engine::GameObject* go = camera->GetGameObject();
    while (auto* old = go->GetComponent<BasicCameraController>()) engine::DestroyImmediate(old);
    BasicCameraController* controller =
        isMobile ? static_cast<BasicCameraController*>(go->AddComponent<MobileCameraController>())
                 : go->AddComponent<EditorCameraController>();
    _cameraController.Reset(controller);
    // Applies the start option, so every swap also resets the camera's pose and field of view.
    controller->Initialize(camera);
}

}  // namespace CollectiblesLand::Scripts::Camera
