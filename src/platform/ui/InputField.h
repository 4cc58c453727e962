#pragma once
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace engine {

class Graphic;
class Text;

// A one-line (or multi-line) text box. Pressing it starts editing: the platform's text input (and
// IME) is switched on, typed text goes in at the caret, the IME's composition shows at the caret
// until it is committed, and the caret is drawn as a bar. Return (single line), pressing elsewhere or
// deselecting ends editing and raises onEndEdit; Escape ends it and restores the text it started
// with. Text that does not fit the content type is refused character by character, and nothing
// beyond characterLimit (in characters; 0 is none) is taken. The placeholder shows while it is empty.
class InputField : public Selectable, public ISelectHandler, public IDeselectHandler {
public:
    TIBBELOT_CLONEABLE(InputField)
    InputField() = default;

    enum class ContentType {
        Standard,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password
    };
    enum class LineType { SingleLine, MultiLine };

    const std::string& GetText() const { return text_; }
    // Validated and cut to the limit like typed text; notifies when it changed.
    void SetText(const std::string& text) { Assign(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Assign(text, false); }

    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return contentType_; }
    void SetContentType(ContentType t);
    LineType GetLineType() const { return lineType_; }
    void SetLineType(LineType t) { lineType_ = t; }
    char32_t AsteriskChar() const { return asterisk_; }
    void SetAsteriskChar(char32_t c) { asterisk_ = c; }

    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* t);
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* g);

    UIEvent<std::string>& onValueChanged() { return onValueChanged_; }
    UIEvent<std::string>& onEndEdit() { return onEndEdit_; }

    bool IsFocused() const { return focused_; }
    // Caret position in characters.
    int CaretPosition() const { return caret_; }
    // Moves the caret and drops the selection.
    void SetCaretPosition(int p);
    // The characters between anchor and caret are selected (either may come first); typing replaces
    // them, Backspace and Delete remove them.
    void SetSelection(int anchor, int caret);
    bool HasSelection() const { return anchor_ >= 0 && anchor_ != caret_; }
    // The selection's fixed end; the caret when nothing is selected.
    int SelectionAnchor() const {
        return anchor_ >= 0 ? static_cast<int>(anchor_) : static_cast<int>(caret_);
    }
    std::string SelectedText() const;
    void ActivateInputField();
    void DeactivateInputField();

    // Types text at the caret as the keyboard would (tests, on-screen keyboards).
    void Insert(const std::string& utf8);

    // What the text component shows now (masked, with the composition and the caret).
    std::string DisplayText() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnSelect() override {}
    void OnDeselect() override;
    void OnDisable() override;
    void Update() override;

private:
    void Assign(const std::string& text, bool notify);
    // The characters of s that may follow `before` in this content type, cut to the limit.
    std::vector<std::string> Accept(const std::vector<std::string>& before,
                                    const std::vector<std::string>& chars, size_t at) const;
    void Changed(bool notify);
    void Refresh();
    void Finish(bool restore);
    // Removes the selected characters; false when nothing is selected.
    bool EraseSelection();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    char32_t asterisk_ = U'*';
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    UIEvent<std::string> onValueChanged_;
    UIEvent<std::string> onEndEdit_;
    Fresh<bool> focused_ = false;
    Fresh<int> caret_ = 0;
    Fresh<int> anchor_ = -1;  // none
    Fresh<std::string> original_;
};

}  // namespace engine
