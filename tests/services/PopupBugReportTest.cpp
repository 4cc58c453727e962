/*
 * Takes the bug report form from opening to delivery: the consent boxes switch the send button,
 * OnClickYes checks the input and starts the send, and the outcome shows as a toast with the form
 * either closed or left as it was. Delivery is tested against an SMTP server on the local machine,
 * which MailTo writes into the settings. That server has to exist before MailTo is called, since
 * its port and certificate are read from it. ReportBug::IsWaitingSent tells while a report is on
 * its way, and frames have to keep running for the result to reach the form.
 */
#include "services/bugreport/PopupBugReport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "ServicePopupFixture.h"
#include "platform/engine/Debug.h"
#include "platform/ui/RectTransform.h"
#include "services/bugreport/ReportBug.h"
#include "services/mail/SmtpLoopback.h"
#include "ui/PopupLoading.h"

using namespace engine;
using BugReportUI::CustomInputField;
using testing_support::ServicePopupFixture;
using testing_support::SmtpLoopback;

namespace {

// MailTo and the loopback servers use the same three values, so a refused login comes from the
// server's mode and not from a mismatch.
constexpr const char* kMailbox = "bugs@tibbelot.test";
constexpr const char* kSmtpPassword = "asdfghjklqwertzu";
constexpr const char* kZipPassword = "Q1l1D9j4D9l8R2h6R9k7";

class PopupBugReportTest : public ServicePopupFixture {
protected:
    // Runs 0.4 seconds so that the popup has come in before a test touches it. Also used to reopen
    // the form after Hide.
    PopupBugReport* Open() {
        manager_->ShowBugReport();
        engine_->RunFor(0.4);
        return manager_->FindPopup<PopupBugReport>();
    }
    void TickAll(PopupBugReport* popup, bool on) {
        for (auto& box : popup->SendEmailCheckBoxList) box->SetIsOn(on);
    }
    void Fill(PopupBugReport* popup, const std::string& email, const std::string& description) {
        popup->_emailField->SetText(email);
        popup->_contentField->SetText(description);
    }
    // A hidden outline counts as no outline, whatever colour it still has.
    bool Outlined(const Ref<Image>& outline, const Color& colour) {
        return outline->GetGameObject()->ActiveSelf() && outline->GetColor() == colour;
    }
    // The loading popup may not exist yet, which counts as not shown.
    bool LoadingShown() {
        PopupLoading* loading = manager_->LoadingInstance();
        return loading && loading->IsShown();
    }
    // Replaces the settings as a whole. The server's own certificate is given as the CA file, so
    // that the TLS connection to it can be verified.
    void MailTo(const SmtpLoopback& server) {
        Settings::SetForTests({{"mail",
                                {{"smtpHost", "127.0.0.1"},
                                 {"smtpPort", server.Port()},
                                 {"mailbox", kMailbox},
                                 {"smtpPassword", kSmtpPassword},
                                 {"zipPassword", kZipPassword}}},
                               {"net", {{"caFile", server.Certificate().certFile}}}});
    }
    // The send talks to a real socket and takes real time, so the limit is 20 seconds on the
    // steady clock and not a number of frames. Running into the limit does not fail here; the
    // caller's checks do that.
    void WaitForTheSend() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (ReportBug::IsWaitingSent() && std::chrono::steady_clock::now() < deadline) {
            engine_->RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Two more frames let the form react to the result with its toast and by closing.
        engine_->RunFrames(2);
    }
    // Outlined compares with ==, so this must equal the form's error colour exactly, alpha
    // included.
    const Color kError{1.f, 0.f, 0.f, 128.f / 255.f};
};

// The send button is off from the very first opening, on only while every box is ticked, and a send
// with a box unticked does nothing even when it reaches the form.
TEST_F(PopupBugReportTest, TheSendButtonWaitsForEveryConsentBox) {
    PopupBugReport* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetGameObject()->Parent(), manager_->LayerParent(PopupManager::Layer::Layer2));
    // With two boxes or more, one tick is not yet all of them, and index 1 below exists.
    ASSERT_GE(popup->SendEmailCheckBoxList.size(), 2u);
    EXPECT_FALSE(popup->_sendButton->IsActive()) << "on at the first opening, before any box changed";
    popup->SendEmailCheckBoxList[0]->SetIsOn(true);
    EXPECT_FALSE(popup->_sendButton->IsActive());
    TickAll(popup, true);
    EXPECT_TRUE(popup->_sendButton->IsActive());
    popup->SendEmailCheckBoxList[1]->SetIsOn(false);
    EXPECT_FALSE(popup->_sendButton->IsActive());

