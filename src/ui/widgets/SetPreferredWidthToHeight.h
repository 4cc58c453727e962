#pragma once
#include "platform/engine/CloneMap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

// Square cells in a horizontal layout: the preferred width follows the rect's height, late in every frame.
class SetPreferredWidthToHeight : public engine::Component {
public:
    SetPreferredWidthToHeight() = default;
    TIBBELOT_CLONEABLE(SetPreferredWidthToHeight)
    SetPreferredWidthToHeight(const SetPreferredWidthToHeight& other) : Component(other) {}

    void Awake() override;
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_layoutElement);
        map.Remap(_rect);
    }

private:
    engine::Ref<engine::LayoutElement> _layoutElement;
    engine::Ref<engine::RectTransform> _rect;
};
