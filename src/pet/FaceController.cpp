/*
 * Swaps the sprites of the eyes and mouth renderers and tells the blinkers when a fixed face takes
 * over. A fixed face first marks the expression active, then writes its sprites, and is left
 * through ResetExpression, either called directly or run by the timed routine in
 * _corResetExpression. The default state decides what a reset returns to: ordinary blinking or the
 * lasting sad face.
 */
#include "pet/FaceController.h"

#include "platform/engine/OwnedRoutine.h"
#include "platform/world/SpriteRenderer.h"

FaceController::~FaceController() = default;

bool FaceController::CanBlinkEyes() const {
    return enableEyeBlink && eyesRenderer.Get() && !eyeBlinkTextures.empty();
}
bool FaceController::CanBlinkMouth() const {
    return enableMouthBlink && mouthRenderer.Get() && !mouthBlinkTextures.empty();
}

// A blinker is built on the first enable that passes its check and reused afterwards, so later
// enables only start it again.
void FaceController::OnEnable() {
    if (CanBlinkEyes()) {
        if (!_eyeBlinker)
            _eyeBlinker =
                std::make_unique<Blinker>(eyesRenderer.Get(), eyeBlinkTextures, eyeBlinkAnimationDuration,
                                          eyeBlinkMinInterval, eyeBlinkMaxInterval, eyeBlinkCount);
        _eyeBlinker->Start(this);
    }
    if (CanBlinkMouth()) {
        if (!_mouthBlinker)
            _mouthBlinker = std::make_unique<Blinker>(mouthRenderer.Get(), mouthBlinkTextures,
                                                      mouthBlinkAnimationDuration, mouthBlinkMinInterval,
                                                      mouthBlinkMaxInterval, mouthBlinkCount);
        _mouthBlinker->Start(this);
    }
}

void FaceController::SetExpressionActive(bool active) {
    // Blinkers that were never made are left alone.
    if (_eyeBlinker) _eyeBlinker->SetExpressionActive(active);
    if (_mouthBlinker) _mouthBlinker->SetExpressionActive(active);
}

// Shows frame 0 of each part. A part without textures keeps the sprite it has, so a setting may
// change the eyes alone.
void FaceController::ApplyFaceSetting(const FaceSetting& faceSetting) {
    if (faceSetting.IsAvailableEyes())
        if (engine::SpriteRenderer* r = eyesRenderer.Get()) r->SetSprite(faceSetting.GetEyes(0));
    if (faceSetting.IsAvailableMouth())
        if (engine::SpriteRenderer* r = mouthRenderer.Get()) r->SetSprite(faceSetting.GetMouth(0));
}

void FaceController::CancelReset() {
    _corResetExpression.Reset();
}

void FaceController::ScheduleReset() {
    CancelReset();
    _corResetExpression = engine::OwnedRoutine::Start(this, [this] { return ResetLater(); });
}

engine::Task<> FaceController::ResetLater() {
    co_await engine::Seconds(kTimedFaceSeconds);
    // Emptied before the face is restored, so SetDefaultFace no longer sees a pending reset.
    // Nothing is awaited after this point.
    _corResetExpression.Reset();
    ResetExpression();
}

void FaceController::SetLikeExpression(bool reset) {
    SetExpressionActive(true);
    ApplyFaceSetting(likeFaceSetting);
    // Without reset the like face stays until it is changed: a timed reset of an earlier face must
    // not end it.
    if (reset)
        ScheduleReset();
    else
        CancelReset();
}

void FaceController::SetEatExpression() {
    SetExpressionActive(true);
    ApplyFaceSetting(eatFaceSetting);
    ScheduleReset();
}

void FaceController::DropSleepMouthBlinker() {
    if (!_sleepMouthBlinker) return;
    // The routine was started on this component, so it is stopped before the blinker it belongs to
    // is freed.
    _sleepMouthBlinker->StopRoutine();
    _sleepMouthBlinker.reset();
}

void FaceController::SetSleepExpression() {
    // The sleep face lasts until reset: a pending timed reset must not end it.
    CancelReset();
    SetExpressionActive(true);
    ApplyFaceSetting(sleepFaceSetting);
    // Sleeping twice in a row must not leave two sleep blinkers on one mouth.
    DropSleepMouthBlinker();
    if (CanBlinkMouth()) {
        // Separate from _mouthBlinker, which the expression pauses: the sleeping mouth moves at
        // its own slower interval of 10 to 20.
        _sleepMouthBlinker = std::make_unique<Blinker>(mouthRenderer.Get(), mouthBlinkTextures,
                                                       mouthBlinkAnimationDuration, 10.f, 20.f, 2);
        _sleepMouthBlinker->Start(this);
    }
}

void FaceController::ResetExpression() {
    if (_mouthBlinker) _mouthBlinker->UpdateAnimationFrame(true);
    if (_eyeBlinker) _eyeBlinker->UpdateAnimationFrame(true);
    SetExpressionActive(_defaultState == FaceDefaultState::Sad);
    DropSleepMouthBlinker();
    // Written last, so the sad sprites are what remains on the renderers.
    if (_defaultState == FaceDefaultState::Sad) ApplyFaceSetting(sadFaceSetting);
}

// While a timed face shows, only the state is stored and ResetLater applies it: Sad set 0.5 s into
// eating appears 1 s later.
void FaceController::SetDefaultFace(FaceDefaultState defaultState) {
    _defaultState = defaultState;
    if (!_corResetExpression) ResetExpression();
}
