#pragma once
#include <map>
#include <vector>

#include "platform/engine/Ref.h"
#include "ui/UIItem.h"
#include "ui/UIPopup.h"
#include "ui/shop/ShopTab.h"

class ShopFoodTabPage;
class ShopMoneyButton;
namespace engine {
class TabControl;
}

// The shop: coin and gem counters in its header and a tab control with one page per tab. The food tab
// sells; the money tab shows its offers' prices.
class PopupShop : public UIPopup {
public:
    PopupShop() = default;
    TIBBELOT_CLONEABLE(PopupShop)
    static constexpr const char* Kind = "PopupShop";

    engine::Ref<engine::Button> CloseButton;
    engine::Ref<UIItem> coinUIItem, gemUIItem;
    engine::Ref<engine::TabControl> tabController;
    std::map<ShopTab, int> tabIndex;
    std::map<ShopTab, engine::Ref<engine::GameObject>> tabPages;
    std::map<ShopTab, engine::Ref<UIItem>> tabButtons;
    std::vector<engine::Ref<ShopMoneyButton>> moneyButtons;
    engine::Ref<ShopFoodTabPage> foodPage;

    ShopTab CurrentTab() const { return _tab; }
    void SetTab(ShopTab tab);
    // Scrolls the food list at once so that that row stands at the top of the view.
    void ShopTabJumpToDataIndex(int row);
    void RefreshMoney();
    // The tab control's answer: the selected tab is remembered and its button lit.
    void OnTabSelected(int index);

protected:
    void OnShow() override;

private:

    ShopTab _tab = ShopTab::Food;
};

namespace ui {
// The shop, inactive, under the layer: PopupManager makes it on its first opening.
UIPopup* BuildShop(engine::GameObject* parent);
}  // namespace ui
