/*
 * Turns one set of scene-filled settings into a running tween. PlayAnimation writes the start
 * value to the element, builds the tween for the chosen kind of motion, then adds ease, delay,
 * loops and a link to the element's object. ResetToStartValues writes the same start value without
 * starting anything.
 */
#include "ui/UIAnimationProperties.h"

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/tween/Factory.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace {

// The anchored position has only x and y, so the depth comes from the local position.
glm::vec3 AnchoredPosition3D(const engine::RectTransform& rt) {
    return glm::vec3(rt.AnchoredPosition(), rt.LocalPosition().z);
}

void SetAnchoredPosition3D(engine::RectTransform& rt, const glm::vec3& p) {
    rt.SetAnchoredPosition(glm::vec2(p));
    // Read after the anchored position is set, so x and y are already current and writing the
    // vector back changes only z.
    glm::vec3 local = rt.LocalPosition();
    if (local.z != p.z) {
        local.z = p.z;
        rt.SetLocalPosition(local);
    }
}

// The x and y angles are set to zero, so a tilt about those axes is not kept.
void SetRotationZ(engine::RectTransform& rt, float degrees) {
    rt.SetLocalEulerAngles(glm::vec3(0.f, 0.f, degrees));
}

}  // namespace

engine::tween::Tween UIAnimationProperties::PlayAnimation() {
    engine::RectTransform* element = uiElement.Get();
    if (!element) return {};
    engine::Ref<engine::RectTransform> rt(element);
    engine::tween::Tween tween;
    switch (animationType) {
        case AnimationType::Move:
            // The tween takes its starting point from the getter, which reads the element, so the
            // start value has to be in place first.
            SetAnchoredPosition3D(*element, startOffset);
            tween = engine::tween::To([rt] { return AnchoredPosition3D(*rt); },
                                      [rt](glm::vec3 p) { SetAnchoredPosition3D(*rt, p); }, endOffset,
                                      animationDuration);
            break;
        case AnimationType::Scale:
            element->SetLocalScale(startScale);
            tween =
                engine::tween::To([rt] { return rt->LocalScale(); },
                                  [rt](glm::vec3 s) { rt->SetLocalScale(s); }, endScale, animationDuration);
            break;
        case AnimationType::Rotate: {
            SetRotationZ(*element, startRotation);
            // The angle is tweened as a number, so a turn past 180 degrees goes the long way as set.
            auto angle = std::make_shared<float>(startRotation);
            // Getter and setter share one number because Euler angles read back from a transform
            // can come back wrapped. From 0 to 720 the number simply climbs, and the element makes
            // two full turns.
            tween = engine::tween::To([angle] { return *angle; },
                                      [rt, angle](float a) {
                                          *angle = a;
                                          SetRotationZ(*rt, a);
                                      },
                                      endRotation, animationDuration);
            break;
        }
        case AnimationType::Fade: {
            engine::GameObject* g = element->GetGameObject();
            auto* group = g->GetComponent<engine::CanvasGroup>();
            // A fade works through a canvas group, so an element without one gets it here; a later
            // ResetToStartValues then finds it.
            if (!group) group = g->AddComponent<engine::CanvasGroup>();
            group->SetAlpha(startAlpha);
            engine::Ref<engine::CanvasGroup> gr(group);
            const float start = startAlpha;
            tween = engine::tween::To([gr, start] { return gr ? gr->Alpha() : start; },
                                      [gr](float a) {
                                          if (gr) gr->SetAlpha(a);
                                      },
                                      endAlpha, animationDuration);
            break;
        }
        default:
            return {};
    }
    if (useCurve)
        tween.SetEase(curve);
    else
        tween.SetEase(easeType);
    // The link ends the tween along with the element's object. The move, scale and rotate
    // callbacks use the element without a check and depend on that.
    return tween.SetDelay(delay).SetLoops(loops, loopType).SetLink(*element->GetGameObject());
}

void UIAnimationProperties::ResetToStartValues() {
    engine::RectTransform* element = uiElement.Get();
    if (!element) return;
    switch (animationType) {
        case AnimationType::Move:
            SetAnchoredPosition3D(*element, startOffset);
            break;
        case AnimationType::Scale:
            element->SetLocalScale(startScale);
            break;
        case AnimationType::Rotate:
            SetRotationZ(*element, startRotation);
            break;
        case AnimationType::Fade:
            if (auto* group = element->GetGameObject()->GetComponent<engine::CanvasGroup>())
                group->SetAlpha(startAlpha);
            break;
    }
}
