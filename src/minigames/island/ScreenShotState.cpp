/*
 * Takes the scene through one photograph, from the clicked landmark to the return to play. It
 * glides the camera to the landmark, opens the landmark's page, and starts the pet and the capture
 * button side by side. It then waits for whichever comes first, the capture event or the closing
 * of the page. Closing undoes everything here, while a shot hands over to the controller's Capture
 * with a callback that does the remaining undoing.
 */
#include "minigames/island/ScreenShotState.h"

#include "core/GameEvents/AbstractGameEvent.h"
#include "minigames/island/BasicCameraController.h"
#include "minigames/island/CameraImporter.h"
#include "minigames/island/CollectibleItemClickEvent.h"
#include "minigames/island/CollectiblesLevel.h"
#include "minigames/island/FocusState.h"
#include "minigames/island/LandChar.h"
#include "minigames/island/LandCharacterManager.h"
#include "minigames/island/ScreenShotController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/PopupManager.h"

namespace CollectiblesLand::Scripts::Events::State {

ScreenShotState::ScreenShotState(ScreenCapture::ScreenShotController* controller)
    : _shotController(controller) {
    _captureListener = std::make_unique<Share::GenericGameEventListener>();
    if (controller) _captureListener->m_Event = controller->captureEvent;
    // The handler writes through its own copy of the _isShot pointer and so needs nothing from
    // this object; Execute polls the same flag.
    _captureListener->EventHandler = [shot = _isShot] { *shot = true; };
    _captureListener->Subscribe();
}

engine::Task<> ScreenShotState::Execute() {
    ScreenCapture::ScreenShotController* controller = _shotController.Get();
    Item::CollectiblesLevel* landmark = CollectibleItemClickEvent::ClickItem.Get();
    if (!controller) co_return;
    if (!landmark) {
        // Nothing to present: go back at once.
        co_await engine::NextFrame();
        if (controller->continueEvent) controller->continueEvent->Raise();
        co_return;
    }
    // The click is used up here, so entering the state again without a new click takes the branch
    // above. Clearing the shot flag next keeps an earlier press from ending this wait at once.
    CollectibleItemClickEvent::ClickItem.Reset(nullptr);
    *_isShot = false;
    ScreenCapture::ScreenShotController::SetTopButtonsVisible(false);
    Camera::BasicCameraController* camera =
        controller->cameraImporter ? controller->cameraImporter->CameraController() : nullptr;
    if (camera) {
        camera->SetFieldOfView(camera->CopyCameraStartOption().startFov);
        if (engine::Transform* spot = landmark->cameraSpot.Get()) {
            FocusState glide(camera, CameraPose{spot->Position(), spot->Rotation()}, 0.5f);
            // Awaited, so the camera has finished its half-second glide before control is switched
            // off and the pet is posed.
            co_await glide.Execute();
        }
        camera->SetControl(false);
    }
    Character::LandChar* pet =
        controller->landCharacterManager ? controller->landCharacterManager->CurrentCharacter() : nullptr;
    engine::Ref<engine::Transform> petTransform(pet ? pet->GetGameObject()->GetTransform() : nullptr);
    // Saved before ShowCharacter moves the pet to its posing spot. Without a pet these are mere
    // fillers, as putPetBack then finds no transform and does nothing.
    const glm::vec3 petPosition = pet ? petTransform->Position() : glm::vec3(0.f);
    const glm::quat petRotation = pet ? petTransform->Rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
    // Captures by value because it may run from the share popup's closing, when this routine's
    // locals are gone.
    auto putPetBack = [petTransform, petPosition, petRotation] {
        if (engine::Transform* t = petTransform.Get()) {
            t->SetPosition(petPosition);
            t->SetRotation(petRotation);
        }
    };
    // Shared with the page's closing callback, which may be called after this routine has ended.
    auto closed = std::make_shared<bool>(false);
    engine::Ref<Item::CollectiblesLevel> held(landmark);
    if (PopupManager* popups = PopupManager::Instance())
        popups->ShowSpot(landmark, [closed] { *closed = true; });
    // On the controller, so that they end with the scene.
    (void)controller->StartRoutine(
        [controller, landmark]() { return controller->ShowCharacter(landmark, 1.f); });
    (void)controller->StartRoutine(
        [controller, landmark]() { return controller->ShowCaptureButton(landmark, 0.5f); });
    auto shot = _isShot;
    while (!*shot && !*closed) co_await engine::NextFrame();
    controller->HideCaptureButton();
    // The shot flag decides: if the press and the closing fall in the same frame, the photograph
    // is taken.
    if (!*shot) {
        if (camera) {
            camera->ResetCameraOption();
            camera->SetControl(true);
        }
        putPetBack();
        if (controller->continueEvent) controller->continueEvent->Raise();
        ScreenCapture::ScreenShotController::SetTopButtonsVisible(true);
        co_return;
    }
    // The page and the button must both be gone by now, since Capture waits just one frame before
    // it grabs the picture.
    if (PopupManager* popups = PopupManager::Instance()) popups->HideSpot();
    // A named action, not a temporary inside the co_await: the compiler destroys such temporaries twice.
    const std::function<void()> onComplete = [putPetBack] {
        putPetBack();
        ScreenCapture::ScreenShotController::SetTopButtonsVisible(true);
    };
    // If the landmark was destroyed during the wait, held yields null and Capture goes straight to
    // the ending, which still runs onComplete.
    co_await controller->Capture(held.Get(), onComplete);
}

}  // namespace CollectiblesLand::Scripts::Events::State
