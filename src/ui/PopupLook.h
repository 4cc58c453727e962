#pragma once
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/engine/Color.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine
class UIPopup;
class PopupToast;

// The look of the generic popups and the small pieces they and the bars are made of: cream and white
// rounded panels with a soft shadow, pastel pills, brown text. Sizes are in 1080x1920 reference units.
namespace PopupLook {

inline const engine::Color kCream = engine::Color::FromHex(0xFFF4E6);
inline const engine::Color kBrown = engine::Color::FromHex(0x5A4636);
inline const engine::Color kPanelOutline = engine::Color::FromHex(0xEAD3B8);
inline const engine::Color kTeal = engine::Color::FromHex(0x5ED1C1);
inline const engine::Color kPink = engine::Color::FromHex(0xFF9EBB);
inline const engine::Color kOrange = engine::Color::FromHex(0xFFB74D);
inline const engine::Color kBlue = engine::Color::FromHex(0x7E9CFF);
inline const engine::Color kCoin = engine::Color::FromHex(0xFFC83D);
inline const engine::Color kGem = engine::Color::FromHex(0x6FD3FF);
inline const engine::Color kAlert = engine::Color::FromHex(0xFF5A5F);
inline const engine::Color kSoftGrey = engine::Color::FromHex(0xC9BBAE);

void Stretch(engine::RectTransform* rt);
void Centre(engine::RectTransform* rt, glm::vec2 centre, glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f});
engine::GameObject* Node(const std::string& name, engine::GameObject* parent);
// A rounded box image; radius 0 makes a plain rectangle.
engine::Image* Box(engine::GameObject* go, glm::vec2 size, float radius, const engine::Color& fill,
                   const engine::Color& outline, float outlineWidth, bool shadow);
engine::Image* Pill(engine::GameObject* go, glm::vec2 size, const engine::Color& fill,
                    const engine::Color& outline, bool shadow);
// A picture that takes no touch, kept to its sprite's aspect inside its box.
engine::Image* Picture(engine::GameObject* parent, const std::string& name,
                       std::shared_ptr<engine::Sprite> sprite, glm::vec2 centre, glm::vec2 size,
                       glm::vec2 anchor = {0.5f, 0.5f});
// The same with a sprite of the registry, by name.
engine::Image* Picture(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                       glm::vec2 centre, glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f});
engine::Image* Circle(engine::GameObject* go, float diameter, const engine::Color& fill,
                      const engine::Color& outline, bool shadow);
// The close button's face, the same in every popup and view (and the platform's own screens).
engine::Image* CloseFace(engine::GameObject* go);
// A label that fills its parent (inset by pad), centred, wrapping.
engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                    int fontSize, const engine::Color& color, bool outlined = false, float pad = 0);
// A pill button with a label, pressed with the shared press animation.
engine::Button* PillButton(engine::GameObject* parent, const std::string& name, glm::vec2 centre,
                           glm::vec2 size, const engine::Color& fill, engine::Text** labelOut,
                           const std::string& text);
// A darker tint of an accent, for outlines.
engine::Color Darker(const engine::Color& c, float amount = 0.25f);

UIPopup* BuildYesNo(engine::GameObject* parent);
UIPopup* BuildInput(engine::GameObject* parent);
UIPopup* BuildLoading(engine::GameObject* parent);
PopupToast* BuildToast(engine::GameObject* parent);
engine::GameObject* BuildCloudTransition(engine::GameObject* parent);

}  // namespace PopupLook
