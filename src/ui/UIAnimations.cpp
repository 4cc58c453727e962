/*
 * Builds a one-shot opacity pulse from two tweens of equal length, played one after the other.
 */
#include "ui/UIAnimations.h"

#include "platform/engine/Ref.h"
#include "platform/engine/tween/Factory.h"
#include "platform/ui/Image.h"

engine::tween::Sequence UIAnimations::PlayImageAlphaPulseAnimation(engine::Image* image, float duration) {
    if (!image) return engine::tween::Sequence(nullptr);
    engine::Ref<engine::Image> ref(image);
    auto fade = [ref](float alpha, float seconds) {
        return engine::tween::To([ref] { return ref->GetColor().a; },
                                 [ref](float a) {
                                     // The colour is read again on each update, so a change to
                                     // red, green or blue made meanwhile is kept.
                                     engine::Color c = ref->GetColor();
                                     c.a = a;
                                     ref->SetColor(c);
                                 },
                                 alpha, seconds);
    };
    // A duration of 1 gives 0.5 s up and 0.5 s down.
    const float half = duration * 0.5f;
    engine::tween::Sequence pulse;
    pulse.Append(fade(1.f, half)).Append(fade(0.f, half)).SetLink(*image);
    return pulse;
}
