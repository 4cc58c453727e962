#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/CanvasGroup.h"

// The base of the main UI's screen views; UIManager shows and hides them through their group.
class UIView : public engine::Component {
public:
    UIView() = default;
    TIBBELOT_CLONEABLE(UIView)

    engine::Ref<engine::CanvasGroup> _CanvasGroup;

    // Opacity 1 or 0; interaction and touch blocking follow.
    void SetVisible(bool visible) {
        if (auto* group = _CanvasGroup.Get()) {
            group->SetAlpha(visible ? 1.f : 0.f);
            group->SetInteractable(visible);
            group->SetBlocksRaycasts(visible);
        }
    }
    bool IsVisible() const { return _CanvasGroup && _CanvasGroup->Alpha() > 0.f; }
};
