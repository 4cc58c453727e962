#pragma once
#include <string>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace minigames {

// A UI node centred at centre of its parent's centre, size by size: how the game fields place their
// parts (in the field's own units).
engine::GameObject* PlaceNode(engine::GameObject* parent, const std::string& name, glm::vec2 centre,
                              glm::vec2 size);

}  // namespace minigames
