#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "platform/engine/Color.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class HeartSystem;
class MiniGamePopup;
class ReadyGoSystem;
class TimerSystem;
class UIItem;

// The pieces the mini games' popups are built from, in the look of the other popups.
namespace MiniGameLook {

// A full-screen popup root, inactive, with its dim.
engine::GameObject* PopupRoot(const std::string& name, engine::GameObject* parent, float dimAlpha);
// A white rounded panel centred at centre.
engine::GameObject* Panel(engine::GameObject* parent, const std::string& name, glm::vec2 centre,
                          glm::vec2 size);
// A text of its own box that follows the language and shows the key's text.
engine::Text* LocalizedLabel(engine::GameObject* parent, const std::string& name, const std::string& key,
                             glm::vec2 centre, glm::vec2 size, int fontSize, const engine::Color& color,
                             bool outlined = false);
// A plain text of its own box.
engine::Text* TextBox(engine::GameObject* parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                      int fontSize, const engine::Color& color, bool outlined = false);
// A pill button as a UIItem, its label under "text".
UIItem* PillItem(engine::GameObject* parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                 const engine::Color& fill, const std::string& textKey);
// An icon at the left end of a pill button of that size; its label moves into the rest of the pill.
engine::Image* LeadingIcon(engine::GameObject* button, glm::vec2 buttonSize, const std::string& sprite,
                           float iconSize);
// The game's header: the close button (top right), the coin counter (top left) and, when asked, the
// score counter in the middle; they are given to the popup.
void Header(MiniGamePopup* popup, engine::GameObject* parent, float top, bool withScore);
// A row of count hearts centred at centre.
HeartSystem* HeartRow(engine::GameObject* parent, glm::vec2 centre, int count);
// The clock icon, its gauge and its text.
TimerSystem* TimerBar(engine::GameObject* parent, glm::vec2 centre, float width, float maxTime);
// The ready and go signs, inactive, centred on the parent.
ReadyGoSystem* ReadyGo(engine::GameObject* parent, glm::vec2 centre);

}  // namespace MiniGameLook
