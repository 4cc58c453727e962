#pragma once
#include <memory>

#include "core/GameEvents/GenericGameEventListener.h"
#include "core/StateMachine/AbstractState.h"
#include "platform/engine/Ref.h"

namespace CollectiblesLand::Scripts::ScreenCapture {
class ScreenShotController;
}

namespace CollectiblesLand::Scripts::Events::State {

// A photograph at the landmark in CollectibleItemClickEvent::ClickItem: the camera glides to the
// landmark's photo pose, the page lists who was photographed there, the pet poses and the capture
// button pops in. It ends, photographed or not, with the continue event. Without a landmark it raises
// that event at once instead of waiting for one that never comes.
class ScreenShotState : public Core::StateMachine::AbstractState {
public:
    explicit ScreenShotState(ScreenCapture::ScreenShotController* controller);
    engine::Task<> Execute() override;

private:
    engine::Ref<ScreenCapture::ScreenShotController> _shotController;
    std::shared_ptr<bool> _isShot = std::make_shared<bool>(false);
    std::unique_ptr<Share::GenericGameEventListener> _captureListener;
};

}  // namespace CollectiblesLand::Scripts::Events::State
