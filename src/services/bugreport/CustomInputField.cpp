/*
 * A text field for touch use: a tap places the caret, a second quick tap selects a word, and a
 * drag scrolls. Lines estimates the layout from approximate character widths; CharacterIndexAt
 * uses it to turn a screen point into a caret index, and ApplyScroll uses it to find how far the
 * text can move. Indices here count UTF-8 characters, not bytes. Scroll state is one fraction,
 * scroll_, from 0 at the top to 1 at the end.
 */
#include "services/bugreport/CustomInputField.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace BugReportUI {

using namespace engine;

namespace {
std::vector<std::string> Characters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length: 0xC3 shifted right by 5 is 0x6, so two bytes; 0xE4
        // shifted by 4 is 0xE, so three. Anything else from 0x80 up is taken as four.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        // A sequence cut off at the end of the string yields a shorter last piece.
        n = std::min(n, s.size() - i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}
// Latin letters take about half an em, the wide scripts a whole one.
float Advance(const std::string& c) {
    // The byte count stands in for the script. At font size 20 the widths are 11, 12 and 20.
    return c.size() == 1 ? 0.55f : c.size() == 2 ? 0.6f : 1.0f;
}
bool IsWordCharacter(const std::string& c) {
    // Characters beyond ASCII count as part of a word, so an unbroken run of them is selected as a
    // whole.
    if (c.size() > 1) return true;
    const char ch = c[0];
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_';
}
}  // namespace

void CustomInputFieldExtend::ChangeOutline(Image* image, IFOutlineType type) {
    if (!image) return;
    switch (type) {
        case IFOutlineType::None:
            image->GetGameObject()->SetActive(false);
            break;
        case IFOutlineType::Error:
            image->GetGameObject()->SetActive(true);
            image->SetColor(Color{1.f, 0.f, 0.f, 128.f / 255.f});
            break;
        case IFOutlineType::Selected:
            image->GetGameObject()->SetActive(true);
            image->SetColor(Color{1.f, 198.f / 255.f, 26.f / 255.f, 128.f / 255.f});
            break;
    }
}

std::vector<CustomInputField::Line> CustomInputField::Lines(float* lineHeight, float* scale) const {
    Text* text = TextComponent();
    const auto chars = Characters(GetText());
    float width = 1.f, em = 1.f, s = 1.f;
    if (text) {
        if (auto* rt = RectTransform::Of(text->GetGameObject())) {
            const Rect local = rt->Rect();
            width = std::max(1.f, local.width);
            const Rect screen = const_cast<RectTransform*>(rt)->ScreenRect();
            // Screen pixels per local unit, needed to bring a pointer position into the units of
            // the font size. It stays 1 for a text without width.
            if (local.width > 0) s = screen.width / local.width;
        }
        em = static_cast<float>(text->FontSize());
    }
    if (lineHeight) *lineHeight = em * 1.2f * (text ? text->LineSpacing() : 1.f);
    if (scale) *scale = s;
    std::vector<Line> lines{Line{}};
    float x = 0;
    for (int i = 0; i < static_cast<int>(chars.size()); ++i) {
        if (chars[i] == "\n") {
            // The newline belongs to the line it ends, and the next line begins behind it:
            // "ab\ncd" gives {0, 3} and {3, 2}. A trailing newline therefore leaves an empty last
            // line.
            lines.back().count++;
            lines.push_back(Line{i + 1, 0});
            x = 0;
            continue;
        }
        const float a = Advance(chars[i]) * em;
        // Wrapping is by character, not by word. With width 100 and advances of 11, nine fit (99)
        // and the tenth starts a new line. The count check keeps a character wider than the field
        // from leaving an empty line before it.
        if (GetLineType() == LineType::MultiLine && x + a > width && lines.back().count > 0) {
            lines.push_back(Line{i, 0});
            x = 0;
        }
        lines.back().count++;
        x += a;
    }
    return lines;
}

int CustomInputField::LineCount() const {
    return static_cast<int>(Lines(nullptr, nullptr).size());
}

int CustomInputField::CharacterIndexAt(glm::vec2 screenPoint) const {
    Text* text = TextComponent();
    if (!text) return 0;
    auto* rt = RectTransform::Of(text->GetGameObject());
    if (!rt) return 0;
    float lineHeight = 1, scale = 1;
    const auto lines = Lines(&lineHeight, &scale);
    const Rect screen = rt->ScreenRect();
    const auto chars = Characters(GetText());
    int row = 0;
    if (GetLineType() == LineType::MultiLine) {
        // Measured down from the top of the text's own rect, which moves with the scrolling, so
        // scroll_ needs no correction here. With a line height of 24, 50 units down is row 2;
        // points outside are clamped to the first or last row.
        const float fromTop = (screen.YMax() - screenPoint.y) / std::max(scale, 1e-3f);
        row = std::clamp(static_cast<int>(std::floor(fromTop / lineHeight)), 0,
                         static_cast<int>(lines.size()) - 1);
    }
    const Line& line = lines[static_cast<size_t>(row)];
    const float em = static_cast<float>(text->FontSize());
    float x = (screenPoint.x - screen.x) / std::max(scale, 1e-3f);
    int index = line.begin;
    for (int i = line.begin; i < line.begin + line.count; ++i) {
        // Stops in front of the newline, so a tap far to the right stays on this line.
        if (chars[static_cast<size_t>(i)] == "\n") break;
        const float a = Advance(chars[static_cast<size_t>(i)]) * em;
        // The caret goes to the nearer side of a character: with an advance of 11, x = 5 lands
        // before it and x = 6 behind it.
        if (x < a / 2) break;
        x -= a;
        index = i + 1;
    }
    return index;
}

