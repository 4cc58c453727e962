/*
 * Works the language popup by simulated taps on a headless screen and checks what follows a
 * choice: the current language, the screen's texts, their fonts and the lit mark in the popup. The
 * fixture sets up the options, registers the UI and builds two translated texts; the tests open
 * the popup through the manager and pick buttons by language. Expected translations come from the
 * game's own localization table, so rewording one does not break a test, while the languages' own
 * names are written out here. Much of the state is static, so it is rebuilt both before and after
 * a test.
 */
#include "ui/PopupSelectLanguage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Localize.h"
#include "core/data/OptionData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "core/localization/FontManager.h"
#include "core/localization/LocalizableText.h"
#include "core/localization/LocalizeText.h"
#include "platform/device/Application.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/GameObject.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/Canvas.h"
#include "support/TestEngine.h"
#include "support/TestInput.h"
#include "support/UiBox.h"
#include "ui/PopupManager.h"
#include "ui/PopupYesNo.h"
#include "ui/Register.h"

using namespace engine;
using Localization::Languages;

namespace {

// The language popup over a screen of texts that follow the language, in a game whose options are
// loaded in English.
class PopupSelectLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetPlaying(true);
        PlayerPrefs::DeleteAll();
        // No language is forced from outside, so the option set below and the later taps decide
        // which one is current.
        Localization::Localize::SetRunLanguage(std::nullopt);
        Data::StaticData::RecreateAllForTests();
        // The flag is static, so TearDown has to clear it or it would carry over into the next
        // test.
        SaveNLoadManager::IsBlockLocalSave = true;
        engine = std::make_unique<testing_support::TestEngine>(std::make_unique<HeadlessRenderer>(540, 960));
        input = std::make_unique<testing_support::TestInput>(*engine);
        auto& option = Data::StaticData::Option();
        option.language.emplace(Languages::English);
        option.SetLoaded();
        Localization::FontManager::Instance()->Initialize();
        ui::Register();
        manager = PopupManager::Instance();
        // Two texts of the screen below, as the bars carry them.
        auto* canvas = GameObject::Create("Screen");
        canvas->AddComponent<Canvas>();
        // Each key serves as object name and as localization key. The order matters: the tests
        // read index 0 as "yes" and index 1 as "no". Both boxes share one rectangle, which is
        // harmless because only their text and font are read.
        for (const char* key : {"yes", "no"}) {
            auto* go = testing_support::UiBox(canvas, key, {0, 0, 200, 60});
            go->AddComponent<Text>();
            go->AddComponent<Localization::LocalizeText>(key);
            go->AddComponent<Localization::LocalizableText>();
            screenTexts.push_back(go->GetComponent<Text>());
        }
        engine->RunFrames(1);
    }
    // The input helper was built on a reference to the engine, so it goes first. The static data
    // is rebuilt last, once no UI object is left.
    void TearDown() override {
        input.reset();
        engine.reset();
        SaveNLoadManager::IsBlockLocalSave = false;
        Data::StaticData::RecreateAllForTests();
    }
    // Waits until the opening animation is over, so that a tap aimed at a button's centre meets it
    // at full size. The returned pointer stays usable after the popup is hidden, because opening
    // it again shows the same object.
    PopupSelectLanguage* Open() {
        manager->ShowSelectLanguage();
        auto* popup = manager->FindPopup<PopupSelectLanguage>();
        engine->RunFor(0.4);  // scaled in
        return popup;
    }
    // Looks the text up in the table instead of on the screen. An unknown key makes at() throw and
    // so fails the test, while a key without a text for the language gives an empty string.
    static std::string TextIn(const std::string& key, Languages language) {
        auto* localize = Localization::Localize::Instance();
        const std::string* text = localize->localizationDataSO->dataDic.at(key).Text(language);
        return text ? *text : "";
    }
    // Goes through screen coordinates rather than calling the button, so anything lying over the
    // component would take the tap instead.
    void Tap(engine::Component* c) { input->Tap(testing_support::TestInput::CenterOf(c->GetGameObject())); }

    std::unique_ptr<testing_support::TestEngine> engine;
    std::unique_ptr<testing_support::TestInput> input;
    PopupManager* manager = nullptr;
    std::vector<Text*> screenTexts;
};

