#include "ui/UIManager.h"
#include "ui/food/FoodInventory.h"

void UIManager::SubscribeFoodInventory() {
    BottomView* bottom = BottomViewInstance.Get();
    auto* inventory = bottom ? dynamic_cast<FoodInventory*>(bottom->FoodInventory.Get()) : nullptr;
    // A bar whose food item is a plain item has no list to keep current.
    if (!inventory) {
        _foodInventorySubscription.Dispose();
        return;
    }
    _foodInventorySubscription = inventory->Subscribe();
}
