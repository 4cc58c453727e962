#pragma once
#include <string>

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
class Image;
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
// A pill button with a teal "Enabled" and a grey "Disabled" look, each with its label: localisation keys
// when localized, else plain texts. It shows enabled; interactableOnDisable keeps the grey look tappable.
struct LookLabels {
    std::string enabled, disabled;
    bool localized = true;
};
ButtonActive* TwoLookButton(engine::GameObject* parent, const std::string& name, const LookLabels& labels,
                            glm::vec2 centre, glm::vec2 size, bool interactableOnDisable = false);

// The frame of a popup: its root (stretched, inactive), a dim over the screen below and a white panel
// with a cream title band at its top.
struct PopupFrame {
    engine::GameObject* root = nullptr;
    engine::Image* dim = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* band = nullptr;
};
PopupFrame Frame(engine::GameObject* parent, const std::string& name, const std::string& panelName,
                 glm::vec2 panelCentre, glm::vec2 panelSize);

}  // namespace ServiceLook
