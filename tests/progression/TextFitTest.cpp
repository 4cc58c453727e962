#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ScreenshotFixture.h"
#include "core/Localize.h"
#include "core/boot/SceneController.h"
#include "core/data/DataTableLoader.h"
#include "core/data/RoomSaveData.h"
#include "core/data/StaticData.h"
#include "core/localization/LocalizeText.h"
#include "pet/CharacterManager.h"
#include "pet/VisualController.h"
#include "platform/engine/GameObject.h"
#include "platform/render/FontCache.h"
#include "platform/render/TextRaster.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextFit.h"
#include "ui/PopupManager.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"

namespace {

using Localization::Languages;

// The keys a toast shows; the pill is the same for all of them.
const std::vector<std::string> kToastKeys = {
    "not_enough_coin",
    "not_enough_gem",
    "complete_buy_toast",
    "purchase_success_item",
    "cant_evolve",
    "charlv_max",
    "char_evolution_finish_ment",
    "got_char",
    "all_complete_noti",
    "coming_soon",
    "NoFill",
};

// Every placeholder takes a wide value: the widest a count or a price shows.
std::string WithWideValues(const std::string& text) {
    static const std::regex placeholder(R"(\{[0-9]+(:[^}]*)?\})");
    return std::regex_replace(text, placeholder, "8,888,888");
}

// Lays out each text that shows a key, in its own box, in every language, as the painter would
// draw it: wrapped and shrunk to no less than 70% of its size, it must fit.
class TextFitTest : public screenshots::ScreenshotTest {
protected:
    TextFitTest() : ScreenshotTest("textfit") {}
    void SetUp() override {
        StartGame();
        Data::StaticData::Room().OnLoaded();
        FinishTutorial();
        DataTableLoader::Instance()->StartProcess();
        UIManager::Instance()->Init();
        CharacterManager::Instance()->Init();
        VisualController::Instance()->Init();
        SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
        LoadIngame();
        // The language is switched per text below, so the run's own language must not hold it.
        Localization::Localize::SetRunLanguage(std::nullopt);
    }

    struct Box {
        std::string where;
        std::string key;
        engine::Text* text;
    };

    // A line for each language in which the text does not fit its box.
    void ExpectFits(const Box& box, std::ostringstream& overflows) {
        auto* rt = engine::RectTransform::Of(box.text->GetGameObject());
        auto* canvas = box.text->GetGameObject()->GetComponentInParent<engine::Canvas>();
        ASSERT_NE(rt, nullptr) << box.where;
        ASSERT_NE(canvas, nullptr) << box.where;
        const float scale = canvas->ScaleFactor();
        const engine::Rect rect = rt->Rect();
        const engine::TextBox size = engine::TextBoxFor(rect, scale);
        auto* localize = Localization::Localize::Instance();
        for (int l = 0; l < Localization::kLanguageCount; ++l) {
            const auto language = static_cast<Languages>(l);
            localize->SetCurrentLanguage(language);
            engine::TextRequest r = engine::TextRequestFor(*box.text, rect, scale);
            r.text = WithWideValues(localize->GetValue(box.key));
            if (auto face = localize->languageFontAssets.find(language);
                face != localize->languageFontAssets.end())
                r.family = face->second;
            r.pixelSize = raster.FitPixelSize(r, size.width, size.height, engine::kSmallestTextScale);
            if (!raster.Fits(r, size.width, size.height)) {
                const engine::TextRaster::Extent e = raster.Measure(r);
                overflows << "  " << Localization::LanguageName(language) << " " << box.key << " in "
                          << box.where << " (box " << size.width << "x" << size.height << ", needs "
                          << e.width << "x" << e.height << (e.brokeWord ? ", a word cut" : "") << "): \""
                          << r.text << "\"\n";
            }
        }
    }

    engine::FontCache fonts;
    engine::TextRaster raster{fonts};
};

TEST_P(TextFitTest, EveryKeyedTextFitsItsBoxInEveryLanguage) {
    std::vector<Box> boxes;
    for (auto* keyed : engine::FindObjectsOfType<Localization::LocalizeText>(true)) {
        auto* text = keyed->GetComponent<engine::Text>();
        if (!text || keyed->key.empty()) continue;
        boxes.push_back({keyed->GetGameObject()->Name(), keyed->key, text});
    }
    ASSERT_FALSE(boxes.empty()) << "the in-game scene shows keyed texts";
    ASSERT_FALSE(PopupManager::Instance()->ToastPool().empty());
    engine::Text* pill = PopupManager::Instance()->ToastPool().front()->textMessage.Get();
    ASSERT_NE(pill, nullptr);
    for (const std::string& key : kToastKeys) boxes.push_back({"the toast", key, pill});

    std::ostringstream overflows;
    for (const Box& box : boxes) ExpectFits(box, overflows);
    EXPECT_TRUE(overflows.str().empty()) << "texts that run out of their box:\n" << overflows.str();
}

INSTANTIATE_TEST_SUITE_P(English, TextFitTest,
                         ::testing::Values(screenshots::Language{Languages::English, "en"}));

}  // namespace
