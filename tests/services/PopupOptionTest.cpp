#include "services/option/PopupOption.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ServicePopupFixture.h"
#include "core/RoutineRunner.h"
#include "core/data/CouponData.h"
#include "core/data/PlayerData.h"
#include "platform/sdk/SdkDialogs.h"
#include "platform/ui/InputField.h"
#include "ui/PopupInput.h"
#include "ui/PopupSelectLanguage.h"

using namespace engine;
using testing_support::ServicePopupFixture;
using UserPermission::PermissionGrade;

namespace {

class PopupOptionTest : public ServicePopupFixture {
protected:
    PopupOption* Open() {
        manager_->ShowOption();
        engine_->RunFor(0.4);
        return manager_->FindPopup<PopupOption>();
    }
    void Quiet() {
        manager_->HideYesNo();
        manager_->SetCurrentToast(nullptr);
        engine_->RunFor(4.0);  // the last toast is gone
    }
    // Runs the routine to its end (at most five seconds) and lets what it opened come in.
    void Run(std::function<Task<>()> routine) {
        auto task = RoutineRunner::Launch(std::move(routine));
        EXPECT_TRUE(engine_->RunUntil([&] { return task.IsDone(); }, 300));
        engine_->RunFor(0.4);
    }
};

TEST_F(PopupOptionTest, OpensOnceOnTheFirstLayerAndSavesTheVolumesWhenClosed) {
    SignIn();
    PopupOption* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetGameObject()->Parent(), manager_->LayerParent(PopupManager::Layer::Layer1));
    manager_->ShowOption();
    EXPECT_EQ(manager_->FindPopup<PopupOption>(), popup);
    EXPECT_EQ(manager_->PopupStackCount(), 1);
    engine_->RunFor(0.4);

    // Each slider starts at the stored volume and moves the live value at once.
    auto& option = Data::StaticData::Option();
    EXPECT_FLOAT_EQ(popup->BGMVolumeSlider->Value(), option.bgmVolume.Value());
    popup->BGMVolumeSlider->SetValue(0.25f);
    popup->SFXVolumeSlider->SetValue(0.75f);
    EXPECT_FLOAT_EQ(option.bgmVolume.Value(), 0.25f);
    EXPECT_FLOAT_EQ(option.sfxVolume.Value(), 0.75f);
    Tap(popup->CloseButton.Get());
    EXPECT_FALSE(popup->IsShown());
    ASSERT_TRUE(SaveNLoadManager::HasLocalFile("OptionSaveData")) << "closing saves the options";
    const auto raw = SaveNLoadManager::GetSavedRawJson("OptionSaveData");
    ASSERT_TRUE(raw);
    EXPECT_NE(raw->find("0.25"), std::string::npos) << *raw;

    // The id text and the language button.
    popup = Open();
    EXPECT_EQ(popup->textPlayerID->GetText(),
              "CS Code : " + std::to_string(ZyvoManager::Instance()->GetPlayerID()));
    Tap(popup->SelectLanguageButton.Get());
    engine_->RunFor(0.4);
    EXPECT_NE(manager_->FindPopup<PopupSelectLanguage>(), nullptr);
}

