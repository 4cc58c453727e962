/*
 * Base for tests that need the running home. SetUp redirects the preferences and the clock first
 * and loads the home afterwards, so that nothing in the home starts on the real ones, and TearDown
 * lets the home go before it gives them back. Tests work through the popup manager and move the
 * clock by hand.
 */
#pragma once
#include <memory>
#include <string>

#include "core/Services.h"
#include "core/boot/SceneController.h"
#include "core/data/DataTableLoader.h"
#include "core/data/RoomSaveData.h"
#include "core/data/StaticData.h"
#include "minigames/Register.h"
#include "pet/CharacterManager.h"
#include "pet/VisualController.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Time.h"
#include "progression/ScreenshotFixture.h"
#include "support/TestEngine.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace minigames_test {

// The whole home after the first run with the mini games registered, in the parameter's language, on a
// fake clock with the preferences in a temporary folder.
class HomeFixture : public screenshots::ScreenshotTest {
protected:
    explicit HomeFixture(std::string prefix = "minigames") : ScreenshotTest(std::move(prefix), 0.3) {}

    void SetUp() override {
        engine::PlayerPrefs::Open(dir.Path() / "prefs.json");
        engine::Clock::SetSource(clock);
        LoadIngameAfterTheFirstRun();
        popups = PopupManager::Instance();
    }
    void RegisterHigherLayers() override { minigames::Register(); }
    void TearDown() override {
        // A test may end with a game paused; the time scale is global and would stay at zero for
        // the next one.
        engine::Time::SetTimeScale(1.f);
        ScreenshotTest::TearDown();
        engine::Clock::ResetSource();
        engine::PlayerPrefs::Close();
    }
    // Moves only the clock. No frame runs, so what a countdown shows changes once the test runs
    // the engine.
    void Advance(double seconds) {
        clock->SetUtcNow(clock->UtcNow().Add(engine::TimeSpan::FromSeconds(seconds)));
    }

    testing_support::TempDir dir;
    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
    // Null until SetUp has loaded the home.
    PopupManager* popups = nullptr;
};

}  // namespace minigames_test
