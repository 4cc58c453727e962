#pragma once
#include <functional>
#include <string_view>

namespace engine {
class GameObject;
}

namespace boot {

inline constexpr std::string_view kFirstScene = "Bootstrap";

// Registers the builders of the Bootstrap, Title and Ingame scenes.
void RegisterScenes();

// Temporary: the layer that owns the home adds its world objects to the in-game scene through this,
// under the scene's "World" root, until scenes take contributions.
void SetIngameWorldBuilder(std::function<void(engine::GameObject& worldRoot)> builder);

}  // namespace boot
