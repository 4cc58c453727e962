/*
 * Follows a text from the language table to the screen: lookup by key and language, formatting,
 * fonts, language-dependent images and the download that can replace the table. The base fixture
 * gives the localization service a small table and an option record whose language value drives
 * it; setting that value notifies subscribers, among them the labels, the image and the font
 * manager. Derived fixtures add labels with a language popup, or a spreadsheet reader that answers
 * at once. Static state is reset before each fixture test, and logged errors are collected because
 * many failures show as a fallback text plus a log entry. Separate tests check the shipped table.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/Localize.h"
#include "core/boot/DevFeature.h"
#include "core/boot/GameManager.h"
#include "core/data/OptionData.h"
#include "core/data/StaticData.h"
#include "core/data/tables/TableLoadError.h"
#include "core/localization/Extend.h"
#include "core/localization/FontManager.h"
#include "core/localization/LocalizableText.h"
#include "core/localization/LocalizeImage.h"
#include "core/localization/LocalizeText.h"
#include "core/localization/PopupSelectLanguage.h"
#include "platform/device/Application.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/render/FontCache.h"
#include "platform/render/TextRaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

using namespace engine;
using Localization::Extend;
using Localization::Languages;
using Localization::Localize;
using testing_support::TestEngine;

namespace {

// A cell for every language: "<key>-<column>", except where a row says otherwise.
nlohmann::ordered_json Row(const std::string& key, std::vector<std::pair<int, std::string>> overrides = {}) {
    // In the order of the language values, because an override finds its cell by the number of its
    // language.
    static const char* const kColumns[] = {"english",    "korean",     "japanese", "spanish",
                                           "chinese_CN", "chinese_TW", "french",   "german",
                                           "vietnamese", "indonesian", "filipino", "arabic"};
    auto row = nlohmann::ordered_json::array({key});
    for (int i = 0; i < 12; ++i) row.push_back(key + "-" + kColumns[i]);
    // Cell 0 holds the key, so language 0 is in cell 1 and language 11 in cell 12.
    for (auto& [language, text] : overrides) row[static_cast<size_t>(language) + 1] = text;
    return row;
}

// The JSON library turns a list of pairs that each start with a string into an object, so the
// result has the members "columns" and "rows", while the header, a list of plain strings, stays an
// array.
nlohmann::ordered_json Table(std::vector<nlohmann::ordered_json> rows) {
    return {{"columns",
             {"key", "english", "korean", "japanese", "spanish", "chinese_CN", "chinese_TW", "french",
              "german", "vietnamese", "indonesian", "filipino", "arabic"}},
            {"rows", rows}};
}

// A running game whose option record is loaded in English, with a small text table.
class LocalizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetPlaying(true);
        // Preferences, run language and static data outlive a test, so they are cleared before the
        // service is used; a language stored by one test would otherwise decide the outcome of the
        // next.
        PlayerPrefs::DeleteAll();
        Localize::SetRunLanguage(std::nullopt);
        Data::StaticData::RecreateAllForTests();
        service = Localize::Instance();
        auto table = std::make_shared<Localization::LocalizationDataSO>();
        // The doubled backslash puts a backslash and the letter n into the text as two characters,
        // as a sheet cell holds them. They become a line break when the text is looked up.
        table->SetColumnRows(
            Table({Row("greeting"), Row("hole", {{int(Languages::Japanese), ""}}),
                   Row("feed", {{0, "Feed {0} times\\nto the pet"}}),
                   Row("broken", {{0, "Broken {0 text\\nhere"}}), Row("plain", {{0, "a\\nb"}})}));
        // The dictionary is built from the rows in a step of its own, so it has to follow the call
        // that sets them.
        table->ListDataToDict();
        service->localizationDataSO = table;
        LoadOption(Languages::English);
        // Installed last, so the list starts with nothing logged during set-up. The sink captures
        // this fixture, which is why tear-down has to put the previous one back.
        previousSink = Debug::SetSink([this](LogType type, const std::string& message, const Object*) {
            if (type == LogType::Error) errors.push_back(message);
        });
    }
    void TearDown() override {
        Debug::SetSink(previousSink);
        Localize::SetRunLanguage(std::nullopt);
        Application::ResetSystemLanguage();
    }
    // The value is created before the record is marked as loaded, so whoever waits for the record
    // finds a language in it.
    static void LoadOption(Languages language) {
        auto& option = Data::StaticData::Option();
        option.language.emplace(language);
        option.SetLoaded();
    }
    // Takes a plain number so that values outside the enumeration can be set too. It changes the
    // existing value, which keeps its subscribers, and so needs a record filled by LoadOption.
    static void SetLanguage(int value) {
        Data::StaticData::Option().language->SetValue(static_cast<Languages>(value));
    }

    TestEngine engine;
    Localize* service = nullptr;
    std::vector<std::string> errors;
    Debug::Sink previousSink;
};

TEST_F(LocalizeTest, LooksUpTheCurrentLanguageWithoutFallback) {
    struct Case {
        int language;
        const char* key;
        std::string expected;
        bool found;
    };
    // Languages run from 0 to 11, so 12 and -1 lie just outside. An unknown key and an unknown
    // language give different messages.
    for (const Case& c : std::vector<Case>{
             {int(Languages::Korean), "greeting", "greeting-korean", true},
             {int(Languages::Arabic), "greeting", "greeting-arabic", true},
             // An empty cell is the empty text, never the English one.
             {int(Languages::Japanese), "hole", "", false},
             {int(Languages::English), "hole", "hole-english", true},
             {int(Languages::English), "absent", "Key not found in the sheet data.", false},
             {12, "greeting", "Translation not found for that key.", false},
             {-1, "greeting", "Translation not found for that key.", false},
         }) {
        SetLanguage(c.language);
        EXPECT_EQ(Extend::ToLocalize(c.key), c.expected) << c.language << " " << c.key;
        // The output is overwritten even when the result is false: the caller then gets the
        // message or the empty text, not its old value.
        std::string value = "stale";
        EXPECT_EQ(Extend::TryLocalize(c.key, value), c.found) << c.language << " " << c.key;
        EXPECT_EQ(value, c.expected);
    }
    // None of these misses is logged; they show in the returned text alone.
    EXPECT_TRUE(errors.empty());
}

TEST_F(LocalizeTest, BlankKeyIsLoggedAndShowsTheMissingKeyText) {
    // A key of blanks alone is treated like a missing one, and unlike an unknown key it is also
    // logged.
    EXPECT_EQ(Extend::ToLocalize("  "), "Key not found in the sheet data.");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("localization key is null"), std::string::npos);
}

TEST_F(LocalizeTest, FormatsThenBreaksLines) {
    EXPECT_EQ(Extend::ToLocalize("feed", 3), "Feed 3 times\nto the pet");
    // A backslash-n that an argument brings is a line break too; TryLocalize breaks lines without formatting.
    EXPECT_EQ(Extend::ToLocalize("feed", "a\\nb"), "Feed a\nb times\nto the pet");
    std::string value;
    EXPECT_TRUE(Extend::TryLocalize("feed", value));
    EXPECT_EQ(value, "Feed {0} times\nto the pet");
    EXPECT_TRUE(errors.empty());
}

// An unclosed brace must not throw into the caller. The raw text is used instead, still with its
// line breaks, and the log entry names the key.
TEST_F(LocalizeTest, BadBracesAreLoggedAndShownUnformatted) {
    std::string shown;
    ASSERT_NO_THROW(shown = Extend::ToLocalize("broken", 7));
    EXPECT_EQ(shown, "Broken {0 text\nhere");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken"), std::string::npos);
    // A placeholder without its argument is a bad text as well.
    errors.clear();
    EXPECT_EQ(Extend::ToLocalize("feed"), "Feed {0} times\nto the pet");
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(LocalizeTest, TableWithoutRowsGivesEmptyTexts) {
    service->localizationDataSO = std::make_shared<Localization::LocalizationDataSO>();
    EXPECT_EQ(service->GetValue("greeting"), "");
    service->localizationDataSO.reset();
    EXPECT_EQ(service->GetValue("greeting"), "");
    // One error for two lookups: a table with no rows gives the empty text silently, and a missing
    // table object is what gets logged.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("LocalizationDataSO is null"), std::string::npos);
}

TEST(LocalizationDataSOTest, RejectsMalformedTablesAndKeepsItsRows) {
    Localization::LocalizationDataSO table;
    table.SetColumnRows(Table({Row("kept")}));
    auto shortRow = Table({Row("x")});
    // Leaves 12 cells under 13 column names. The next variant does the reverse and drops the last
    // column name while the row keeps its 13 cells.
    shortRow["rows"][0].erase(3);
    auto noColumn = Table({Row("x")});
    noColumn["columns"].erase(12);
    // The five inputs are a document that is no object, a short row, a missing column, a repeated
    // key and a table without rows.
    for (const auto& bad :
         {nlohmann::ordered_json::array(), shortRow, noColumn, Table({Row("x"), Row("x")}), Table({})})
        EXPECT_THROW(table.SetColumnRows(bad), Data::TableLoadError) << bad.dump();
    // The row from before is still there, so a table has to be checked in full before it replaces
    // the current one.
    ASSERT_EQ(table.dataList.size(), 1u);
    EXPECT_EQ(table.dataList[0].key, "kept");
}

TEST(LocalizationDataSOTest, AFileThatIsNotUsableJsonIsATableErrorNamingTheFile) {
    testing_support::TempDir dir;
    // The first text has a number too large for a double and the second breaks off inside an
    // array. The JSON library throws a different exception type for each, and both have to arrive
    // as the table error.
    for (const char* text : {"{\"columns\": [1e999]}", "{\"columns\": ["}) {
        const std::string path = dir.Str() + "/Localization.json";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before it is read.
        std::ofstream(path, std::ios::trunc) << text;
        Localization::LocalizationDataSO table;
        try {
            table.LoadFromFile(path);
            ADD_FAILURE() << text << ": no error";
        } catch (const Data::TableLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        } catch (const std::exception& e) {
            ADD_FAILURE() << text << ": not a table error: " << e.what();
        }
    }
}

TEST(LocalizationDataSOTest, ShippedTableReadsAndHasTheTitleKeys) {
    Localization::LocalizationDataSO table;
    // The path is fixed at build time and leads to the assets themselves, so an edit that empties
    // a title text fails here.
    table.LoadFromFile(std::string(TIBBELOT_DEFAULT_ASSETS_DIR) + "/data/Localization.json");
    table.ListDataToDict();
    for (const char* key : {"title_name", "title_version"}) {
        ASSERT_TRUE(table.dataDic.contains(key)) << key;
        for (int l = 0; l < Localization::kLanguageCount; ++l)
            EXPECT_FALSE(table.dataDic.at(key).Text(static_cast<Languages>(l))->empty()) << key << " " << l;
    }
}

TEST_F(LocalizeTest, StoredLanguageComesFromThePreferenceElseTheDeviceWithKoreanForOthers) {
    // The two functions differ for an English device: the stored language falls back to Korean,
    // while the initial language of the option record is English.
    Application::SetSystemLanguage(SystemLanguage::English);
    EXPECT_EQ(Localize::GetStoredLanguage(), Languages::Korean);
    EXPECT_EQ(Data::OptionData::GetInitialLanguages(), Languages::English);
    Application::SetSystemLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(Localize::GetStoredLanguage(), Languages::Japanese);
    service->SetCurrentLanguage(Languages::German);
    // Setting the language writes the preference as well as the record. From then on the
    // preference outranks the device, which is still Japanese here.
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLanguage", -1), int(Languages::German));
    EXPECT_EQ(Localize::GetStoredLanguage(), Languages::German);
    EXPECT_EQ(service->CurrentLanguage(), Languages::German);
}

TEST_F(LocalizeTest, SubscribersWaitForTheOptionRecordAndEndWithTheirOwner) {
    Data::StaticData::RecreateAllForTests();  // not loaded yet
    PlayerPrefs::SetInt("CurrentLanguage", int(Languages::French));
    auto* owner = GameObject::Create("Owner")->AddComponent<Localization::LocalizeText>("greeting");
    std::vector<Languages> heard;
    service->Subscribe([&](Languages l) { heard.push_back(l); }, owner);
    EXPECT_EQ(heard, std::vector<Languages>{Languages::French});  // the stored language, at once
    // While the record is not loaded, passing frames must not repeat the first call.
    engine.RunFrames(2);
    EXPECT_EQ(heard.size(), 1u);
    LoadOption(Languages::Spanish);
    // Loading is noticed in a frame, whereas the later change of the loaded value reaches the
    // subscriber within the call.
    engine.RunFrames(1);
    EXPECT_EQ(heard, (std::vector<Languages>{Languages::French, Languages::Spanish}));
    SetLanguage(int(Languages::Arabic));
    EXPECT_EQ(heard.back(), Languages::Arabic);
    DestroyImmediate(owner->GetGameObject());
    // The owner is gone, so this change is not heard and the count stays at French, Spanish and
    // Arabic.
    SetLanguage(int(Languages::Korean));
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(LocalizeTest, RunLanguageWinsOverTheLoadedRecordOnce) {
    Data::StaticData::RecreateAllForTests();
    Localize::SetRunLanguage(Languages::Japanese);
    EXPECT_EQ(Localize::GetStoredLanguage(), Languages::Japanese);
    std::vector<Languages> heard;
    service->Subscribe([&](Languages l) { heard.push_back(l); });
    // The record says German, yet the language chosen for this run replaces it when the record is
    // picked up.
    LoadOption(Languages::German);
    engine.RunFrames(1);
    EXPECT_EQ(service->CurrentLanguage(), Languages::Japanese);
    EXPECT_EQ(heard.back(), Languages::Japanese);
    SetLanguage(int(Languages::Korean));  // the player may still change it
    // The extra frame shows that the run language is applied once and does not return over the
    // player's choice.
    engine.RunFrames(1);
    EXPECT_EQ(service->CurrentLanguage(), Languages::Korean);
}

// The title's texts: each with its key, its font following the language, with its own look.
class LanguageSwitchTest : public LocalizeTest {
protected:
    void SetUp() override {
        LocalizeTest::SetUp();
        fonts = Localization::FontManager::Instance();
        // Done before the labels exist, since they register with the font manager as they are
        // added.
        fonts->Initialize();
        for (int i = 0; i < 3; ++i) {
            auto* go = GameObject::Create("Label" + std::to_string(i));
            auto* text = go->AddComponent<Text>();
            // Size, colour and outline differ per label, so a font change that reset them or
            // copied them from another label would be noticed.
            text->SetFontSize(20 + i);
            text->SetColor(Color::FromHex(0x112233 + i));
            text->SetOutline(Color::FromHex(0xFFFFFF), 2.f + i);
            go->AddComponent<Localization::LocalizeText>("greeting");
            go->AddComponent<Localization::LocalizableText>();
            texts.push_back(text);
        }
        auto* go = GameObject::Create("PopupSelectLanguage");
        popup = go->AddComponent<Localization::PopupSelectLanguage>();
        // The buttons have to be in the list before the frame below, in which the popup starts.
        // Each entry pairs a language with a callback that records whether it is lit.
        for (Languages l : {Languages::English, Languages::Japanese, Languages::Arabic})
            popup->buttonLanguages.push_back({l, [this, l](bool lit) { litLog.emplace_back(l, lit); }});
        engine.RunFrames(1);  // the popup starts
    }
    Localization::FontManager* fonts = nullptr;
    std::vector<Text*> texts;
    Localization::PopupSelectLanguage* popup = nullptr;
    std::vector<std::pair<Languages, bool>> litLog;
};

TEST_F(LanguageSwitchTest, PickingAnotherLanguageUpdatesEveryTextInTheSameCall) {
    EXPECT_EQ(texts[0]->GetText(), "greeting-english");
    EXPECT_EQ(texts[0]->Font(), FontFamily::Sans);
    // Drops what was logged during set-up, leaving the calls caused by this click.
    litLog.clear();
    popup->OnClickLanguage(Languages::Arabic);  // no frame runs between the click and the checks
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i]->GetText(), "greeting-arabic");
        EXPECT_EQ(texts[i]->Font(), FontFamily::Arabic);
        EXPECT_EQ(texts[i]->FontSize(), 20 + int(i));
        EXPECT_EQ(texts[i]->GetColor(), Color::FromHex(0x112233 + int(i)));
        ASSERT_TRUE(texts[i]->OutlineColor());
        EXPECT_EQ(*texts[i]->OutlineColor(), Color::FromHex(0xFFFFFF));
        EXPECT_FLOAT_EQ(texts[i]->OutlineWidth(), 2.f + float(i));
    }
    // Each button is told its state in list order, so the old choice goes dark and just the picked
    // one is lit.
    EXPECT_EQ(litLog,
              (std::vector<std::pair<Languages, bool>>{
                  {Languages::English, false}, {Languages::Japanese, false}, {Languages::Arabic, true}}));
    popup->OnClickLanguage(Languages::Japanese);
    EXPECT_EQ(texts[2]->Font(), FontFamily::CjkJapanese);
    EXPECT_EQ(texts[2]->GetText(), "greeting-japanese");
}

TEST_F(LanguageSwitchTest, PickingTheCurrentLanguageNotifiesNobody) {
    int notified = 0;
    service->Subscribe([&](Languages) { ++notified; });
    // Subscribing calls the listener at once with the current language, so the count is reset
    // before the click.
    notified = 0;
    litLog.clear();
    // A notified label would look its key up again and overwrite this text.
    texts[0]->SetText("untouched");
    popup->OnClickLanguage(Languages::English);
    EXPECT_EQ(notified, 0);
    EXPECT_TRUE(litLog.empty());
    EXPECT_EQ(texts[0]->GetText(), "untouched");
}

TEST_F(LanguageSwitchTest, RegistrationKeepsOneEntryAndUnregisteredTextsKeepTheirFace) {
    fonts->RegisterTextComponent(texts[0]);
    fonts->RegisterTextComponent(nullptr);
    // The second registration and the null pointer leave the list as it was, in the order in which
    // the labels were added.
    EXPECT_EQ(fonts->TextComponents(), texts);
    texts[1]->GetGameObject()->SetActive(false);  // disabling unregisters
    EXPECT_EQ(fonts->TextComponents(), (std::vector<Text*>{texts[0], texts[2]}));
    popup->OnClickLanguage(Languages::Japanese);
    // Label 1 was not in the list during the switch to Japanese, so it still has the English face.
    EXPECT_EQ(texts[1]->Font(), FontFamily::Sans);
    texts[1]->GetGameObject()->SetActive(true);  // and re-enabling applies the current face at once
    EXPECT_EQ(texts[1]->Font(), FontFamily::CjkJapanese);
}

TEST_F(LanguageSwitchTest, ALanguageWithoutAFaceKeepsTheTextsAndLogs) {
    // With no entry for Korean the font manager has nothing to assign; the labels keep the face
    // they had, and the log names the language.
    service->languageFontAssets.erase(Languages::Korean);
    popup->OnClickLanguage(Languages::Korean);
    EXPECT_EQ(texts[0]->Font(), FontFamily::Sans);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("Font Asset for language: Korean is not exist"), std::string::npos);
}

}  // namespace

namespace {

// The shipped texts in every language: every character is in
// the face the language uses (or a fallback), so nothing shows as a box.
TEST(ShippedLocalizationTextTest, EveryCharacterHasAGlyphInItsLanguagesFace) {
    Localization::LocalizationDataSO table;
    table.LoadFromFile(std::string(TIBBELOT_DEFAULT_ASSETS_DIR) + "/data/Localization.json");
    table.ListDataToDict();
    Localize faces;  // its table of faces per language
    FontCache fonts;
    TextRaster raster(fonts);
    for (int l = 0; l < Localization::kLanguageCount; ++l) {
        const auto language = static_cast<Languages>(l);
        // The title's texts as the title shows them: rendered, not empty.
        for (const char* key : {"title_name", "title_version"}) {
            TextRequest r;
            // The version number fills a placeholder where the text has one. The formatting
            // function is called directly, because the lookup would go through the service and its
            // current language.
            r.text = core::FormatComposite(*table.dataDic.at(key).Text(language),
                                           std::vector<std::string>{"0.1.0"});
            r.family = faces.languageFontAssets.at(language);
            r.pixelSize = 40;
            EXPECT_GT(raster.Render(r).width, 0) << Localization::LanguageName(language) << " " << key;
        }
        // Every text of the table: nothing would show as a box.
        for (const auto& row : table.dataList) {
            TextRequest r;
            // The two-character line break is replaced first, as it is on display; otherwise the
            // backslash and the n would be checked as letters to draw.
            r.text = Extend::ReplaceNewlines(*row.Text(language));
            r.family = faces.languageFontAssets.at(language);
            r.pixelSize = 24;
            // A count of 0 is needed for each row in each language, and a failure names both,
            // which leads straight to the cell with the unsupported character.
            EXPECT_EQ(raster.CountMissingGlyphs(r), 0)
                << Localization::LanguageName(language) << " " << row.key;
        }
    }
}

}  // namespace

namespace {

TEST_F(LocalizeTest, LocalizedImageFollowsTheLanguageAndMissingOnesAreLogged) {
    using Localization::ImageLocalizeInfo::ImageKey;
    // Each pixel list holds width times height entries, 800 for the first sprite and 1800 for the
    // second.
    auto english = Sprite::Create("logo_en", 40, 20, std::vector<uint32_t>(40 * 20));
    auto arabic = Sprite::Create("logo_ar", 60, 30, std::vector<uint32_t>(60 * 30));
    service->imageDict[ImageKey::Logo] = {{Languages::English, english}, {Languages::Arabic, arabic}};
    auto* go = GameObject::Create("Logo");
    go->AddComponent<RectTransform>();
    auto* image = go->AddComponent<Image>();
    // The image is set as soon as the component is added, without a frame. The second argument
    // makes the rectangle take the size of the sprite, checked below with 60 by 30.
    go->AddComponent<Localization::LocalizeImage>(ImageKey::Logo, true);
    EXPECT_EQ(image->GetSprite(), english);
    SetLanguage(int(Languages::Arabic));
    EXPECT_EQ(image->GetSprite(), arabic);
    EXPECT_EQ(go->GetComponent<RectTransform>()->SizeDelta(), glm::vec2(60, 30));
    EXPECT_TRUE(errors.empty());
    SetLanguage(int(Languages::Korean));
    // A language without a picture clears the image instead of leaving the Arabic one, and logs
    // the key together with the language.
    EXPECT_EQ(image->GetSprite(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "key: Logo, language: Korean is not exist");
    // With the key itself gone, the message names the key alone and the lookup gives a null
    // sprite.
    service->imageDict.clear();
    EXPECT_EQ(Extend::ToLocalize(ImageKey::Logo), nullptr);
    EXPECT_EQ(errors.back(), "key: Logo is not exist");
}

}  // namespace

namespace {

// Answers each table request at once with rows, or with an error.
class ImmediateReader : public Data::ISpreadsheetReader {
public:
    // The callback runs inside the request, so a whole download, retries included, ends before the
    // call that started it returns. The failure flag is read anew for each request.
    void GetTable(const std::string&, const std::string&, Callbacks callbacks) override {
        ++requests;
        if (fail)
            callbacks.onError("503 from the sheet");
        else
            callbacks.onReply({false, "Localization", payload, "OK"});
    }
    void GetAllTables(const std::string&, Callbacks) override {}
    void CreateTable(const std::string&, const std::string&, const std::vector<std::string>&) override {}
    void AddRows(const std::string&, const std::string&, const std::string&) override {}
    bool fail = false;
    int requests = 0;
    std::string payload;
};

class LocalizeDownloadTest : public LocalizeTest {
protected:
    void SetUp() override {
        LocalizeTest::SetUp();
        auto* go = GameObject::Create("GameManager");
        Config config;
        // The download depends on this switch, which the service reaches through the game manager;
        // both objects therefore have to exist before a test starts the process.
        config.UseSpreadsheetUpdater = true;
        auto* dev = go->AddComponent<DevFeature>(config);
        go->AddComponent<GameManager>()->devFeature = dev;
        reader = std::make_shared<ImmediateReader>();
        // A downloaded row is an object with named cells, unlike the rows of the local table,
        // which are arrays under a shared header. All twelve languages are filled in.
        nlohmann::ordered_json row = {{"key", "greeting"}};
        for (const char* c : {"english", "korean", "japanese", "spanish", "chinese_CN", "chinese_TW",
                              "french", "german", "vietnamese", "indonesian", "filipino", "arabic"})
            row[c] = std::string("sheet-") + c;
        // Tests hand the reader to the service themselves, because one of them needs the service
        // without it.
        reader->payload = nlohmann::ordered_json::array({row}).dump();
    }
    std::shared_ptr<ImmediateReader> reader;
};

TEST_F(LocalizeDownloadTest, DownloadReplacesTheTableWhenTheSwitchIsOn) {
    service->SetSpreadsheetReader(reader);
    // Taken before the start, so the same operation can be followed from waiting to done.
    auto operation = service->GetAsyncOperation();
    service->StartProcess();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(service->IsDownloaded());
    EXPECT_EQ(Extend::ToLocalize("greeting"), "sheet-english");
    // The sheet holds just the greeting, and the key from the old table is gone: a download
    // replaces the table and is not merged into it.
    EXPECT_EQ(Extend::ToLocalize("feed"), "Key not found in the sheet data.");
}

TEST_F(LocalizeDownloadTest, FailedDownloadIsLoggedAndKeepsTheShippedTable) {
    reader->fail = true;
    service->SetSpreadsheetReader(reader);
    auto operation = service->GetAsyncOperation();
    service->StartProcess();
    // The step counts as done even after a failure, so that whoever waits for it can go on with
    // the shipped texts.
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FALSE(service->IsDownloaded());
    EXPECT_EQ(reader->requests, 4);  // the first ask and three retries
    ASSERT_FALSE(errors.empty());
    // The reader's own error text has to reach the log.
    EXPECT_NE(errors.back().find("503"), std::string::npos);
    EXPECT_EQ(Extend::ToLocalize("greeting"), "greeting-english");
}

TEST_F(LocalizeDownloadTest, WithoutAReaderTheStepIsDoneAtOnce) {
    auto operation = service->GetAsyncOperation();
    service->StartProcess();
    EXPECT_TRUE(operation->IsDone());
    // Without a reader there is nothing to wait for, so the progress is full at once and the table
    // stays as it was.
    EXPECT_FLOAT_EQ(operation->Progress(), 1.f);
    EXPECT_EQ(Extend::ToLocalize("greeting"), "greeting-english");
}

}  // namespace