std::pair<int, int> CustomInputField::WordAt(const std::string& text, int index) {
    const auto chars = Characters(text);
    const int n = static_cast<int>(chars.size());
    if (n == 0) return {0, 0};
    // The index may equal n when the caret is behind the last character. The result is a half-open
    // range: in "hi you", index 2 is the space, steps back to 1 and gives {0, 2}.
    int at = std::clamp(index, 0, n - 1);
    // A tap just behind a word's last character still means that word.
    if (!IsWordCharacter(chars[static_cast<size_t>(at)]) && at > 0 &&
        IsWordCharacter(chars[static_cast<size_t>(at - 1)]))
        --at;
    if (!IsWordCharacter(chars[static_cast<size_t>(at)])) return {at, at + 1};
    int begin = at, end = at + 1;
    while (begin > 0 && IsWordCharacter(chars[static_cast<size_t>(begin - 1)])) --begin;
    while (end < n && IsWordCharacter(chars[static_cast<size_t>(end)])) ++end;
    return {begin, end};
}

void CustomInputField::OnPointerDown(PointerEventData& e) {
    // Only the pressed look: the tap decides what happens.
    Selectable::OnPointerDown(e);
}

void CustomInputField::OnPointerClick(PointerEventData& e) {
    // The release that ends a drag must not move the caret.
    if (dragging_ || e.dragging || !IsInteractable()) return;
    if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() != GetGameObject())
        es->SetSelectedGameObject(GetGameObject());
    if (!IsFocused()) ActivateInputField();
    const int index = CharacterIndexAt(e.position);
    const double now = Time::unscaledTime();
    if (now - lastClickTime_ <= doubleClickDelay) {
        const auto [begin, end] = WordAt(GetText(), index);
        SetSelection(begin, end);
        // Puts the last click far in the past, so a third quick tap counts as a new first one.
        lastClickTime_ = -10.0;
    } else {
        const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
        if (shift)
            SetSelection(SelectionAnchor(), index);
        else
            SetCaretPosition(index);
        lastClickTime_ = now;
    }
    e.Use();
}

void CustomInputField::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
}

void CustomInputField::OnDrag(PointerEventData& e) {
    PointerEventData scroll = e;
    // Dragging up by 100 pixels gives -2, which raises scroll_ and moves the text up with the
    // finger. The change is made on a copy, leaving the caller's event as it was.
    scroll.scrollDelta = glm::vec2(0.f, e.delta.y / -50.f);
    OnScroll(scroll);
}

void CustomInputField::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void CustomInputField::OnScroll(PointerEventData& e) {
    // The search starts at the parent, so the field does not send the event back to itself, and
    // ends at the first ancestor that handles it.
    if (GetLineType() != LineType::MultiLine) {
        // A one-line field does not scroll: the list around it does.
        for (Transform* t = GetGameObject()->GetTransform()->Parent(); t; t = t->Parent())
            if (ExecuteEvents::Execute<IScrollHandler>(t->GetGameObject(),
                                                       [&](IScrollHandler& h) { h.OnScroll(e); }))
                break;
        return;
    }
    const int lines = std::max(1, LineCount());
    // Dividing by the line count makes a step a smaller share of a longer text: with sensitivity 1
    // and a delta of -2, ten lines move by 0.2.
    scroll_ = std::clamp(scroll_ - scrollSensitivity * e.scrollDelta.y / static_cast<float>(lines), 0.f, 1.f);
    if (Slider* bar = verticalScrollbar.Get()) {
        bar->GetGameObject()->SetActive(true);
        // Set without notification, so the bar's listeners do not answer a change that came from
        // here.
        bar->SetValueWithoutNotify(scroll_);
    }
    ApplyScroll();
}

void CustomInputField::ApplyScroll() {
    Text* text = TextComponent();
    if (!text) return;
    auto* rt = RectTransform::Of(text->GetGameObject());
    auto* own = RectTransform::Of(GetGameObject());
    if (!rt || !own) return;
    float lineHeight = 1;
    const auto lines = Lines(&lineHeight, nullptr);
    // Only the part that does not fit can scroll. Ten lines of 24 in a field 96 high leave 144, so
    // scroll_ = 0.5 shifts the text by 72; a text that fits goes back to 0.
    const float overflow = std::max(0.f, static_cast<float>(lines.size()) * lineHeight - own->Rect().height);
    glm::vec2 p = rt->AnchoredPosition();
    p.y = overflow * scroll_;
    rt->SetAnchoredPosition(p);
}

void CustomInputField::OnSelect() {
    // The base class runs first, so the callback comes after its own handling of the selection;
    // OnDeselect keeps the same order.
    InputField::OnSelect();
    if (onSelect) onSelect();
}

void CustomInputField::OnDeselect() {
    InputField::OnDeselect();
    if (onDeselect) onDeselect();
}

}  // namespace BugReportUI
