#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace drawn {

// Where a sprite's drawing, its pixels of more than a quarter opacity, lies on screen through the main
// camera: {left, bottom, right, top} in pixels.
glm::vec4 DrawnRect(const engine::SpriteRenderer& sr);
// The part of such a rect on the screen; Empty when none of it is.
glm::vec4 OnScreen(const glm::vec4& rect);
// The rect on the screen round every sprite an object shows.
glm::vec4 DrawnRectOnScreen(const engine::GameObject& object);
bool Empty(const glm::vec4& rect);
// Whether two such rects share pixels.
bool Overlap(const glm::vec4& a, const glm::vec4& b);

}  // namespace drawn
