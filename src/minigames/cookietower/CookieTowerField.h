#pragma once
#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace minigames {

// The cookie tower's play area as its popup holds it: the tower canvas (a 2D physics field whose
// origin is the base layer's centre) and the templates of a layer and of the bonus coin, inactive.
struct CookieTowerField {
    static constexpr int kLookCount = 4;
    static constexpr float kLayerWidth = 600.f;
    static constexpr float kLayerHeight = 120.f;

    engine::GameObject* canvas = nullptr;
    engine::GameObject* layerTemplate = nullptr;
    engine::GameObject* coinTemplate = nullptr;

    // The canvas is placed with its origin at baseAt of parent.
    static CookieTowerField Build(engine::GameObject* parent, engine::GameObject* templateHolder,
                                  glm::vec2 baseAt);
    static const char* LookName(int look);
};

}  // namespace minigames
