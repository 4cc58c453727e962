/*
 * Animates a care button: rising and falling arrows, a counting percent text and a wobble. Each
 * effect has its own tween or sequence, so they can overlap, and starting one again kills its
 * earlier run first. The tweens are linked to the objects they move, and OnDestroy kills them all
 * as well.
 */
#include "ui/CareItem.h"

#include <cmath>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Factory.h"
#include "platform/ui/RectTransform.h"

void CareItem::PlayArrow(engine::Ref<engine::GameObject>& arrow, bool up) {
    auto* go = arrow.Get();
    if (!go) return;
    auto& tween = up ? _upTween : _downTween;
    tween.Kill();
    go->SetActive(true);
    auto* rt = go->GetComponent<engine::RectTransform>();
    if (!rt) return;
    engine::Ref<engine::RectTransform> ref(rt);
    engine::Ref<engine::GameObject> object(go);
    // The up arrow travels from y -10 to 40 and the down arrow from 10 to -40; x is left alone.
    const float start = up ? -10.f : 10.f;
    const float travel = up ? 50.f : -50.f;
    auto* image = go->GetComponent<engine::Image>();
    engine::Ref<engine::Image> img(image);
    tween =
        engine::tween::To([] { return 0.f; },
                          [ref, img, start, travel](float t) {
                              auto p = ref->AnchoredPosition();
                              ref->SetAnchoredPosition({p.x, start + travel * t});
                              // Opaque for the first 0.7 of the eased progress, then a linear
                              // fade: at t = 0.85 the alpha is 0.15 / 0.3 = 0.5.
                              if (img)
                                  img->SetColor(img->GetColor().WithAlpha(t < 0.7f ? 1.f : (1.f - t) / 0.3f));
                          },
                          1.f, 0.8f)
            .SetEase(engine::tween::Ease::OutQuad)
            .OnComplete([object] {
                if (object) object->SetActive(false);
            })
            .SetLink(*go);
}

void CareItem::StopArrows() {
    _upTween.Kill();
    _downTween.Kill();
    // A killed tween does not finish its travel, so the arrows are hidden here directly.
    if (UpArrowParticle) UpArrowParticle->SetActive(false);
    if (DownArrowParticle) DownArrowParticle->SetActive(false);
}

namespace {
// The shown z angle in -180..180, so that a tween to a small angle takes the short way.
float SignedZ(const engine::Transform& t) {
    // The remainder keeps its sign, so both ends need folding: 350 becomes -10 and -350 becomes
    // 10.
    float z = std::fmod(t.LocalEulerAngles().z, 360.f);
    if (z > 180.f) z -= 360.f;
    if (z < -180.f) z += 360.f;
    return z;
}
}  // namespace

void CareItem::Start() {
    UIItem::Start();
    // The text starts transparent, the state from which the percent animation fades it in.
    if (engine::Text* text = carePercentText.Get()) text->SetColor(engine::Color{0, 0, 0, 0});
}

void CareItem::PercentTextAppearAnimation(int previous, int current) {
    auto* text = carePercentText.Get();
    if (!text) return;
    _sequence.Kill();
    engine::Ref<engine::Text> ref(text);
    text->GetGameObject()->SetActive(true);
    text->SetText(std::to_string(previous) + "%");
    auto colour = [ref] { return ref->GetColor(); };
    auto setColour = [ref](engine::Color c) { ref->SetColor(c); };
    _sequence = engine::tween::Sequence();
    _sequence.Append(engine::tween::To(colour, setColour, engine::Color{1, 1, 1, 1}, 0.25f));
    // Joined to the fade in, so both start at 0 s. The count ends at 0.75 s, the hold at 1.25 s
    // and the fade out at 1.5 s.
    _sequence.Join(engine::tween::To(
        [previous] { return static_cast<float>(previous); },
        [ref](float v) { ref->SetText(std::to_string(static_cast<int>(std::lround(v))) + "%"); },
        static_cast<float>(current), 0.75f));
    _sequence.AppendInterval(0.5f);
    _sequence.Append(engine::tween::To(colour, setColour, engine::Color{0, 0, 0, 0}, 0.25f));
    // Dropping the finished sequence leaves an empty handle for IsPercentTextPlaying to read.
    _sequence.OnComplete([this] { _sequence = engine::tween::Sequence(nullptr); });
    _sequence.SetLink(*text->GetGameObject());
}

void CareItem::RotateAnimation() {
    _rotationSequence.Kill();
    engine::Ref<engine::Transform> ref(GetGameObject()->GetTransform());
    auto angle = [ref] { return SignedZ(*ref); };
    auto setAngle = [ref](float z) {
        glm::vec3 e = ref->LocalEulerAngles();
        ref->SetLocalEulerAngles({e.x, e.y, z});
    };
    auto swing = [&](float to, float duration) {
        return engine::tween::To(angle, setAngle, to, duration).SetEase(engine::tween::Ease::InOutSine);
    };
    // The outer swings cover half the distance of the middle one and get half its time, which
    // keeps the pace even. With the default 0.075 s one loop takes 0.15 s and all four 0.6 s.
    _rotationSequence = engine::tween::Sequence();
    _rotationSequence.Append(swing(rotationAngle, rotationDuration / 2.f));
    _rotationSequence.Append(swing(-rotationAngle, rotationDuration));
    _rotationSequence.Append(swing(0.f, rotationDuration / 2.f));
    _rotationSequence.SetLoops(4);
    _rotationSequence.SetLink(*GetGameObject());
}

void CareItem::OnDestroy() {
    _sequence.Kill();
    _rotationSequence.Kill();
    _upTween.Kill();
    _downTween.Kill();
}
