#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/Localize.h"
#include "core/Register.h"
#include "core/data/PlayerData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "pet/Register.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/render/HeadlessRenderer.h"
#include "progression/Register.h"
#include "support/Screenshot.h"
#include "support/TestEngine.h"
#include "ui/Register.h"
#include "ui/UIManager.h"

namespace {

// The home in a landscape window, written to screenshots/ of the build folder for a person to look
// at: the whole portrait game between two bars, the top bar and the care gauges both on screen.
TEST(WindowFrameScreenshotTest, TheHomeInALandscapeWindowKeepsItsWholeFrame) {
    Data::StaticData::RecreateAllForTests();
    SaveNLoadManager::IsBlockLocalSave = true;
    {
        testing_support::TestEngine engine(std::make_unique<engine::HeadlessRenderer>(1280, 720));
        core::Register();
        pet::Register();
        ui::Register();
        progression::Register();
        Localization::Localize::Instance()->SetCurrentLanguage(Localization::Languages::English);
        UIManager::Instance()->Init();
        engine::SceneManager::LoadScene("Ingame");
        engine.RunFor(0.5);
        EXPECT_EQ(engine::Screen::Width(), 405);
        EXPECT_EQ(engine::Screen::Height(), 720);
        testing_support::WriteScreenshot(engine, "window_landscape");
    }
    engine::Screen::Reset();
    SaveNLoadManager::IsBlockLocalSave = false;
    Data::StaticData::RecreateAllForTests();
}

}  // namespace
