/*
 * Links a scroll view and a field both ways: the view's listener copies its position in, and
 * OnValidate pushes the field out.
 */
#include "ui/widgets/ScrollViewController.h"

#include "platform/engine/Delegate.h"
#include "platform/engine/GameObject.h"

void ScrollViewController::Awake() {
    _scrollView.Reset(GetComponent<engine::ScrollRect>());
    engine::Ref<ScrollViewController> self(this);
    if (auto* view = _scrollView.Get())
        view->onValueChanged().AddListener(engine::Delegate<void(glm::vec2)>([self](glm::vec2 position) {
            if (auto* controller = self.Get()) controller->OnValueChanged(position);
        }));
}

void ScrollViewController::OnValueChanged(glm::vec2 position) {
    // While this is set, OnValidate returns early, so a position that came from the view is not
    // written back to it.
    _internalUpdate = true;
    verticalNormalizedPosition = position.y;
    OnValidate();
    _internalUpdate = false;
}

void ScrollViewController::OnValidate() {
    if (_internalUpdate) return;
    if (auto* view = _scrollView.Get()) view->SetVerticalNormalizedPosition(verticalNormalizedPosition);
}
