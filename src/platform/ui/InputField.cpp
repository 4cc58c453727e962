/*
 * Edits a line or block of text held as UTF-8, with caret, selection and limit counted in
 * characters. Each edit splits the text into characters, changes that list and joins it again. New
 * text, whether typed or assigned, is filtered by Accept, and changes then go through Changed,
 * which redraws before it notifies. Focus opens and closes an editing session: ActivateInputField
 * remembers the starting text, Update handles keys each frame, and the various ways of ending all
 * meet in Finish.
 */
#include "platform/ui/InputField.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {
// UTF-8 text as one string per character; malformed bytes are dropped.
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length; 0 marks a byte that can't start a character.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The length is checked before the following bytes are read, so a character cut off at the
        // end is dropped.
        bool ok = n > 0 && i + n <= s.size();
        for (size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(s[i + k]) >> 6) == 0x2;
        if (!ok) {
            // Only one byte is skipped, so decoding picks up again at the next good one: E2 82 41
            // loses two bytes and keeps the "A".
            ++i;
            continue;
        }
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

std::string Join(const std::vector<std::string>& chars) {
    std::string s;
    for (const auto& c : chars) s += c;
    return s;
}

// Writes a code point as UTF-8: 0x20AC becomes the three bytes E2 82 AC.
std::string Encode(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

bool IsAsciiDigit(const std::string& c) {
    return c.size() == 1 && c[0] >= '0' && c[0] <= '9';
}
bool IsAsciiLetter(const std::string& c) {
    return c.size() == 1 && ((c[0] >= 'a' && c[0] <= 'z') || (c[0] >= 'A' && c[0] <= 'Z'));
}
// Letters of other scripts (Hangul, kana, accented Latin) count as letters for names.
bool IsLetter(const std::string& c) {
    return IsAsciiLetter(c) || c.size() > 1;
}
bool Contains(const std::vector<std::string>& chars, const char* c) {
    return std::find(chars.begin(), chars.end(), std::string(c)) != chars.end();
}
}  // namespace

void InputField::SetTextComponent(Text* t) {
    textComponent_.Reset(t);
    Refresh();
}
void InputField::SetPlaceholder(Graphic* g) {
    placeholder_.Reset(g);
    Refresh();
}

void InputField::SetCharacterLimit(int limit) {
    // A negative limit becomes 0, which means no limit.
    characterLimit_ = std::max(0, limit);
    // Text already in the field is cut as well: "hello" at limit 3 becomes "hel" and raises
    // onValueChanged.
    Assign(text_, true);
}

void InputField::SetContentType(ContentType t) {
    contentType_ = t;
    // Set before Assign, so that line breaks in the present text are filtered out too.
    if (t != ContentType::Standard) lineType_ = LineType::SingleLine;
    Assign(text_, true);
}

void InputField::SetCaretPosition(int p) {
    caret_ = std::clamp(p, 0, static_cast<int>(Split(text_).size()));
    anchor_ = -1;
    Refresh();
}

void InputField::SetSelection(int anchor, int caret) {
    const int count = static_cast<int>(Split(text_).size());
    caret_ = std::clamp(caret, 0, count);
    // An anchor that lands on the caret counts as no selection.
    anchor_ = std::clamp(anchor, 0, count);
    Refresh();
}

std::string InputField::SelectedText() const {
    if (!HasSelection()) return {};
    const auto chars = Split(text_);
    // The caret may lie before the anchor. In "abcdef", 1 and 4 in either order select "bcd".
    const int from = std::min<int>(anchor_, caret_), to = std::max<int>(anchor_, caret_);
    return Join(std::vector<std::string>(chars.begin() + from, chars.begin() + to));
}

// Changes the text without redrawing or notifying; a caller that gets true must see to Changed.
bool InputField::EraseSelection() {
    if (!HasSelection()) {
        // An anchor equal to the caret selects nothing yet, but would start a selection as soon as
        // the caret moved.
        anchor_ = -1;
        return false;
    }
    auto chars = Split(text_);
    const int from = std::min<int>(anchor_, caret_), to = std::max<int>(anchor_, caret_);
    chars.erase(chars.begin() + from, chars.begin() + to);
    text_ = Join(chars);
    caret_ = from;
    anchor_ = -1;
    return true;
}

