/*
 * Holds the settings and the running state of a two-part face. The public fields are filled in
 * first, because OnEnable builds the blinkers from them; the expression methods then switch
 * between fixed faces and blinking. The private part keeps the pending reset, the default state
 * and the blinkers.
 */
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "pet/Blinker.h"
#include "platform/engine/Component.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Ref.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

// The pet's face: two renderers (eyes, mouth) whose sprites are swapped. The eyes and the mouth blink
// on their own; fixed faces (like, eat, sleep, sad) pause the blinking.
class FaceController : public engine::Component {
public:
    TIBBELOT_CLONEABLE(FaceController)
    FaceController() = default;
    ~FaceController() override;

    enum class FaceDefaultState { None = 0, Sad = 1 };

    // Either part may be empty. The getters use at(), which throws for an index outside the list,
    // so callers ask IsAvailableEyes or IsAvailableMouth first.
    struct FaceSetting {
        Blinker::Frames eyeTextures;
        Blinker::Frames mouthTextures;
        bool IsAvailableEyes() const { return !eyeTextures.empty(); }
        bool IsAvailableMouth() const { return !mouthTextures.empty(); }
        std::shared_ptr<engine::Sprite> GetEyes(int index) const {
            return eyeTextures.at(static_cast<size_t>(index));
        }
        std::shared_ptr<engine::Sprite> GetMouth(int index) const {
            return mouthTextures.at(static_cast<size_t>(index));
        }
    };

    // How long the eat face and a like face with reset last.
    static constexpr float kTimedFaceSeconds = 1.5f;

    engine::Ref<engine::SpriteRenderer> eyesRenderer, mouthRenderer;
    bool enableEyeBlink = true;
    Blinker::Frames eyeBlinkTextures;
    float eyeBlinkAnimationDuration = 0.05f;
    float eyeBlinkMinInterval = 2.f, eyeBlinkMaxInterval = 5.f;
    int eyeBlinkCount = 2;
    // Off unless the model turns it on, unlike the eyes.
    bool enableMouthBlink = false;
    Blinker::Frames mouthBlinkTextures;
    float mouthBlinkAnimationDuration = 0.08f;
    float mouthBlinkMinInterval = 4.f, mouthBlinkMaxInterval = 8.f;
    int mouthBlinkCount = 2;
    FaceSetting sleepFaceSetting, likeFaceSetting, sadFaceSetting, eatFaceSetting;

    // With reset the face ends after kTimedFaceSeconds; without it, it stays until another
    // expression or a reset replaces it.
    void SetLikeExpression(bool reset);
    void SetEatExpression();
    void SetSleepExpression();
    void ResetExpression();
    void SetDefaultFace(FaceDefaultState defaultState);
    FaceDefaultState GetDefaultFace() const { return _defaultState; }
    // Reaches the two regular blinkers but not the sleep one.
    void SetExpressionActive(bool active);
    void ApplyFaceSetting(const FaceSetting& faceSetting);

    bool IsResetPending() const { return static_cast<bool>(_corResetExpression); }
    const Blinker* EyeBlinker() const { return _eyeBlinker.get(); }
    const Blinker* MouthBlinker() const { return _mouthBlinker.get(); }
    const Blinker* SleepMouthBlinker() const { return _sleepMouthBlinker.get(); }

    // Blinking starts when the model is created and again whenever it is enabled.
    void OnEnable() override;

private:
    bool CanBlinkEyes() const;
    bool CanBlinkMouth() const;
    void ScheduleReset();
    void CancelReset();
    void DropSleepMouthBlinker();
    engine::Task<> ResetLater();

    // Holds at most one pending reset, since ScheduleReset cancels the earlier one.
    engine::OwnedRoutine _corResetExpression;
    engine::Fresh<FaceDefaultState> _defaultState = FaceDefaultState::None;
    // The first two are null until OnEnable finds their part able to blink. The sleep one lives
    // from SetSleepExpression to the next ResetExpression.
    engine::Fresh<std::unique_ptr<Blinker>> _eyeBlinker, _mouthBlinker, _sleepMouthBlinker;
};
