#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "platform/engine/Color.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The pieces the reward popups share, in the look of the other popups.
namespace RewardLook {

// The popup's own object, stretched over its layer and inactive, with the dim that keeps taps off the
// screen below.
engine::GameObject* PopupRoot(engine::GameObject* parent, const char* kind, float dimAlpha = 0.45f);
// A white panel with a title ribbon of the accent's colour across its top, showing the title key.
engine::GameObject* TitledPanel(engine::GameObject* root, glm::vec2 centre, glm::vec2 size,
                                const engine::Color& accent, const std::string& titleKey, float ribbonWidth);
// A label of its own box that shows a text key in the current language.
engine::Text* Caption(engine::GameObject* parent, const std::string& name, const std::string& key,
                      glm::vec2 centre, glm::vec2 size, int fontSize, const engine::Color& color,
                      bool outlined);

}  // namespace RewardLook
