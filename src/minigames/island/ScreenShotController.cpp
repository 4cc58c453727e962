/*
 * Runs the visible steps of photographing a pet at a landmark. The button and the pet pop in
 * through routines that advance once per frame, and pressing the button only raises an event.
 * Capture, started separately, freezes the camera, waits a frame, grabs the picture, records the
 * species and opens the share popup. Both the popup's closing and a capture that cannot begin lead
 * to EndPhotograph, which gives the camera back, runs the caller's completion and raises the
 * continue event.
 */
#include "minigames/island/ScreenShotController.h"

#include <algorithm>
#include <cmath>

#include "core/ExtendClass.h"
#include "core/GameEvents/AbstractGameEvent.h"
#include "core/data/CollectiblesLandSaveData.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "minigames/island/BasicCameraController.h"
#include "minigames/island/CameraImporter.h"
#include "minigames/island/CollectiblesLevel.h"
#include "minigames/island/LandChar.h"
#include "minigames/island/LandCharacterManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/share/FrameCapture.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Camera.h"
#include "services/share/PopupScreenShot.h"
#include "ui/MainViews.h"
#include "ui/PopupManager.h"
#include "ui/UIItem.h"
#include "ui/UIManager.h"

namespace CollectiblesLand::Scripts::ScreenCapture {

// ---- the button ----

void ScreenCaptureButton::Awake() {
    // Remembered before ShowAnimation first sets the scale to zero; each later pop-in grows back
    // to this size.
    if (engine::Transform* target = scaleTarget.Get()) _initialScale = target->LocalScale();
    if (UIItem* b = button.Get())
        b->Clickable(engine::Delegate<void()>([this] {
                         if (captureEvent) captureEvent->Raise();
                     }),
                     UIAudioType::CameraClick);
}

void ScreenCaptureButton::LateUpdate() {
    engine::Camera* camera = worldCamera.Get();
    auto* rect = engine::RectTransform::Of(GetGameObject());
    engine::Transform* parent = GetGameObject()->GetTransform()->Parent();
    auto* parentRect = parent ? engine::RectTransform::Of(parent->GetGameObject()) : nullptr;
    if (!camera || !rect || !parentRect) return;
    // Projected anew on each call, so the button stays on its world point while the camera moves
    // or zooms.
    rect->SetAnchoredPosition(
        ExtendClass::WorldPointToLocalPoint(worldPosition, parentRect, camera, nullptr));
}

engine::Task<> ScreenCaptureButton::ShowAnimation(float duration) {
    engine::Transform* target = scaleTarget.Get();
    if (!target) co_return;
    target->SetLocalScale(glm::vec3(0.f));
    float t = 0.f;
    // The routine sleeps between frames and the target may be destroyed meanwhile, so it is looked
    // up again through the Ref before each write.
    engine::Ref<engine::Transform> held(target);
    while (t < duration) {
        t += engine::Time::deltaTime();
        const float u = std::min(1.f, t / duration);
        // A small overshoot, as a button that pops in.
        const float s = 1.f + 2.70158f * std::pow(u - 1.f, 3.f) + 1.70158f * std::pow(u - 1.f, 2.f);
        // The curve starts at 0, passes its final size and settles: u = 0 gives 1 - 2.70158 +
        // 1.70158 = 0, u = 0.5 gives about 1.09, and u = 1 gives exactly 1.
        if (engine::Transform* h = held.Get()) h->SetLocalScale(_initialScale * s);
        co_await engine::NextFrame();
    }
    // Sets the exact final size, also when duration is zero or less and the loop never runs.
    if (engine::Transform* h = held.Get()) h->SetLocalScale(_initialScale);
}

// ---- the controller ----

void ScreenShotController::SetTopButtonsVisible(bool visible) {
    UIManager* ui = UIManager::Instance();
    TopView* top = ui ? ui->TopViewInstance.Get() : nullptr;
    if (!top) return;
    for (const engine::Ref<UIItem>* item : {&top->LevelInfo, &top->ToHomeButton, &top->MiniGame})
        if (UIItem* part = item->Get()) part->GetGameObject()->SetActive(visible);
}

void ScreenShotController::HideCaptureButton() {
    if (ScreenCaptureButton* b = captureButton.Get()) b->GetGameObject()->SetActive(false);
}

engine::Task<> ScreenShotController::ShowCaptureButton(Item::CollectiblesLevel* landmark, float duration) {
    ScreenCaptureButton* b = captureButton.Get();
    if (!b || !landmark) co_return;
    // A landmark without a button spot leaves the button at its previous world point.
    if (engine::Transform* spot = landmark->captureButtonSpot.Get()) b->worldPosition = spot->Position();
    b->GetGameObject()->SetActive(true);
    // Called by hand so the button is already at the new landmark when it appears, rather than
    // where it last stood.
    b->LateUpdate();
    co_await b->ShowAnimation(duration);
}

engine::Task<> ScreenShotController::ShowCharacter(Item::CollectiblesLevel* landmark, float duration) {
    Character::LandCharacterManager* manager = landCharacterManager.Get();
    Character::LandChar* pet = manager ? manager->CurrentCharacter() : nullptr;
    if (!pet || !landmark) co_return;
    engine::Transform* t = pet->GetGameObject()->GetTransform();
    // Moves the pet without remembering its former place; the caller must save the pose
    // beforehand, as ScreenShotState does.
    if (engine::Transform* spot = landmark->charSpot.Get()) {
        t->SetPosition(spot->Position());
        t->SetRotation(spot->Rotation());
    }
    // Read before the scale is zeroed, since it is the size to grow back to. Growth is linear:
    // 0.25 s into a 1 s duration the pet has a quarter of it.
    const glm::vec3 scale = t->LocalScale();
    engine::Ref<engine::Transform> held(t);
    float elapsed = 0.f;
    t->SetLocalScale(glm::vec3(0.f));
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        if (engine::Transform* h = held.Get()) h->SetLocalScale(scale * std::min(1.f, elapsed / duration));
        co_await engine::NextFrame();
    }
    if (engine::Transform* h = held.Get()) h->SetLocalScale(scale);
}

