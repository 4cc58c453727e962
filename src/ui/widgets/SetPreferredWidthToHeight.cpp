/*
 * Copies the rect's height into the layout element's preferred width in LateUpdate, skipping
 * frames where the window has no area or either component is absent.
 */
#include "ui/widgets/SetPreferredWidthToHeight.h"

#include "platform/engine/GameObject.h"
#include "ui/widgets/LayoutGuard.h"

void SetPreferredWidthToHeight::Awake() {
    _layoutElement.Reset(GetComponent<engine::LayoutElement>());
    _rect.Reset(engine::RectTransform::Of(GetGameObject()));
}

void SetPreferredWidthToHeight::LateUpdate() {
    engine::LayoutElement* element = _layoutElement.Get();
    engine::RectTransform* rect = _rect.Get();
    if (!element || !rect || !ui::WindowHasArea()) return;
    element->SetPreferredWidth(rect->Rect().height);
}
