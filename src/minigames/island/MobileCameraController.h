#pragma once
#include <map>

#include "minigames/island/BasicCameraController.h"

namespace CollectiblesLand::Scripts::Camera {

// Touch control: one finger pans, two fingers pinch the field of view. A finger that went down over the
// UI neither pans nor, when both did, zooms.
class MobileCameraController : public BasicCameraController {
protected:
    void UpdateCameraTransform() override;
    void Reset() override;

private:
    // Per finger: whether it went down over the UI.
    std::map<int, bool> _touchStates;
    bool _moveStart = false;
};

}  // namespace CollectiblesLand::Scripts::Camera
