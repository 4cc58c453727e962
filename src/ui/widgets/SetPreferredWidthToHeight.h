#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

// Square cells in a horizontal layout: the preferred width follows the rect's height, late in every frame.
class SetPreferredWidthToHeight : public engine::Component {
public:
    SetPreferredWidthToHeight() = default;
    TIBBELOT_CLONEABLE(SetPreferredWidthToHeight)

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Fresh<engine::Ref<engine::LayoutElement>> _layoutElement;
    engine::Fresh<engine::Ref<engine::RectTransform>> _rect;
};
