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
    const float start = up ? -10.f : 10.f;
    const float travel = up ? 50.f : -50.f;
    auto* image = go->GetComponent<engine::Image>();
    engine::Ref<engine::Image> img(image);
    tween =
        engine::tween::To([] { return 0.f; },
                          [ref, img, start, travel](float t) {
                              auto p = ref->AnchoredPosition();
                              ref->SetAnchoredPosition({p.x, start + travel * t});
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
    if (UpArrowParticle) UpArrowParticle->SetActive(false);
    if (DownArrowParticle) DownArrowParticle->SetActive(false);
}

void CareItem::PercentTextAppearAnimation(int previous, int current) {
    auto* text = PercentText.Get();
    if (!text) return;
    _percent.Kill();
    engine::Ref<engine::Text> ref(text);
    text->GetGameObject()->SetActive(true);
    text->SetText(std::to_string(previous) + "%");
    text->SetColor(text->GetColor().WithAlpha(0.f));
    auto setAlpha = [ref](float a) { ref->SetColor(ref->GetColor().WithAlpha(a)); };
    auto alpha = [ref] { return ref->GetColor().a; };
    _percent = engine::tween::Sequence();
    _percent.Append(engine::tween::To(alpha, setAlpha, 1.f, 0.15f));
    _percent.Append(engine::tween::To(
        [previous] { return static_cast<float>(previous); },
        [ref](float v) { ref->SetText(std::to_string(static_cast<int>(std::lround(v))) + "%"); },
        static_cast<float>(current), 0.45f));
    _percent.AppendInterval(0.6f);
    _percent.Append(engine::tween::To(alpha, setAlpha, 0.f, 0.3f));
    _percent.SetLink(*text->GetGameObject());
}

void CareItem::RefusalWiggle() {
    auto* t = GetGameObject()->GetTransform();
    _wiggle.Kill(true);
    engine::Ref<engine::Transform> ref(t);
    _wiggle = engine::tween::Punch([ref] { return ref->LocalEulerAngles(); },
                                   [ref](glm::vec3 e) { ref->SetLocalEulerAngles(e); }, glm::vec3(0, 0, 14),
                                   0.4f, 8)
                  .SetLink(*GetGameObject());
}

void CareItem::OnDestroy() {
    _percent.Kill();
    _upTween.Kill();
    _downTween.Kill();
    _wiggle.Kill();
}

void CareItem::RemapReferences(const engine::CloneMap& map) {
    UIItem::RemapReferences(map);
    map.Remap(ImgCareGauge);
    map.Remap(ImgCareLowGauge);
    map.Remap(UpArrowParticle);
    map.Remap(DownArrowParticle);
    map.Remap(PercentText);
}
