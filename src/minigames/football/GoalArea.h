#pragma once
#include <functional>

#include "platform/physics2d/PhysicsBehaviour2D.h"

namespace minigames {

// One goal's trigger: the ball entering it is stopped and the goal reported with the area's index.
class GoalArea : public engine::PhysicsBehaviour2D {
public:
    TIBBELOT_CLONEABLE(GoalArea)

    int GoalAreaIndex = -1;
    engine::Fresh<std::function<void(int)>> EnterGoalAreaAction;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace minigames
