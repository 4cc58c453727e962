/*
 * Loops an image through a list of colours by chaining tweens: each one, on completing, advances
 * the index and starts the next. Play remembers the image's colour before the first tween, and
 * Stop kills the chain and puts that colour back. Enabling can start the loop, and disabling stops
 * it.
 */
#include "ui/ClickMeAnim.h"

#include "platform/engine/tween/Factory.h"

void ClickMeAnim::Play() {
    engine::Image* graphic = targetGraphic.Get();
    if (!graphic) return;
    // A running loop gives the graphic its own colour back first, so that is what is remembered.
    Stop();
    originalColor = graphic->GetColor();
    if (colors.empty()) return;
    i = 0;
    TweenToCurrent();
}

void ClickMeAnim::TweenToCurrent() {
    engine::Ref<engine::Image> graphic = targetGraphic;
    if (!graphic || colors.empty()) return;
    ColorTween = engine::tween::To([graphic] { return graphic->GetColor(); },
                                   [graphic](engine::Color c) {
                                       if (auto* g = graphic.Get()) g->SetColor(c);
                                   },
                                   colors[static_cast<size_t>(i) % colors.size()], PingPongDuration)
                     .SetEase(PingPongEase)
                     .SetTarget(graphic.Get())
                     .SetLink(*this)
                     .OnComplete([this] {
                         if (colors.empty()) return;
                         // Wraps to the first colour after the last: with three colours the index
                         // runs 0, 1, 2, 0.
                         i = (i + 1) % static_cast<int>(colors.size());
                         TweenToCurrent();
                     });
}

void ClickMeAnim::Stop() {
    // Without a running loop originalColor may be out of date, so the graphic's colour is left
    // alone.
    if (!IsPlaying()) return;
    ColorTween.Kill();
    if (auto* graphic = targetGraphic.Get()) graphic->SetColor(originalColor);
}

void ClickMeAnim::OnEnable() {
    if (PlayWhenEnabled) Play();
}

void ClickMeAnim::OnDisable() {
    Stop();
}
