#pragma once
#include <string>

#include "core/data/FoodData.h"
#include "platform/engine/Ref.h"
#include "platform/engine/rx/Subscription.h"
#include "ui/UIItem.h"
#include "ui/food/InvenFoodItem.h"

namespace engine {
class GameObject;
}

// The bottom bar's food stock panel: a grid of the player's foods. A tap on a food in stock feeds the
// pet at once and sends a picture of the food to it; a tap on an empty one opens the shop at that food.
// Above Hungry 90 the pet refuses.
class FoodInventory : public UIItem {
public:
    FoodInventory() = default;
    TIBBELOT_CLONEABLE(FoodInventory)
    // A copy sets itself up on its own.

    static constexpr int kRefuseAbove = 90;
    static constexpr int kHungryGain = 45;
    static constexpr float kFlightSeconds = 0.2f;
    static constexpr float kFlightRise = 20.f;
    static constexpr float kFullPetBlockSeconds = 2.f;
    static constexpr const char* kNoControllerError = "foodItemController is null";

    engine::Ref<InvenFoodItemController> foodItemController;

    // Every Add and every notified Subtract of the stock reloads the list, for as long as the returned
    // subscription is kept.
    [[nodiscard]] engine::rx::Subscription Subscribe();
    void SetFoodItems();
    void Clicked(InvenFoodItem* item);
    // Once, when the panel has its list: the list's tap goes to Clicked and the list is filled.
    void SetUp();
    // Pictures of foods still on their way to the pet.
    int FlightsInAir() const { return _flights; }

    void OnEnable() override;
    void Start() override;

private:
    void OnFoodAction(const Data::FoodActionInfo& info);
    void FlyToPet(InvenFoodItem* item);
    void OnArrived();

    engine::Fresh<bool> _setUp = false;
    engine::Fresh<int> _flights = 0;
};

namespace ui {
// The panel with its grid, in the look of the shop's food cards, under parent.
FoodInventory* BuildFoodInventory(engine::GameObject* parent);
}  // namespace ui
