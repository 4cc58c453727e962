#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/ScrollRect.h"

// Mirrors a scroll view's vertical position in a field, and moves the view when the field is set.
class ScrollViewController : public engine::Component {
public:
    ScrollViewController() = default;
    TIBBELOT_CLONEABLE(ScrollViewController)

    float verticalNormalizedPosition = 0.f;

    // The field was changed from outside (the scene's tools): the view moves there, unless the change is
    // the view's own position being copied in.
    void OnValidate();

    void Awake() override;

private:
    void OnValueChanged(glm::vec2 position);

    engine::Fresh<bool> _internalUpdate = false;
    engine::Fresh<engine::Ref<engine::ScrollRect>> _scrollView;
};
