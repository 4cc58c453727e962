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
// The red game-over pill a game shows before its result, inactive.
engine::GameObject* GameOverPanel(engine::GameObject* root, glm::vec2 centre);
// A clear full-screen object that takes every touch while it is active; inactive.
engine::GameObject* TouchBlocker(engine::GameObject* root);

}  // namespace minigames
