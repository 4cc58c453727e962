#pragma once
#include <map>

#include "core/data/tables/CharacterType.h"
#include "platform/engine/Ref.h"
#include "ui/UIItem.h"
#include "ui/UIPopup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The species grid: one item per species, shown once that species is unlocked. Once every species is
// collected, a tap on one makes it the pet's look (the pet keeps its evolved species and level).
class PopupEvolutionTree : public UIPopup {
public:
    PopupEvolutionTree() = default;
    TIBBELOT_CLONEABLE(PopupEvolutionTree)

    static constexpr const char* Kind = "PopupEvolutionTree";

    engine::Ref<engine::Button> CloseButton;
    std::map<CharacterType, engine::Ref<UIItem>> CharUIItems;
    engine::Ref<engine::Text> DescText;

    void UpdateUIItems();
    void SetText();
    void OnClick(CharacterType character);

    void Awake() override;
    void OnEnable() override;

private:
    bool _wired = false;
};
