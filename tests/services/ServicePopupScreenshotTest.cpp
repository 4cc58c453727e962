/*
 * Walks the popups through the same tour once per language and writes nine pictures, three for
 * each. No assertion compares the pictures: the checks confirm that the expected popup is there
 * and that the form refuses its input. The settings popup stays open under the bug-report form,
 * because the coupon step returns to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ServicePopupFixture.h"
#include "services/bugreport/PopupBugReport.h"
#include "services/option/PopupOption.h"
#include "support/Screenshot.h"
#include "ui/PopupInput.h"

using Localization::Languages;
using testing_support::ServicePopupFixture;

namespace {

class ServicePopupScreenshotTest : public ServicePopupFixture {};

// The settings popup, the bug-report form after a send with an invalid address (its red outline) and the
// coupon input, in English, Japanese and Arabic, written to screenshots/ of the build folder for a person
// to look at.
TEST_F(ServicePopupScreenshotTest, SettingsBugReportAndCouponInThreeLanguages) {
    SignIn();
    Data::StaticData::Option().bgmVolume.SetValue(0.8f);
    Data::StaticData::Option().sfxVolume.SetValue(0.55f);
    for (auto [language, code] : {std::pair{Languages::English, "en"}, std::pair{Languages::Japanese, "ja"},
                                  std::pair{Languages::Arabic, "ar"}}) {
        SCOPED_TRACE(code);
        Data::StaticData::Option().language->SetValue(language);
        // Closing what the previous language left open makes the settings popup open anew after
        // the language change.
        manager_->CloseAll();
        manager_->ShowOption();
        engine_->RunFor(0.5);
        testing_support::WriteScreenshot(*engine_, std::string("settings_popup_") + code);

        manager_->ShowBugReport();
        engine_->RunFor(0.5);
        auto* form = manager_->FindPopup<PopupBugReport>();
        // ASSERT leaves the whole test, so a failure here also drops the pictures of the languages
        // still to come.
        ASSERT_NE(form, nullptr);
        form->_emailField->SetText("player@@example");
        // Text and checkbox are filled in as well, which leaves the doubled @ as the reason for
        // the refusal.
        form->_contentField->SetText(L("bug_report_placeholder") + "\n" + L("bug_report_sending"));
        form->SendEmailCheckBoxList[0]->SetIsOn(true);
        EXPECT_FALSE(form->ValidateConditions());
        engine_->RunFor(0.3);
        testing_support::WriteScreenshot(*engine_, std::string("bug_report_form_") + code);
        form->Hide();
        // Dropping the current toast and running three seconds gives the form and its messages
        // time to go before the coupon picture.
        manager_->SetCurrentToast(nullptr);
        engine_->RunFor(3.0);

        auto* option = manager_->FindPopup<PopupOption>();
        ASSERT_NE(option, nullptr);
        Tap(option->CouponButton.Get());
        engine_->RunFor(0.5);
        ASSERT_TRUE(manager_->InputInstance()->IsShown());
        testing_support::WriteScreenshot(*engine_, std::string("coupon_input_") + code);
        manager_->InputInstance()->Hide();
    }
}

}  // namespace
