/*
 * Stops a ball that enters the goal and passes the goal's index to whoever has set the action.
 */
#include "minigames/football/GoalArea.h"

#include "minigames/football/Football.h"
#include "platform/engine/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace minigames {

void GoalArea::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.GetGameObject()->Name() != Football::kName) return;
    // Stopped before the report, so any velocity the action gives the ball survives.
    if (engine::Rigidbody2D* ball = other.AttachedRigidbody()) ball->SetVelocity(glm::vec2(0.f));
    const std::function<void(int)>& action = EnterGoalAreaAction;
    if (action) action(GoalAreaIndex);
}

}  // namespace minigames
