#include <gtest/gtest.h>

#include "ScreenshotFixture.h"
#include "core/data/CharacterCollection.h"
#include "core/data/CharacterData.h"
#include "core/data/StaticData.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "progression/charinfo/PopupCharInfo.h"
#include "ui/PopupManager.h"
#include "ui/UITextureLoader.h"

namespace {

// Renders the character-information popup over the home into screenshots/ of the build folder, in
// English, Japanese and Arabic, for a person to look at: the information tab of a pet with uneven stats,
// facing forward and half turned.
class CharInfoScreenshotTest : public screenshots::ScreenshotTest {
protected:
    CharInfoScreenshotTest() : ScreenshotTest("charinfo") {}
    void SetUp() override {
        LoadIngameAfterTheFirstRun();
        UITextureLoader::Instance()->StartProcess();
        ASSERT_TRUE(engine->RunUntil([] { return UITextureLoader::Instance()->isLoaded; }, 2000));
    }
};

TEST_P(CharInfoScreenshotTest, TheInformationTabWithItsChart) {
    auto& stats = Data::StaticData::Character().Stat;
    stats.statArtistic = 80;
    stats.statBluff = 35;
    stats.statCute = 95;
    stats.statLazy = 20;
    stats.statSmart = 60;
    stats.statTxiste = 45;
    PopupManager::Instance()->ShowCharInfo();
    auto* popup = PopupManager::Instance()->FindPopup<CharInfoUI::PopupCharInfo>();
    ASSERT_NE(popup, nullptr);
    engine->RunFrames(2);
    Shoot("info");
    ExpectShown(popup->charNameText.Get());
    for (const auto& [name, value] : popup->statTexts) {
        ExpectShown(name.Get());
        ExpectShown(value.Get());
    }
    popup->Turn(60.f);
    Shoot("info_turned");
}

INSTANTIATE_TEST_SUITE_P(Languages, CharInfoScreenshotTest, screenshots::AllLanguages());

}  // namespace
