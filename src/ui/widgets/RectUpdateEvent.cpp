/*
 * Watches a rect's size by comparing it in LateUpdate with the last one reported.
 */
#include "ui/widgets/RectUpdateEvent.h"

#include "platform/engine/GameObject.h"

void RectUpdateEvent::Awake() {
    _rect.Reset(engine::RectTransform::Of(GetGameObject()));
}

void RectUpdateEvent::LateUpdate() {
    if (!_rect) _rect.Reset(engine::RectTransform::Of(GetGameObject()));
    engine::RectTransform* rect = _rect.Get();
    if (!rect) return;
    const glm::vec2 size = rect->Rect().Size();
    if (size == _lastSize) return;
    // Stored before the call, so a listener's own resize is reported next frame.
    _lastSize = size;
    if (onUpdateRect) onUpdateRect(rect);
}
