#pragma once
#include "core/data/CareType.h"
#include "platform/engine/CloneMap.h"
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
    engine::Ref<engine::Text> PercentText;

    void PlayUpArrow() { PlayArrow(UpArrowParticle, true); }
    void PlayDownArrow() { PlayArrow(DownArrowParticle, false); }
    void StopArrows();
    bool IsUpArrowPlaying() const { return UpArrowParticle && UpArrowParticle->ActiveSelf(); }
    bool IsDownArrowPlaying() const { return DownArrowParticle && DownArrowParticle->ActiveSelf(); }
    // Fades the percent text in, counts it from previous to current as "{0}%", holds it, fades it out.
    void PercentTextAppearAnimation(int previous, int current);
    // A little shake when the pet refuses this care.
    void RefusalWiggle();

    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void PlayArrow(engine::Ref<engine::GameObject>& arrow, bool up);
    engine::tween::Sequence _percent{nullptr};
    engine::tween::Tween _upTween, _downTween, _wiggle;
};