// The cloud buttons by the player's grade and whether the platform still treats the player as a guest
// (before the popup's first showing the provider table is empty).
TEST_F(PopupOptionTest, TheCloudButtonsFollowTheGradeAndTheGuestState) {
    struct Case {
        PermissionGrade grade;
        bool guest;
        bool save;
        const char* toast;
        const char* message;
    };
    const Case cases[] = {
        {PermissionGrade::User, true, true, "wait_update", nullptr},
        {PermissionGrade::Tester, true, true, nullptr, "cloud_feature_guest"},
        {PermissionGrade::Admin, true, false, nullptr, "cloud_feature_guest"},
        {PermissionGrade::User, false, false, "wait_update", nullptr},
        {PermissionGrade::Tester, false, true, nullptr, "cloud_save_success"},
        {PermissionGrade::Admin, false, true, nullptr, "cloud_save_success"},
        {PermissionGrade::Tester, false, false, nullptr, "cloud_load_success"},
    };
    ASSERT_TRUE(SaveNLoadManager::SaveDataToLocal("PlayerSaveData"));
    // Before the sign-in the provider table is empty: the platform treats the player as a guest. The
    // guest rows come first; a popup that was never shown asks for them.
    auto* standalone =
        static_cast<PopupOption*>(PopupOption::Build(manager_->LayerParent(PopupManager::Layer::Layer1)));
    for (const Case& c : cases) {
        if (!c.guest && ZyvoManager::Instance()->IsGuest()) SignIn();
        SCOPED_TRACE(std::string(UserPermission::ToString(c.grade)) + (c.guest ? " guest " : " linked ") +
                     (c.save ? "save" : "load"));
        Quiet();
        SetGrade(c.grade);
        PopupOption* popup = standalone;
        if (!c.guest) popup = Open();
        ASSERT_EQ(ZyvoManager::Instance()->IsGuest(), c.guest);
        Ref<PopupOption> target(popup);
        const bool save = c.save;
        Run([target, save]() -> Task<> {
            if (!target) co_return;
            if (save)
                co_await target->OnClickCloudSave();
            else
                co_await target->OnClickCloudLoad();
        });
        EXPECT_EQ(ShownToast(), c.toast ? L(c.toast) : "");
        EXPECT_EQ(ShownMessage(), c.message ? L(c.message) : "");
        EXPECT_TRUE(popup->cloudSaveButton->GetComponent<Button>()->IsInteractable());
        EXPECT_TRUE(popup->cloudLoadButton->GetComponent<Button>()->IsInteractable());
        EXPECT_EQ(SaveNLoadManager::IsBlockLocalSave,
                  c.message && std::string(c.message) == "cloud_load_success")
            << "only a successful load blocks saving";
        if (!c.guest) manager_->CloseAll();
        SaveNLoadManager::IsBlockLocalSave = false;
        Application::ResetQuit();
    }
}

