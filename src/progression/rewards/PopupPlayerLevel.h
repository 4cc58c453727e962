#pragma once
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/rx/Subscription.h"
#include "ui/UIItem.h"
#include "ui/UIPopup.h"

class ScrollViewSnapper;
namespace engine {
class Button;
class GridLayoutGroup;
class ScrollRect;
}  // namespace engine

// One row of the player-level list; row i is level i + 1.
class PlayerLevelUIItem : public UIItem {
public:
    PlayerLevelUIItem() = default;
    TIBBELOT_CLONEABLE(PlayerLevelUIItem)
};

// The list of every player level with the pet's portrait on the present one, the present level and its
// experience gauge; opened from the level pill of the top bar.
class PopupPlayerLevel : public UIPopup {
public:
    PopupPlayerLevel() = default;
    TIBBELOT_CLONEABLE(PopupPlayerLevel)
    static constexpr const char* Kind = "PopupPlayerLevel";

    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::GridLayoutGroup> gridLayoutGroup;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<UIItem> character;
    engine::Ref<UIItem> levelInfo;

    // The first call wires the close button, collects the rows, makes the snapper and lets the level
    // display open the list again; later calls do nothing.
    void Init();
    const std::vector<engine::Ref<PlayerLevelUIItem>>& Items() const { return _items; }
    // The row the portrait sits on: the present level's, the last row for a level past the list.
    int RowOfLevel(int level) const;
    // The gauge's fill: experience over need, full when nothing more is needed.
    static float GaugeFill(int exp, int needExp);

    void OnEnable() override;
    void OnDisable() override;

    static UIPopup* Build(engine::GameObject* parent);

protected:
    void OnShow() override;

private:
    void ApplyLevel(int level, int exp);

    std::vector<engine::Ref<PlayerLevelUIItem>> _items;
    engine::Ref<ScrollViewSnapper> _snapper;
    engine::Fresh<engine::rx::Subscription> _disposable;
    engine::Fresh<bool> _isInitialized{false};
};
