#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/IngameWaypoint.h"
#include "core/InitializationRequired.h"
#include "core/data/FoodActionInfo.h"
#include "core/data/FoodData.h"
#include "core/input/TouchObject.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/engine/rx/CompositeDisposable.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine
class FoodObject;

// One entry of the kitchen's food row: a food model, its stock count and, at stock 0, a plus
// button to the shop.
class FoodItem : public engine::Component {
public:
    FoodItem() = default;
    TIBBELOT_CLONEABLE(FoodItem)

    std::vector<engine::Ref<engine::GameObject>> foodObjs;  // one per food-table row, in its order
    engine::Ref<engine::GameObject> countPanel;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::GameObject> plusButton;
    std::string FoodID;
    engine::Ref<engine::GameObject> currentFoodObj;
    engine::Ref<FoodObject> foodObject;
    int index = -1;

    void Setup(const std::string& foodID, int count);
    void SetCount(int count);
    int Count() const { return _count; }

private:
    int _count = 0;
};

// The plus button of an entry with no stock: opens the shop's food tab.
class FoodPlusButton : public TouchObject {
public:
    FoodPlusButton() = default;
    TIBBELOT_CLONEABLE(FoodPlusButton)

protected:
    void OnClick() override;
    void OnReleased() override {}
};

// The kitchen's food row: three entries in view (left, centre, right) over five anchors, sliding by one
// with wrap-around; its canvas shows only at the kitchen waypoint.
class FoodCarousel : public InitializationRequired<FoodCarousel> {
public:
    FoodCarousel() = default;
    TIBBELOT_CLONEABLE(FoodCarousel)
    enum class ShiftDirection { Left = 0, Right = 1 };

    engine::Ref<engine::Transform> foodContentTr;
    std::vector<engine::Ref<engine::Transform>> foodPositions;  // off-left, left, centre, right, off-right
    engine::Ref<engine::GameObject> canvasObj;
    engine::Fresh<std::vector<engine::Ref<FoodItem>>> foodItemList;
    float moveSpeed = 5.f;
    // Builds one entry under the carousel's content.
    std::function<FoodItem*(engine::GameObject* parent)> foodTemplate;

    int CurrentIdx() const { return currentIdx; }
    bool IsMoving() const { return isMoving; }
    FoodItem* GetFoodItem(const std::string& foodId) const;
    // The entries at anchors 1, 2 and 3.
    FoodItem* LeftItem() const { return ItemAt(0); }
    FoodItem* CentreItem() const { return ItemAt(1); }
    FoodItem* RightItem() const { return ItemAt(2); }
    void CenterFood(const std::string& foodId);
    void RefreshCount();
    void OnFoodAction(const Data::FoodActionInfo& info);
    void OnUpdateWayPoint(IngameWaypoint waypoint);
    void OnLeftArrowClick();
    void OnRightArrowClick();
    void ShiftFoods(ShiftDirection direction);

    void Start() override;
    void OnDestroy() override;

protected:
    void OnInitialize() override;

private:
    FoodItem* ItemAt(int offset) const;
    void ShiftLeft();
    void ShiftRight();
    void Place(FoodItem* item, int anchor);
    engine::Task<> MoveToPosition(engine::Ref<FoodItem> item, glm::vec3 target, bool deactivateAtEnd);
    void StartSlide(FoodItem* item, int anchor, bool deactivateAtEnd);

    engine::Fresh<int> currentIdx = 0;
    engine::Fresh<bool> isMoving = false;
    engine::Fresh<std::vector<engine::OwnedRoutine>> _slides;
    engine::Fresh<engine::rx::CompositeDisposable> _subscriptions;
    Data::FoodData::FoodListener _foodListener{this, &FoodCarousel::OnFoodAction};
};

// An arrow of the food row.
class FoodArrow : public TouchObject {
public:
    FoodArrow() = default;
    TIBBELOT_CLONEABLE(FoodArrow)
    engine::Ref<FoodCarousel> carousel;
    bool left = true;

protected:
    void OnClick() override;
    void OnReleased() override {}
};