    // Valid input leaves the unticked box as the one reason to refuse.
    Fill(popup, "player@example.org", "It froze.");
    ScopedLogCapture logs;
    // Called directly, past the inactive button, to show that the form itself checks the boxes
    // too.
    popup->OnClickYes();
    engine_->RunFrames(2);
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(ShownToast(), "");
    EXPECT_EQ(logs.Count(LogType::Error), 0u) << "the sender was asked";

    // Reopened: every box unticked again, the button off.
    TickAll(popup, true);
    // Hidden with all boxes ticked and a description typed, so the clean state after reopening can
    // only come from the new showing.
    popup->Hide();
    popup = Open();
    for (auto& box : popup->SendEmailCheckBoxList) EXPECT_FALSE(box->IsOn());
    EXPECT_FALSE(popup->_sendButton->IsActive());
    EXPECT_EQ(popup->_contentField->GetText(), "") << "a new showing starts a new description";
}

TEST_F(PopupBugReportTest, TheFieldsAreCheckedWithOneToastAndTheirOutlines) {
    PopupBugReport* popup = Open();
    struct Case {
        const char* email;
        const char* description;
        const char* toast;  // none: valid
        bool emailError, contentError;
    };
    // Blanks alone count as an empty address but not as an empty description: "" with "   " gives
    // the toast for the address alone and leaves the description without an outline. Blanks around
    // a valid address are accepted, as the last case shows. When both fields are empty there is
    // one combined toast, not two.
    const Case cases[] = {
        {"", "", "bug_report_empty_content_and_email", true, true},
        {"a@b.co", "", "bug_report_empty_content", false, true},
        {"   ", "It froze.", "bug_report_empty_email", true, false},
        {"", "   ", "bug_report_empty_email", true, false},
        {"not an address", "It froze.", "bug_report_email_invalid", true, false},
        {"a@@b.co", "x", "bug_report_email_invalid", true, false},
        {" player@example.org ", "It froze.", nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("[") + c.email + "] [" + c.description + "]");
        manager_->SetCurrentToast(nullptr);
        // Together with the cleared toast, Setup gives each case a fresh start; otherwise an
        // outline from the previous case could pass for this one's.
        popup->Setup();
        Fill(popup, c.email, c.description);
        EXPECT_EQ(popup->ValidateConditions(), c.toast == nullptr);
        EXPECT_EQ(ShownToast(), c.toast ? L(c.toast) : "");
        EXPECT_EQ(Outlined(popup->m_EmailInputFieldOutline, kError), c.emailError);
        EXPECT_EQ(Outlined(popup->m_ContentInputFieldOutline, kError), c.contentError);
    }
    // A description has a length limit.
    Fill(popup, "a@b.co", std::string(PopupBugReport::kDescriptionLimit + 50, 'x'));
    // The field cuts the extra 50 characters itself. The text is plain "x", so size() in bytes
    // equals the number of characters.
    EXPECT_EQ(popup->_contentField->GetText().size(), static_cast<size_t>(PopupBugReport::kDescriptionLimit));
    Fill(popup, " player@example.org ", "It froze.");
    // The message carries the address as typed, blanks and all, and the player's id.
    EXPECT_EQ(popup->BuildMessage(), "유저 이메일 :  player@example.org \n쿠엘미 플레이어 ID : " +
                                         std::to_string(ZyvoManager::Instance()->GetPlayerID()) +
                                         "\n\n________\n\nIt froze.");
}

