#pragma once
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/tween/Ease.h"
#include "platform/engine/tween/Tween.h"
#include "platform/ui/Image.h"

// A colour loop that asks for a tap: the graphic tweens through its colours, one after another, for
// ever, and gets its own colour back when stopped.
class ClickMeAnim : public engine::Component {
public:
    ClickMeAnim() = default;
    TIBBELOT_CLONEABLE(ClickMeAnim)

    engine::Ref<engine::Image> targetGraphic;
    std::vector<engine::Color> colors;
    float PingPongDuration = 0.5f;
    engine::tween::Ease PingPongEase = engine::tween::Ease::Linear;
    bool PlayWhenEnabled = false;
    engine::Fresh<engine::Color> originalColor = engine::Color::White();
    engine::Fresh<engine::tween::Tween> ColorTween;

    // Nothing without a graphic or without colours. Playing again starts over from the graphic's own
    // colour, never from one reached half way.
    void Play();
    void Stop();
    bool IsPlaying() const { return ColorTween.IsActive() && ColorTween.IsPlaying(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { ColorTween.Kill(); }

private:
    void TweenToCurrent();
    engine::Fresh<int> i = 0;
};
