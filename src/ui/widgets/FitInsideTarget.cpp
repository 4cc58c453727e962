#include "ui/widgets/FitInsideTarget.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "ui/widgets/LayoutGuard.h"

void FitInsideTarget::Awake() {
    _rect.Reset(engine::RectTransform::Ensure(GetGameObject()));
}

void FitInsideTarget::Update() {
    engine::RectTransform* target = TargetRect.Get();
    engine::RectTransform* own = _rect.Get();
    if (!target || !own || !ui::WindowHasArea()) return;
    // The own size unscaled: the rect, not its scaled bounds. An empty element has nothing to fit.
    const glm::vec2 ownSize = own->Rect().Size();
    const glm::vec2 targetSize = target->Rect().Size();
    if (ownSize.x <= 0.f || ownSize.y <= 0.f) return;
    const float s = std::min(targetSize.x / ownSize.x, targetSize.y / ownSize.y);
    own->SetLocalScale({s, s, 1.f});
}
