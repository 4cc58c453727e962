#pragma once
#include <string>

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
class Slider;
class Text;
class Toggle;
}  // namespace engine
class ButtonActive;

// Small pieces of the settings and bug-report popups, in the look of the other popups.
namespace ServiceLook {

// A label that keeps showing key in the current language.
engine::Text* LocalizedLabel(engine::GameObject* parent, const std::string& name, const std::string& key,
                             int fontSize, glm::vec2 centre, glm::vec2 size, bool leftAligned = false);
// A horizontal slider from 0 to 1 with a teal fill and a round handle.
engine::Slider* VolumeSlider(engine::GameObject* parent, const std::string& name, glm::vec2 centre,
                             float width);
// A tick box with its label on the right.
engine::Toggle* CheckBox(engine::GameObject* parent, const std::string& name, const std::string& labelKey,
                         glm::vec2 centre, float width);
// A pill button with an "Enabled" and a greyed "Disabled" look.
ButtonActive* TwoLookButton(engine::GameObject* parent, const std::string& name, const std::string& labelKey,
                            glm::vec2 centre, glm::vec2 size);

}  // namespace ServiceLook
