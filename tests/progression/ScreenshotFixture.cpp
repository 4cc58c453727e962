#include "ScreenshotFixture.h"

#include "core/Register.h"
#include "core/Services.h"
#include "core/data/PlayerData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "pet/Register.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/HeadlessRenderer.h"
#include "progression/Register.h"
#include "support/CareValues.h"
#include "support/Screenshot.h"
#include "ui/Register.h"

namespace screenshots {

void ScreenshotTest::StartGame() {
    Data::StaticData::RecreateAllForTests();
    SaveNLoadManager::IsBlockLocalSave = true;
    engine =
        std::make_unique<testing_support::TestEngine>(std::make_unique<engine::HeadlessRenderer>(540, 960));
    core::Register();
    pet::Register();
    ui::Register();
    progression::Register();
    Localization::Localize::SetRunLanguage(GetParam().first);
    Localization::Localize::Instance()->SetCurrentLanguage(GetParam().first);
    Data::StaticData::Player().SetCoin(2000);
    Data::StaticData::Player().SetGem(60);
}

void ScreenshotTest::FinishTutorial() {
    core::Services::Register<core::ITutorial>(&tutorial_);
    tutorialFinished_ = true;
}

void ScreenshotTest::LoadIngame() {
    engine::SceneManager::LoadScene("Ingame");
    engine->RunFrames(3);
}

void ScreenshotTest::TearDown() {
    if (tutorialFinished_) core::Services::Unregister<core::ITutorial>(&tutorial_);
    tutorialFinished_ = false;
    Localization::Localize::SetRunLanguage(std::nullopt);
    engine.reset();
    SaveNLoadManager::IsBlockLocalSave = false;
    Data::StaticData::RecreateAllForTests();
}

void ScreenshotTest::Shoot(const std::string& name, double settle) {
    engine->RunFor(settle);
    testing_support::WriteScreenshot(*engine, FileStem(name));
}

void ScreenshotTest::SetCare(CareType type, int value) {
    testing_support::SetCare(type, value);
}

}  // namespace screenshots
