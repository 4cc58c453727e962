#pragma once
#include "platform/engine/CloneMap.h"
#include "platform/engine/Ref.h"
#include "ui/UIItem.h"
#include "ui/UIView.h"

// The full-screen choice of an evolution: a level-up of the present species, a new species, the skin
// page, or close. UIManager fills it and answers its buttons.
class EvolutionView : public UIView {
public:
    EvolutionView() = default;
    TIBBELOT_CLONEABLE(EvolutionView)
    engine::Ref<UIItem> levelUpButton, newSkinButton, skinChangeButton, closeButton;
    void RemapReferences(const engine::CloneMap& map) override {
        UIView::RemapReferences(map);
        for (auto* r : {&levelUpButton, &newSkinButton, &skinChangeButton, &closeButton}) map.Remap(*r);
    }
};
