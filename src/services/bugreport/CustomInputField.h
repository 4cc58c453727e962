#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/Fresh.h"
#include "platform/engine/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"

namespace BugReportUI {

enum class IFOutlineType { None = 0, Error = 1, Selected = 2 };

struct CustomInputFieldExtend {
    // None hides the outline; Error shows it red, Selected amber, both half transparent.
    static void ChangeOutline(engine::Image* image, IFOutlineType type);
};

// The bug-report form's text field. A press only gives the pressed look; a tap selects the field and puts
// the caret at the tapped character (shift extends the selection), a second tap within the double-click
// delay selects the word there (or the one character when there is no word). A drag scrolls a multi-line
// field (its movement over -50 is the scroll amount) and shows its scrollbar; a single-line field hands
// scrolling to its parent.
class CustomInputField : public engine::InputField,
                         public engine::IPointerClickHandler,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler,
                         public engine::IScrollHandler {
public:
    CustomInputField() = default;
    TIBBELOT_CLONEABLE(CustomInputField)

    float doubleClickDelay = 0.5f;
    float scrollSensitivity = 1.f;
    // Shown at the first scroll; its value follows the scroll position.
    engine::Ref<engine::Slider> verticalScrollbar;

    // Selecting and leaving the field (the form shows its outline).
    std::function<void()> onSelect, onDeselect;

    // 0 shows the first line, 1 the last.
    float ScrollPosition() const { return scroll_; }
    int LineCount() const;
    // The character boundary nearest a screen point over the text.
    int CharacterIndexAt(glm::vec2 screenPoint) const;
    // The word around a character: [begin, end) in characters, one character when it is no word's.
    static std::pair<int, int> WordAt(const std::string& text, int index);

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnScroll(engine::PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

private:
    struct Line {
        int begin = 0;  // first character
        int count = 0;
    };
    // The text laid into lines as the field's width allows, with the em size of its characters.
    std::vector<Line> Lines(float* lineHeight, float* scale) const;
    void ApplyScroll();

    engine::Fresh<double> lastClickTime_ = -10.0;
    engine::Fresh<bool> dragging_ = false;
    engine::Fresh<float> scroll_ = 0.f;
};

}  // namespace BugReportUI
