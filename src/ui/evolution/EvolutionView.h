#pragma once
#include "platform/engine/Ref.h"
#include "ui/UIItem.h"
#include "ui/UIView.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The full-screen choice of an evolution: a level-up of the present species, a new species, the skin
// page, or close. UIManager fills it and answers its buttons.
class EvolutionView : public UIView {
public:
    EvolutionView() = default;
    TIBBELOT_CLONEABLE(EvolutionView)
    engine::Ref<UIItem> levelUpButton, newSkinButton, skinChangeButton, closeButton;
    // The pet as it looks now, large, with its level.
    engine::Ref<engine::Image> petImage;
    engine::Ref<engine::Text> petLevelText;
};
