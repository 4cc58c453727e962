#pragma once
#include "core/data/CareType.h"
#include "platform/engine/Ref.h"
#include "platform/engine/tween/Sequence.h"
#include "platform/engine/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIItem.h"

// One care button of the bottom bar with its gauge, its low marker, the rising and falling arrows and
// the counting percent text.
class CareItem : public UIItem {
public:
    CareItem() = default;
    TIBBELOT_CLONEABLE(CareItem)

    CareType ItemCareType = CareType::None;
    engine::Ref<engine::Image> ImgCareGauge;
    engine::Ref<engine::Image> ImgCareLowGauge;
    engine::Ref<engine::GameObject> UpArrowParticle;
    engine::Ref<engine::GameObject> DownArrowParticle;
    engine::Ref<engine::Text> carePercentText;
    // The wobble: each of its four swings goes to +rotationAngle, to -rotationAngle and back to 0 in
    // 2 x rotationDuration seconds.
    float rotationAngle = 10.f;
    float rotationDuration = 0.075f;

    void PlayUpArrow() { PlayArrow(UpArrowParticle, true); }
    void PlayDownArrow() { PlayArrow(DownArrowParticle, false); }
    void StopArrows();
    bool IsUpArrowPlaying() const { return UpArrowParticle && UpArrowParticle->ActiveSelf(); }
    bool IsDownArrowPlaying() const { return DownArrowParticle && DownArrowParticle->ActiveSelf(); }
    // Fades the percent text in to white while it counts from previous to current as "{0}%", holds it,
    // then fades it out: 1.5 s in all.
    void PercentTextAppearAnimation(int previous, int current);
    void PercentTextAppearAnimation(int current) { PercentTextAppearAnimation(current, current); }
    // The wobble that points the player at this care (another care was asked for first).
    void RotateAnimation();
    bool IsRotating() const { return _rotationSequence.IsActive(); }
    bool IsPercentTextPlaying() const { return _sequence.IsActive(); }

    void Start() override;
    void OnDestroy() override;

private:
    void PlayArrow(engine::Ref<engine::GameObject>& arrow, bool up);
    engine::Fresh<engine::tween::Sequence> _rotationSequence{nullptr}, _sequence{nullptr};
    engine::Fresh<engine::tween::Tween> _upTween, _downTween;
};
