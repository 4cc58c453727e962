/*
 * Records where the ball's body stands on the first Init and puts it back there at rest;
 * ResetToStart runs Init itself, so it needs no earlier setup.
 */
#include "minigames/football/Football.h"

#include "platform/physics2d/Rigidbody2D.h"

namespace minigames {

engine::Rigidbody2D* Football::Body() const {
    return GetComponent<engine::Rigidbody2D>();
}

void Football::Init() {
    if (initialised_) return;
    initialised_ = true;
    startPosition_ = Body()->Position();
}

void Football::ResetToStart() {
    Init();
    engine::Rigidbody2D* body = Body();
    body->SetPosition(startPosition_);
    body->SetVelocity(glm::vec2(0.f));
    body->SetAngularVelocity(0.f);
}

}  // namespace minigames