// Tries the characters one by one at position at and returns those taken. Each accepted one joins
// seq, so the next is judged against the text as it would then stand. A refused character is
// skipped and the rest still get their turn.
std::vector<std::string> InputField::Accept(const std::vector<std::string>& before,
                                            const std::vector<std::string>& chars, size_t at) const {
    std::vector<std::string> seq = before;
    std::vector<std::string> taken;
    at = std::min(at, seq.size());
    // Taken by copy, since the Name case may change its capitalisation.
    for (std::string c : chars) {
        // With limit 5 and three characters present, a paste of four takes the first two.
        if (characterLimit_ > 0 && static_cast<int>(seq.size()) >= characterLimit_) break;
        const bool newline = c == "\n";
        if (c.size() == 1 && static_cast<unsigned char>(c[0]) < 0x20 &&
            !(newline && lineType_ == LineType::MultiLine))
            continue;
        if (c == "\x7f") continue;
        const std::string prev = at > 0 ? seq[at - 1] : std::string();
        const std::string next = at < seq.size() ? seq[at] : std::string();
        bool ok = true;
        switch (contentType_) {
            case ContentType::Standard:
            case ContentType::Password:
                break;
            case ContentType::IntegerNumber:
                // A minus is taken only at the very front, and once: "-12-3" typed into an empty
                // field gives "-123".
                ok = IsAsciiDigit(c) || (c == "-" && at == 0 && !Contains(seq, "-"));
                break;
            case ContentType::DecimalNumber:
                // A second point is refused, so "1.2.3" gives "1.23".
                ok = IsAsciiDigit(c) || (c == "-" && at == 0 && !Contains(seq, "-")) ||
                     (c == "." && !Contains(seq, "."));
                break;
            case ContentType::Alphanumeric:
                ok = IsAsciiDigit(c) || IsAsciiLetter(c);
                break;
            case ContentType::Name:
                if (IsLetter(c)) {
                    // Each word starts with a capital; the rest are small.
                    if (c.size() == 1) {
                        // "jOHN smith" becomes "John Smith". Characters of several bytes keep
                        // their case.
                        const bool wordStart = at == 0 || prev == " ";
                        c[0] = wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c[0])))
                                         : static_cast<char>(std::tolower(static_cast<unsigned char>(c[0])));
                    }
                } else if (c == " ") {
                    // Checking next as well stops a double space when typing in front of an
                    // existing one.
                    ok = at > 0 && prev != " " && next != " " && prev != "'";
                } else if (c == "'") {
                    ok = at > 0 && IsLetter(prev) && !Contains(seq, "'");
                } else {
                    ok = false;
                }
                break;
            case ContentType::EmailAddress:
                if (IsAsciiDigit(c) || IsAsciiLetter(c)) break;
                if (c == "@") {
                    ok = !Contains(seq, "@");
                } else if (c == ".") {
                    // Both neighbours are checked, so two dots can't end up side by side.
                    ok = prev != "." && next != ".";
                } else {
                    ok = c.size() == 1 && std::string("!#$%&'*+-/=?^_`{|}~").find(c[0]) != std::string::npos;
                }
                break;
        }
        if (!ok) continue;
        seq.insert(seq.begin() + static_cast<std::ptrdiff_t>(at), c);
        taken.push_back(c);
        ++at;
    }
    return taken;
}

// Filters the whole text as if typed into an empty field, so changed rules also apply to text
// already there.
void InputField::Assign(const std::string& text, bool notify) {
    const auto accepted = Accept({}, Split(text), 0);
    const std::string value = Join(accepted);
    caret_ = std::min<int>(caret_, static_cast<int>(accepted.size()));
    // While editing, the caret goes to the end of the new text.
    if (focused_) caret_ = static_cast<int>(accepted.size());
    anchor_ = -1;
    if (value == text_) {
        // The text is the same, but the caret may have moved, so the display is still brought up
        // to date.
        Refresh();
        return;
    }
    text_ = value;
    Changed(notify);
}

void InputField::Insert(const std::string& utf8) {
    // The selection goes first, so the room it frees counts towards the limit.
    const bool erased = EraseSelection();
    auto chars = Split(text_);
    const size_t at = static_cast<size_t>(std::clamp<int>(caret_, 0, static_cast<int>(chars.size())));
    const auto taken = Accept(chars, Split(utf8), at);
    if (taken.empty()) {
        // Even if nothing new was accepted, removing the selection changed the text.
        if (erased) Changed(true);
        return;
    }
    chars.insert(chars.begin() + static_cast<std::ptrdiff_t>(at), taken.begin(), taken.end());
    text_ = Join(chars);
    caret_ = static_cast<int>(at + taken.size());
    Changed(true);
}

void InputField::Changed(bool notify) {
    // Redrawn first, so listeners find the display already matching the text.
    Refresh();
    if (notify) onValueChanged_.Invoke(text_);
}