TEST_F(PopupBugReportTest, TheAddressIsRememberedTrimmedAndForgottenWhenCleared) {
    PopupBugReport* popup = Open();
    popup->_emailField->SetText("  player@example.org ");
    popup->Hide();
    // Closing the form stores the address without its outer blanks, and the next showing fills it
    // in from there.
    EXPECT_EQ(PlayerPrefs::GetString(PopupBugReport::EmailPreference), "player@example.org");
    popup = Open();
    EXPECT_EQ(popup->_emailField->GetText(), "player@example.org");
    popup->_emailField->SetText("");
    // The default "unset" tells a stored empty string from a missing key: the preference must
    // exist and be empty.
    EXPECT_EQ(PlayerPrefs::GetString(PopupBugReport::EmailPreference, "unset"), "") << "forgotten at once";
    popup->Hide();
    // Hide must not write the old address back.
    EXPECT_EQ(PlayerPrefs::GetString(PopupBugReport::EmailPreference, "unset"), "");
}

// A send that fails or cannot start keeps the form open with everything typed; a second tap while a
// report is on its way does nothing; a delivered one closes the form.
TEST_F(PopupBugReportTest, AFailedSendKeepsEverythingTyped) {
    // Typed once in the first block and never again. The later blocks send what the form still
    // holds, so they also prove that nothing was lost in between.
    const std::string description = "It froze when I fed the cat.\nTwice.";
    PopupBugReport* popup = Open();
    {
        SCOPED_TRACE("not configured");
        TickAll(popup, true);
        Fill(popup, "player@example.org", description);
        popup->OnClickYes();
        engine_->RunFrames(2);
        EXPECT_TRUE(popup->IsShown());
        EXPECT_FALSE(LoadingShown());
        EXPECT_EQ(popup->_contentField->GetText(), description);
        // A report that could not start must not leave local saving blocked.
        EXPECT_FALSE(SaveNLoadManager::IsBlockLocalSave);
    }
    {
        SCOPED_TRACE("login refused");
        SmtpLoopback server(SmtpLoopback::Mode::RefuseLogin, dir_.Path() / "refusing",
                            {kMailbox, kSmtpPassword, kZipPassword});
        MailTo(server);
        popup->OnClickYes();
        // The loading popup is up as soon as the call returns, before a frame has run.
        EXPECT_TRUE(LoadingShown());
        WaitForTheSend();
        EXPECT_EQ(ShownToast(), L("bug_report_error"));
        EXPECT_FALSE(LoadingShown());
        EXPECT_TRUE(popup->IsShown()) << "the form closed and the description was lost";
        EXPECT_EQ(popup->_emailField->GetText(), "player@example.org");
        EXPECT_EQ(popup->_contentField->GetText(), description);
        for (auto& box : popup->SendEmailCheckBoxList) EXPECT_TRUE(box->IsOn());
    }
    {
        SCOPED_TRACE("delivered");
        SmtpLoopback server(SmtpLoopback::Mode::Ok, dir_.Path() / "taking",
                            {kMailbox, kSmtpPassword, kZipPassword});
        MailTo(server);
        // Removes the error toast of the refused login, so that the empty toast after the second
        // tap means something.
        manager_->SetCurrentToast(nullptr);
        popup->OnClickYes();
        // The second tap is a fair test only while the first report is really under way.
        ASSERT_TRUE(ReportBug::IsWaitingSent());
        popup->OnClickYes();  // a second tap on its way: nothing, no toast
        EXPECT_EQ(ShownToast(), "");
        WaitForTheSend();
        EXPECT_EQ(ShownToast(), L("bug_report_success"));
        EXPECT_FALSE(popup->IsShown());
        EXPECT_FALSE(LoadingShown());
        // One mail: the second tap was neither sent alongside nor queued for later.
        EXPECT_EQ(server.Mails().size(), 1u);
    }
}