TEST_F(PopupSelectLanguageTest, OpensOnTheFirstLayerWithEveryLanguageInItsOwnNameAndFace) {
    PopupSelectLanguage* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->GetGameObject()->Parent(), manager->LayerParent(PopupManager::Layer::Layer1));
    ASSERT_EQ(popup->buttonLanguages.size(), 12u);
    struct Case {
        Languages language;
        const char* name;
    };
    auto* localize = Localization::Localize::Instance();
    // Six of the twelve languages are sampled, across different scripts. With English current, the
    // Japanese label must still read 日本語 in the Japanese font, so neither name nor font may follow
    // the current language.
    for (const Case& c : {Case{Languages::English, "English"}, Case{Languages::Korean, "한국어"},
                          Case{Languages::Japanese, "日本語"}, Case{Languages::Chinese_TW, "繁體中文"},
                          Case{Languages::Vietnamese, "Tiếng Việt"}, Case{Languages::Arabic, "العربية"}}) {
        SCOPED_TRACE(c.name);
        auto* b = popup->Find(c.language);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->label->GetText(), c.name);
        EXPECT_EQ(b->label->Font(), localize->languageFontAssets.at(c.language));
        EXPECT_EQ(b->mark->ActiveSelf(), c.language == Languages::English) << "only the current one is lit";
    }
    // Opened again it is the same popup, once on the stack.
    manager->ShowSelectLanguage();
    EXPECT_EQ(manager->FindPopup<PopupSelectLanguage>(), popup);
    EXPECT_EQ(manager->PopupStackCount(), 1);
}

TEST_F(PopupSelectLanguageTest, ATapOnALanguageChangesEveryVisibleTextAtOnce) {
    PopupSelectLanguage* popup = Open();
    // Showing and hiding a question first makes sure that nothing it leaves behind catches the
    // taps meant for the language buttons.
    manager->ShowYesNo(PopupYesNo::YesNoSetting("?", [] {}));  // a question above it, with its own buttons
    manager->HideYesNo();
    EXPECT_EQ(screenTexts[0]->GetText(), TextIn("yes", Languages::English));

    // English comes last because it is the starting language: every step is then a real change,
    // and the last one proves the way back.
    for (Languages language : {Languages::Japanese, Languages::Arabic, Languages::English}) {
        SCOPED_TRACE(Localization::LanguageName(language));
        Tap(popup->Find(language)->button.Get());
        EXPECT_EQ(Localization::Localize::Instance()->CurrentLanguage(), language);
        EXPECT_EQ(screenTexts[0]->GetText(), TextIn("yes", language));
        EXPECT_EQ(screenTexts[1]->GetText(), TextIn("no", language));
        EXPECT_EQ(screenTexts[0]->Font(),
                  Localization::Localize::Instance()->languageFontAssets.at(language));
        EXPECT_EQ(popup->TitleText->GetText(), TextIn("option_language", language));
        // Checks all the buttons, so a mark left lit on the previous language fails as surely as
        // one missing on the new.
        for (const auto& b : popup->buttonLanguages) EXPECT_EQ(b.mark->ActiveSelf(), b.languages == language);
        // The names stay in their own languages.
        EXPECT_EQ(popup->Find(Languages::Japanese)->label->GetText(), "日本語");
    }
}

TEST_F(PopupSelectLanguageTest, TheCurrentLanguageChangesNothingAndTheCloseButtonAndBackKeyHideIt) {
    PopupSelectLanguage* popup = Open();
    int heard = 0;
    Localization::Localize::Instance()->Subscribe([&](Languages) { ++heard; });
    // Subscribing may itself call the listener with the current language; zeroing the count here
    // leaves only calls caused by the tap.
    heard = 0;
    Tap(popup->Find(Languages::English)->button.Get());
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(popup->IsShown());

    Tap(popup->CloseButton.Get());
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(manager->PopupStackCount(), 0);
    Open();
    // The close button has already emptied the stack, so the popup is opened again to give Pop
    // something to close; its true result reports that it did.
    EXPECT_TRUE(manager->Pop(true));
    EXPECT_FALSE(popup->IsShown());
}

// The popup over the screen in three languages, written to screenshots/ of the build folder for a
// person to look at.
TEST_F(PopupSelectLanguageTest, ScreenshotsInEnglishJapaneseAndArabic) {
    PopupSelectLanguage* popup = Open();
    std::filesystem::create_directories("screenshots");
    for (auto [language, code] : {std::pair{Languages::English, "en"}, std::pair{Languages::Japanese, "ja"},
                                  std::pair{Languages::Arabic, "ar"}}) {
        // The first tap picks the language that is already current, so the English picture shows
        // the popup as it opened. The popup stays open after a choice, which lets the loop go on
        // without reopening it.
        Tap(popup->Find(language)->button.Get());
        engine->RunFor(0.3);
        const std::string path = std::string("screenshots/language_popup_") + code + ".png";
        ASSERT_TRUE(engine->Get().GetRenderer()->SaveScreenshot(path));
        // A rough floor on the file's size: it shows that a picture with some content was written,
        // not that the layout is right.
        EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
    }
}

}  // namespace
