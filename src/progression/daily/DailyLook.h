#pragma once
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/MoneyType.h"
#include "platform/engine/Color.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The pieces the daily popups are built of, in the popups' shared look (1080x1920 reference units).
namespace DailyLook {

// A popup's root under its layer: stretched, inactive, with the dim that keeps taps off the screen.
engine::GameObject* PopupRoot(engine::GameObject* parent, const std::string& name);
// The white panel with a coloured header band holding the localised title.
engine::GameObject* Panel(engine::GameObject* root, glm::vec2 size, const engine::Color& accent,
                          const std::string& titleKey);
// A text box at centre that shows key in the current language (empty key: set by code).
engine::Text* Caption(engine::GameObject* parent, const std::string& name, const std::string& key,
                      glm::vec2 centre, glm::vec2 size, int fontSize, const engine::Color& color,
                      bool outlined = false);
// A pill button with a localised label; the label is returned through labelOut when asked.
engine::Button* Pill(engine::GameObject* parent, const std::string& name, const std::string& key,
                     glm::vec2 centre, glm::vec2 size, const engine::Color& fill,
                     engine::Text** labelOut = nullptr);
// A horizontal gauge: the back and the fill image, whose fill amount is the share shown.
engine::Image* Gauge(engine::GameObject* parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                     const engine::Color& accent);
// The close button's face and press animation, top right of a panel of the given size.
engine::Button* CloseButton(engine::GameObject* panel, glm::vec2 panelSize);

// Money that reaches the player: the amount added, the money effect flying to the top bar's counter
// from a world position (or an overlay-canvas one) and the coin or gem sound.
void GrantMoney(Data::MoneyType type, int amount, glm::vec3 from, bool fromOverlayCanvas);

}  // namespace DailyLook