// A tap puts the caret at the tapped character, a second one within the delay selects the word; a drag
// of 100 pixels upwards in the description scrolls like a scroll amount of -2 and shows the scrollbar.
TEST_F(PopupBugReportTest, TheFieldsSelectWordsAndScroll) {
    PopupBugReport* popup = Open();
    CustomInputField* email = popup->_emailField.Get();
    email->SetText("hello world");
    Text* text = email->TextComponent();
    const Rect screen = RectTransform::Of(text->GetGameObject())->ScreenRect();
    // The font size in screen pixels: layout units times the ratio of the text's width on screen
    // to its width in layout.
    const float em = static_cast<float>(text->FontSize()) * screen.width /
                     RectTransform::Of(text->GetGameObject())->Rect().width;
    // Counts 0.55 em per character, so this point lies 8.2 characters in. The nearest caret place
    // is 8, between "o" and "r" of "world", which spans 6 to 11.
    const glm::vec2 insideWorld{screen.x + 8.2f * 0.55f * em, screen.Center().y};
    input_->Tap(insideWorld);
    EXPECT_TRUE(email->IsFocused());
    EXPECT_EQ(email->CaretPosition(), 8);
    EXPECT_FALSE(email->HasSelection());
    // Short enough for the next tap to count as the second of a pair; the 0.8 seconds further down
    // are too long.
    engine_->RunFor(0.2);
    input_->Tap(insideWorld);
    EXPECT_EQ(email->SelectedText(), "world");
    engine_->RunFor(0.8);
    input_->Tap(insideWorld);
    EXPECT_FALSE(email->HasSelection()) << "taps further apart than the delay only move the caret";
    EXPECT_EQ(CustomInputField::WordAt("hi, there", 2), (std::pair<int, int>{0, 2})) << "just behind a word";
    // Ranges are start and end, with the end excluded. Index 2 is the comma but still touches
    // "hi", giving 0 to 2; index 3 is the blank, which touches no word before it and is selected
    // alone as 3 to 4.
    EXPECT_EQ(CustomInputField::WordAt("hi, there", 3), (std::pair<int, int>{3, 4}));

    CustomInputField* content = popup->_contentField.Get();
    std::string lines;
    for (int i = 0; i < 40; ++i) lines += "line " + std::to_string(i) + "\n";
    content->SetText(lines);
    // Filling in more lines than fit does not show the scrollbar; scrolling does.
    ASSERT_FALSE(content->verticalScrollbar->GetGameObject()->ActiveSelf());
    PointerEventData drag;
    drag.delta = {0.f, 100.f};
    content->OnDrag(drag);
    const float dragged = content->ScrollPosition();
    EXPECT_TRUE(content->verticalScrollbar->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(content->verticalScrollbar->Value(), dragged);
    // The opposite scroll of +2 must bring the position back to 0, which ties 100 dragged pixels
    // to a scroll of 2.
    PointerEventData back;
    back.scrollDelta = {0.f, 2.f};
    content->OnScroll(back);
    EXPECT_FLOAT_EQ(content->ScrollPosition(), 0.f) << "the drag was not a scroll of -2";
    // Checks the size of the step as well, because a position that simply stops at 0 would pass
    // the check above after a smaller drag. The position is a fraction of the line count: with 40
    // lines, 2 / 40 gives 0.05.
    EXPECT_FLOAT_EQ(dragged, 2.f / static_cast<float>(content->LineCount()));
    // A real drag over the field scrolls it too.
    const glm::vec2 centre = testing_support::TestInput::CenterOf(content->GetGameObject());
    // OnDrag was called directly above; this goes through the input system, so it also shows that
    // the field receives drags.
    input_->Drag(centre, centre + glm::vec2(0, 150), 10);
    EXPECT_GT(content->ScrollPosition(), 0.f);
}

}  // namespace