std::string InputField::DisplayText() const {
    std::vector<std::string> chars = Split(text_);
    // One mask character per text character keeps the caret index valid.
    if (contentType_ == ContentType::Password) std::fill(chars.begin(), chars.end(), Encode(asterisk_));
    const size_t at = static_cast<size_t>(std::clamp<int>(caret_, 0, static_cast<int>(chars.size())));
    std::string out =
        Join(std::vector<std::string>(chars.begin(), chars.begin() + static_cast<std::ptrdiff_t>(at)));
    // With "abc", caret 1 and composition "x", the result is "ax|bc".
    if (focused_) {
        out += Input::compositionString();
        out += "|";
    }
    out += Join(std::vector<std::string>(chars.begin() + static_cast<std::ptrdiff_t>(at), chars.end()));
    return out;
}

void InputField::Refresh() {
    // A composition in progress counts as content, so the placeholder hides before anything is
    // committed.
    const bool empty = text_.empty() && !(focused_ && !Input::compositionString().empty());
    if (Text* t = textComponent_.Get()) {
        // An empty unfocused field shows only its placeholder.
        const std::string shown = empty && !focused_ ? std::string() : DisplayText();
        // Refresh runs each frame while editing, so the component is only touched on a real
        // difference.
        if (t->GetText() != shown) t->SetText(shown);
    }
    if (Graphic* p = placeholder_.Get()) p->SetEnabled(empty);
}

void InputField::ActivateInputField() {
    if (focused_ || !IsActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    // Kept for Escape, which puts this text back.
    original_ = text_;
    caret_ = static_cast<int>(Split(text_).size());
    Input::SetTextInputActive(true);
    if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() != GetGameObject())
        es->SetSelectedGameObject(GetGameObject());
    Refresh();
}

void InputField::DeactivateInputField() {
    Finish(false);
}

void InputField::Finish(bool restore) {
    if (!focused_) return;
    // Cleared before the events and the deselection below, so a nested call through OnDeselect
    // returns at once and onEndEdit isn't raised twice.
    focused_ = false;
    anchor_ = -1;
    Input::SetTextInputActive(false);
    if (restore && text_ != original_) {
        text_ = original_;
        caret_ = static_cast<int>(Split(text_).size());
        // Restoring is a text change too, so onValueChanged comes before onEndEdit.
        Changed(true);
    }
    Refresh();
    if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() == GetGameObject())
        es->SetSelectedGameObject(nullptr);
    onEndEdit_.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    ActivateInputField();
}

void InputField::OnDeselect() {
    Finish(false);
}

void InputField::OnDisable() {
    // Ends the session while the base class has not yet handled the disabling.
    Finish(false);
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    if (!IsInteractable()) {
        // A field that stops being interactable ends its edit but keeps what was typed.
        Finish(false);
        return;
    }
    if (!Input::inputString().empty()) Insert(Input::inputString());
    // While the IME composes, editing keys belong to it.
    if (Input::compositionString().empty()) {
        const int count = static_cast<int>(Split(text_).size());
        // A selection is removed whole; only without one do the keys fall through to a single
        // character.
        if ((Input::GetKeyDown(KeyCode::Backspace) || Input::GetKeyDown(KeyCode::Delete)) &&
            EraseSelection()) {
            Changed(true);
        } else if (Input::GetKeyDown(KeyCode::Backspace) && caret_ > 0) {
            auto chars = Split(text_);
            chars.erase(chars.begin() + (caret_ - 1));
            text_ = Join(chars);
            --caret_;
            Changed(true);
        } else if (Input::GetKeyDown(KeyCode::Delete) && caret_ < count) {
            auto chars = Split(text_);
            chars.erase(chars.begin() + caret_);
            text_ = Join(chars);
            Changed(true);
        }
        // Stepping past either end is harmless, as SetCaretPosition clamps. That also covers End,
        // whose count was taken before any deletion above.
        if (Input::GetKeyDown(KeyCode::LeftArrow)) SetCaretPosition(caret_ - 1);
        if (Input::GetKeyDown(KeyCode::RightArrow)) SetCaretPosition(caret_ + 1);
        if (Input::GetKeyDown(KeyCode::Home)) SetCaretPosition(0);
        if (Input::GetKeyDown(KeyCode::End)) SetCaretPosition(count);
        if (Input::GetKeyDown(KeyCode::Return)) {
            if (lineType_ == LineType::MultiLine) {
                // Goes through Insert, so a line break also replaces the selection and respects
                // the limit.
                Insert("\n");
            } else {
                Finish(false);
                return;
            }
        }
        if (Input::GetKeyDown(KeyCode::Escape)) {
            Finish(true);
            return;
        }
    }
    // The composition can change without the text changing, so the display is refreshed every
    // frame.
    Refresh();
}

}  // namespace engine
