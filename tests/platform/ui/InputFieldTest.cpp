/*
 * Drives an InputField with injected taps, key presses, queued text and IME compositions, then
 * compares its stored text, the label it draws and the events it raises. Injected input takes
 * effect when a frame runs, so the key and typing helpers each run one, and a tap on the field has
 * to come first to give it focus. The fixture's two listeners collect reported strings in lists,
 * which lets a test check the order and number of events as well as the final text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "UiTestFixture.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        field = Panel(canvas, "Field", {100, 100, 300, 60})->GetGameObject()->AddComponent<InputField>();
        label = Box(field->GetGameObject(), "Text", {0, 0, 300, 60})->AddComponent<Text>();
        placeholder = Box(field->GetGameObject(), "Placeholder", {0, 0, 300, 60})->AddComponent<Text>();
        placeholder->SetText("Name");
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        // The listeners append to lists in the fixture, so every report is kept in order and an
        // extra or missing one shows up.
        field->onValueChanged().AddListener([this](std::string s) { values.push_back(s); });
        field->onEndEdit().AddListener([this](std::string s) { ended.push_back(s); });
    }
    // Runs one frame per call, so two calls arrive as two separate edits: "ab" and then "c" report
    // "ab" and "abc".
    void Type(const std::string& s) {
        Input::QueueText(s);
        engine.RunFrames(1);
    }
    void Key(KeyCode k) {
        Input::InjectKeyPress(k);
        engine.RunFrames(1);
    }
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> values, ended;
};

TEST_F(InputFieldTest, ContentTypesAcceptOnlyTheirCharacters) {
    using CT = InputField::ContentType;
    // A rejected character is dropped while the rest goes on: "-12-3a4.5" keeps the leading minus
    // and loses the second minus, the letter and the point. Name also rewrites what it accepts,
    // changing letter case and joining two spaces into one, yet the letter after an apostrophe
    // stays small.
    struct Case {
        CT type;
        const char* typed;
        const char* expected;
    } cases[] = {
        {CT::Standard, "Hi, 친구!", "Hi, 친구!"},
        {CT::IntegerNumber, "-12-3a4.5", "-12345"},
        {CT::DecimalNumber, "-1.2.3x", "-1.23"},
        {CT::Alphanumeric, "ab_C 9-é", "abC9"},
        {CT::Name, "jOHN  o'neil 민수", "John O'neil 민수"},
        {CT::EmailAddress, "a..b@c@d.com ", "a.b@cd.com"},
        {CT::Password, "s3cret!", "s3cret!"},
    };
    for (const auto& c : cases) {
        // One field serves all cases. Without clearing it, the integer case would insert after the
        // text left by the standard one.
        field->SetTextWithoutNotify("");
        field->SetContentType(c.type);
        field->SetTextWithoutNotify("");
        field->Insert(c.typed);
        EXPECT_EQ(field->GetText(), c.expected) << static_cast<int>(c.type) << " typed " << c.typed;
        // Setting the text from code goes through the same rules.
        field->SetText(c.typed);
        EXPECT_EQ(field->GetText(), c.expected) << "set from code";
    }
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
    field->SetCharacterLimit(4);
    // Each syllable takes three bytes in UTF-8, so four characters are twelve bytes here; a limit
    // of four bytes would cut into the second syllable.
    field->Insert("가나다라마");
    EXPECT_EQ(field->GetText(), "가나다라");
    field->Insert("x");
    EXPECT_EQ(field->GetText(), "가나다라");
    field->SetText("abcdefg");
    EXPECT_EQ(field->GetText(), "abcd");
    field->SetCharacterLimit(2);
    EXPECT_EQ(field->GetText(), "ab") << "lowering the limit cuts the text";
}

TEST_F(InputFieldTest, TapEditsTypesAndEndsWithReturn) {
    EXPECT_TRUE(placeholder->IsEnabled());
    input.Tap({150, 130});
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(Input::TextInputActive());
    Type("ab");
    Type("c");
    // The caret goes from 3 to 2, so Backspace removes "b" rather than "c" and leaves the caret at
    // 1.
    Key(KeyCode::LeftArrow);
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->GetText(), "ac");
    EXPECT_EQ(label->GetText(), "a|c") << "the caret shows where typing goes";
    EXPECT_FALSE(placeholder->IsEnabled());

    // The IME composition shows at the caret before it is committed.
    Input::QueueComposition("한", 3);
    engine.RunFrames(1);
    EXPECT_EQ(label->GetText(), "a한|c");
    // The composition is only in the label; the stored text does not have it yet.
    EXPECT_EQ(field->GetText(), "ac");
    // The preview is cleared in the same frame that commits the syllable, so it is not shown
    // twice.
    Input::QueueComposition("", 0);
    Input::QueueText("한");
    engine.RunFrames(1);
    EXPECT_EQ(field->GetText(), "a한c");

    Key(KeyCode::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(Input::TextInputActive());
    EXPECT_EQ(label->GetText(), "a한c");
    EXPECT_EQ(ended, (std::vector<std::string>{"a한c"}));
    // Neither the arrow key nor the composition changed the stored text, so neither has an entry.
    EXPECT_EQ(values, (std::vector<std::string>{"ab", "abc", "ac", "a한c"}));
}

TEST_F(InputFieldTest, EscapeRestoresAndTappingElsewhereEnds) {
    // Set before the tap, so this is the text Escape has to bring back.
    field->SetText("keep");
    input.Tap({150, 130});
    Type("XY");
    Key(KeyCode::Escape);
    EXPECT_EQ(field->GetText(), "keep");
    EXPECT_FALSE(field->IsFocused());

    input.Tap({150, 130});
    Type("!");
    input.Tap({500, 900});  // outside: ends editing and keeps the text
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended.back(), "keep!");
}

// A selection is replaced by typing and removed by either erase key; moving the caret drops it.
TEST_F(InputFieldTest, ASelectionIsReplacedOrErasedAsAWhole) {
    struct Case {
        const char* what;
        int anchor, caret;
        std::function<void()> act;
        const char* expected;
        int expectedCaret;
    };
    const Case cases[] = {
        {"typing", 1, 4, [this] { Type("Z"); }, "aZef", 2},
        {"backspace", 4, 1, [this] { Key(KeyCode::Backspace); }, "aef", 1},
        {"delete", 0, 6, [this] { Key(KeyCode::Delete); }, "", 0},
        {"an arrow, then backspace", 2, 5,
         [this] {
             // Moves the caret from 5 to 4 and drops the selection; Backspace then removes "d"
             // alone.
             Key(KeyCode::LeftArrow);
             Key(KeyCode::Backspace);
         },
         "abcef", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field->SetText("abcdef");
        input.Tap({150, 130});
        ASSERT_TRUE(field->IsFocused());
        field->SetSelection(c.anchor, c.caret);
        EXPECT_TRUE(field->HasSelection());
        // The anchor may lie after the caret, as in 4 and 1, which still selects "bcd".
        EXPECT_EQ(field->SelectedText(),
                  std::string("abcdef").substr(std::min(c.anchor, c.caret), std::abs(c.caret - c.anchor)));
        c.act();
        EXPECT_EQ(field->GetText(), c.expected);
        EXPECT_EQ(field->CaretPosition(), c.expectedCaret);
        EXPECT_FALSE(field->HasSelection());
        // Ends editing, so the next case's tap focuses the field afresh.
        Key(KeyCode::Return);
    }
}

TEST_F(InputFieldTest, PasswordIsMasked) {
    field->SetContentType(InputField::ContentType::Password);
    field->SetText("pa55");
    // Masking affects the label alone, one asterisk for each character.
    EXPECT_EQ(label->GetText(), "****");
    EXPECT_EQ(field->GetText(), "pa55");
}

}  // namespace
