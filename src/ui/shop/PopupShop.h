#pragma once
#include <map>

#include "platform/engine/Ref.h"
#include "ui/UIItem.h"
#include "ui/UIPopup.h"
#include "ui/shop/ShopTab.h"

class ShopFoodTabPage;

// The shop: coin and gem counters in its header and one page per tab. Only the food tab sells yet;
// the money tab shows that it is coming.
class PopupShop : public UIPopup {
public:
    PopupShop() = default;
    TIBBELOT_CLONEABLE(PopupShop)
    static constexpr const char* Kind = "PopupShop";

    engine::Ref<engine::Button> CloseButton;
    engine::Ref<UIItem> coinUIItem, gemUIItem;
    std::map<ShopTab, engine::Ref<engine::GameObject>> tabPages;
    std::map<ShopTab, engine::Ref<UIItem>> tabButtons;
    engine::Ref<ShopFoodTabPage> foodPage;

    ShopTab CurrentTab() const { return _tab; }
    void SetTab(ShopTab tab);
    // Scrolls the food list at once so that that row stands at the top of the view.
    void ShopTabJumpToDataIndex(int row);
    void RefreshMoney();

protected:
    void OnShow() override;

private:
    ShopTab _tab = ShopTab::Food;
};

namespace ui {
// The shop, inactive, under the layer: PopupManager makes it on its first opening.
UIPopup* BuildShop(engine::GameObject* parent);
}  // namespace ui
