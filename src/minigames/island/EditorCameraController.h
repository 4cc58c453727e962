#pragma once
#include "minigames/island/BasicCameraController.h"

namespace CollectiblesLand::Scripts::Camera {

// Mouse control on the desktop: a drag pans as a finger does (one that starts over the UI is ignored)
// and the wheel zooms.
class EditorCameraController : public BasicCameraController {
public:
    CameraOption CameraStartOption() const override {
        CameraOption option;
        option.zoomSpeed = 50.f;
        return option;
    }

protected:
    void UpdateCameraTransform() override;
    void Reset() override;

private:
    bool startPointerOverGameObject = false;
    bool _dragging = false;
};

}  // namespace CollectiblesLand::Scripts::Camera