// After a successful cloud load local saving stays blocked until the next start, so every way of closing
// "cloud_load_success" ends the run; otherwise whatever was played next would silently not be saved.
TEST_F(PopupOptionTest, TheCloudLoadSuccessRestartsHoweverItIsClosed) {
    SignIn();
    SetGrade(PermissionGrade::Tester);
    PopupOption* popup = Open();
    Ref<PopupOption> target(popup);
    ASSERT_TRUE(SaveNLoadManager::SaveDataToLocal("PlayerSaveData"));
    Run([target]() -> Task<> { co_await target->OnClickCloudSave(); });
    ASSERT_EQ(ShownMessage(), L("cloud_save_success"));
    struct Way {
        const char* name;
        std::function<void()> close;
    };
    const Way ways[] = {
        {"yes", [&] { Tap(manager_->YesNoInstance()->YesButton.Get()); }},
        {"close button", [&] { Tap(manager_->YesNoInstance()->CloseButton.Get()); }},
        {"dim tap",
         [&] {
             input_->Tap({20, 20});
         }},
        {"back key", [&] { manager_->Pop(true); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        manager_->HideYesNo();
        Application::ResetQuit();
        Run([target]() -> Task<> { co_await target->OnClickCloudLoad(); });
        ASSERT_EQ(ShownMessage(), L("cloud_load_success"));
        EXPECT_TRUE(SaveNLoadManager::IsBlockLocalSave);
        EXPECT_FALSE(Application::RelaunchRequested());
        way.close();
        engine_->RunFrames(2);
        EXPECT_EQ(ShownMessage(), "");
        EXPECT_TRUE(Application::RelaunchRequested()) << "the run went on with saving blocked";
        SaveNLoadManager::IsBlockLocalSave = false;
    }
}

// Two quick presses on a provider button open one flow: one account prompt, not replaced by a second.
TEST_F(PopupOptionTest, TwoQuickProviderPressesGiveOneFlow) {
    SignIn();
    PopupOption* popup = Open();
    ButtonActive* button = nullptr;
    for (auto& [kind, b] : popup->providerButtons)
        if (b && b->GetGameObject()->ActiveInHierarchy() && !ZyvoManager::Instance()->IsIntegrated(kind)) {
            button = b.Get();
            break;
        }
    ASSERT_NE(button, nullptr) << "no unlinked provider shown";
    GameObject* layer = engine::sdk::SdkCanvas::Layer(engine::sdk::SdkCanvas::DialogOrder);
    auto liveDialogs = [layer] {
        int n = 0;
        for (size_t i = 0; i < layer->ChildCount(); ++i) n += layer->GetChild(i)->IsPendingDestroy() ? 0 : 1;
        return n;
    };
    // Both presses land before the platform's prompt covers the button.
    button->Button()->Press();
    ASSERT_TRUE(popup->IsIdpProcessing());
    ASSERT_EQ(liveDialogs(), 1);
    GameObject* prompt = layer->GetChild(layer->ChildCount() - 1);
    button->Button()->Press();
    engine_->RunFrames(2);
    EXPECT_EQ(liveDialogs(), 1);
    EXPECT_FALSE(prompt->IsPendingDestroy()) << "the second press replaced the first flow's prompt";
    // Closing the prompt ends the flow; the next press starts one again.
    Tap(prompt->Find("Card/Close") ? prompt->Find("Card/Close") : prompt);
    engine_->RunUntil([&] { return !popup->IsIdpProcessing(); }, 30);
    EXPECT_FALSE(popup->IsIdpProcessing());
}

// The shipped code grants its gems once; the same code again, or in other letters, grants nothing.
TEST_F(PopupOptionTest, ACouponIsRedeemedOnce) {
    Settings::SetForTests({{"coupon", {{"code", "mong"}}}});
    Data::StaticData::CouponData().OnLoaded();
    SignIn();
    PopupOption* popup = Open();
    Tap(popup->CouponButton.Get());
    engine_->RunFor(0.4);
    PopupInput* input = manager_->InputInstance();
    ASSERT_TRUE(input && input->IsShown());
    EXPECT_EQ(input->m_TitleText->GetText(), L("option_coupon"));
    const int gems = Data::StaticData::Player().GetGem();
    struct Step {
        const char* code;
        int gemsAfter;
        const char* toast;
    };
    const Step steps[] = {{"MONG", 0, "incorrect_coupon_number"},
                          {"mong", 100, nullptr},
                          {"mong", 100, "already_use_coupon"},
                          {" mong", 100, "incorrect_coupon_number"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.code);
        engine_->RunFor(4.0);
        input->m_InputField->SetText(s.code);
        Tap(input->m_ButtonYes.Get());
        engine_->RunFrames(2);
        EXPECT_EQ(Data::StaticData::Player().GetGem(), gems + s.gemsAfter);
        if (s.toast) {
            EXPECT_EQ(ShownToast(), L(s.toast));
        }
        EXPECT_TRUE(input->IsShown()) << "the input stays open after a confirm";
    }
}

TEST_F(PopupOptionTest, TheSupportMailIsAnEscapedMailtoLinkOrALogLine) {
    struct Case {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"a b+c", "a%20b%2Bc"}, {"x&y=z?", "x%26y%3Dz%3F"}, {"é\n", "%C3%A9%0A"}, {"A-z_0.9~", "A-z_0.9~"}};
    for (const Case& c : cases) EXPECT_EQ(PopupOption::EscapeURL(c.text), c.escaped) << c.text;

    std::string opened;
    auto previous = Application::SetUrlOpener([&](const std::string& url) {
        opened = url;
        return true;
    });
    PopupOption* popup = Open();
    ScopedLogCapture logs;
    Tap(popup->AskButton.Get());
    EXPECT_EQ(opened, "") << "no support address, no mail";
    EXPECT_TRUE(logs.Contains(LogType::Warning, "not configured"));
    Settings::SetForTests({{"mail", {{"supportAddress", "help@tibbelot.test"}}}});
    Tap(popup->AskButton.Get());
    EXPECT_EQ(
        opened.rfind(
            "mailto:help%40tibbelot.test?subject=" + PopupOption::EscapeURL(L("ask_subject")) + "&body=", 0),
        0u)
        << opened;
    EXPECT_NE(opened.find(PopupOption::EscapeURL("\nGame: Tibbelot\nGame Version : ")), std::string::npos);
    Application::SetUrlOpener(previous);
}

// A linked provider asks before it is unlinked: no, the close button and a dim tap keep it linked, yes
// unlinks it (when another provider is still linked), and the button's look follows the provider table.
TEST_F(PopupOptionTest, AnAnsweredNoKeepsTheProviderLinked) {
    Settings::SetForTests({{"platform", {{"dialogs", {{"account", "alice"}}}}}});
    SignIn();
    PopupOption* popup = Open();
    const auto first = ZyvoManager::ProviderType::Google, second = ZyvoManager::ProviderType::GooglePlayGames;
    for (auto kind : {first, second}) {
        Ref<PopupOption> target(popup);
        Run([target, kind]() -> Task<> { co_await target->OnClickProvider(kind, false); });
        ASSERT_TRUE(ZyvoManager::Instance()->IsIntegrated(kind));
        EXPECT_TRUE(popup->providerButtons[kind]->IsActive()) << "the look follows the table";
    }
    struct Way {
        const char* name;
        std::function<void()> answer;
        bool linkedAfter;
    };
    const Way ways[] = {
        {"no", [&] { Tap(manager_->YesNoInstance()->NoButton.Get()); }, true},
        {"close button", [&] { Tap(manager_->YesNoInstance()->CloseButton.Get()); }, true},
        {"dim tap",
         [&] {
             input_->Tap({20, 20});
         },
         true},
        {"yes", [&] { Tap(manager_->YesNoInstance()->YesButton.Get()); }, false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Tap(popup->providerButtons[first].Get());
        engine_->RunFor(0.4);
        ASSERT_EQ(ShownMessage(), L("disconnect_account"));
        way.answer();
        engine_->RunUntil([&] { return !popup->IsIdpProcessing(); }, 60);
        EXPECT_FALSE(popup->IsIdpProcessing());
        EXPECT_EQ(ZyvoManager::Instance()->IsIntegrated(first), way.linkedAfter);
        EXPECT_EQ(popup->providerButtons[first]->IsActive(), way.linkedAfter);
    }
}

// The deletion asks first; its success offers the restart that clears the local saves, and only its yes
// restarts; a failure never does.
TEST_F(PopupOptionTest, ADeletedPlayerRestartsOnlyByTheYesOfItsSuccess) {
    SignIn();
    PopupOption* popup = Open();
    ASSERT_TRUE(SaveNLoadManager::SaveDataToLocal("PlayerSaveData"));
    Tap(popup->playerDeleteButton.Get());
    engine_->RunFor(0.4);
    ASSERT_EQ(ShownMessage(), L("player_delete_confirm"));
    Tap(manager_->YesNoInstance()->NoButton.Get());
    engine_->RunFor(0.4);
    EXPECT_EQ(ShownMessage(), "");

    Tap(popup->playerDeleteButton.Get());
    engine_->RunFor(0.4);
    Tap(manager_->YesNoInstance()->YesButton.Get());
    engine_->RunUntil([&] { return ShownMessage() == L("player_delete_success"); }, 60);
    ASSERT_EQ(ShownMessage(), L("player_delete_success"));
    engine_->RunFor(0.4);
    Tap(manager_->YesNoInstance()->CloseButton.Get());
    engine_->RunFrames(2);
    EXPECT_FALSE(Application::RelaunchRequested());
    EXPECT_TRUE(SaveNLoadManager::HasLocalFile("PlayerSaveData"));

    // The platform no longer knows the player: a second deletion fails and offers nothing.
    Tap(popup->playerDeleteButton.Get());
    engine_->RunFor(0.4);
    Tap(manager_->YesNoInstance()->YesButton.Get());
    engine_->RunUntil([&] { return ShownMessage() == L("player_delete_fail"); }, 60);
    EXPECT_EQ(ShownMessage(), L("player_delete_fail"));
}

}  // namespace