void ScreenShotController::EndPhotograph(const std::function<void()>& onComplete) {
    // The order matters to listeners: the camera is reset and under control again, then the
    // caller's cleanup runs, and only then does the continue event go out.
    if (Camera::BasicCameraController* controller =
            cameraImporter ? cameraImporter->CameraController() : nullptr) {
        controller->ResetCameraOption();
        controller->SetControl(true);
    }
    if (onComplete) onComplete();
    if (continueEvent) continueEvent->Raise();
}

engine::Task<> ScreenShotController::Capture(Item::CollectiblesLevel* landmark,
                                             const std::function<void()>& onComplete) {
    Character::LandCharacterManager* manager = landCharacterManager.Get();
    Character::LandChar* pet = manager ? manager->CurrentCharacter() : nullptr;
    Camera::BasicCameraController* controller = cameraImporter ? cameraImporter->CameraController() : nullptr;
    if (!pet || !controller || !controller->mainCamera || !landmark) {
        // Nothing to photograph: the photograph still ends as one does, camera and buttons back.
        EndPhotograph(onComplete);
        co_return;
    }
    // Control goes off first so that fingers cannot move the view, then the starting field of view
    // undoes any zoom before the frame is taken.
    controller->SetControl(false);
    controller->SetFieldOfView(controller->CopyCameraStartOption().startFov);
    // The frame after the page and the button went, so the picture shows the pet and the landmark.
    co_await engine::NextFrame();
    engine::PixelBuffer frame = engine::CaptureFrame();
    std::shared_ptr<engine::Sprite> picture;
    // An empty capture leaves picture null; the species is still recorded and the popup still
    // receives its setting.
    if (!frame.Empty())
        picture = engine::Sprite::Create("island_photo", frame.width, frame.height, std::move(frame.pixels));
    ::Data::StaticData::CollectiblesLandSaveData().AddTakePictureCharacter(landmark->key,
                                                                           pet->GetCharacterType());
    // The closing callback runs long after this routine has returned, so it holds its own copy of
    // onComplete instead of the reference passed in.
    PopupScreenShot::PopupScreenShotSetting setting(
        picture, Localization::Extend::ToLocalize(landmark->key),
        Localization::Extend::ToLocalize(landmark->ScreenShotDesc()),
        [this, onComplete] { EndPhotograph(onComplete); });
    setting.ShareDescription = "#티벨롯 #Tibbelot";
    if (PopupManager* popups = PopupManager::Instance()) popups->ShowScreenShot(setting);
}

}  // namespace CollectiblesLand::Scripts::ScreenCapture
