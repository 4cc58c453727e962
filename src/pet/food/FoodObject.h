#pragma once
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

// A food model of the kitchen's carousel. A tap on it feeds the pet: one unit leaves the stock and a
// copy of the model flies to the pet's mouth, shrinking; on arrival the pet eats, the food's stats
// are added and Hungry rises by 45. Above Hungry 90 the pet refuses a food in stock.
class FoodObject : public engine::Component {
public:
    FoodObject() = default;
    TIBBELOT_CLONEABLE(FoodObject)

    static constexpr int kRefuseAbove = 90;
    static constexpr int kHungryGain = 45;
    static constexpr float kTapScale = 1.25f;
    static constexpr float kTapHalf = 0.125f;
    static constexpr float kFullPetBlockSeconds = 2.f;

    engine::Fresh<bool> IsActiveAction = false;
    std::string FoodID;
    float speed = 5.f;

    // The tap on the model.
    void FoodAction();
    // The shop on its food tab.
    void ShowShop();
    // Copies of this model still flying to the pet.
    int FlightsInAir() const { return _flights; }
    // The copy flying to the pet, or none: a copy carries its own flight, so the flight lands even when
    // the model that started it is deactivated or destroyed meanwhile.
    bool IsFlyingCopy() const { return _isCopy; }

    void Start() override;
    void Update() override;

private:
    void StartScaleAnimation();
    engine::Task<> ScaleAnimation();
    void DuplicateAndMoveObject();
    engine::Task<> MoveToPosition(engine::Ref<engine::GameObject> copy, glm::vec3 target);
    void PerformPostMoveActions(engine::GameObject* copy);

    engine::Fresh<glm::vec3> initLocalScale{1.f};
    engine::OwnedRoutine scaleAnimationRoutine;
    engine::Fresh<int> _flights = 0;
    // On a copy: the model it was copied from (gone once that model is destroyed).
    engine::Fresh<engine::Ref<FoodObject>> _origin;
    engine::Fresh<bool> _isCopy = false;
};
