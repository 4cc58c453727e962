#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Logger.h"
#include "core/Services.h"
#include "core/boot/SceneController.h"
#include "core/data/DataTableLoader.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/services/IAds.h"
#include "minigames/Register.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Task.h"
#include "platform/engine/Time.h"
#include "platform/render/HeadlessRenderer.h"
#include "support/TestEngine.h"
#include "support/UISoundLog.h"
#include "ui/PopupManager.h"
#include "ui/Register.h"

namespace minigames_test {

// The ad service as a test drives it: each placement is recorded and answered with `rewarded`, at once
// or, with `hold`, when the test calls Answer.
class FakeAds : public core::IAds {
public:
    engine::Task<bool> ShowAd(core::AdPlacement placement) override {
        placements.push_back(placement);
        if (!hold) co_return rewarded;
        pending.emplace_back();
        const bool answer = co_await pending.back().GetTask();
        co_return answer;
    }
    void SetAutoBannerControlEnabled(bool) override {}
    void Answer(bool result) {
        auto open = std::exchange(pending, {});
        for (auto& p : open) p.TrySetResult(result);
    }
    int Count(core::AdPlacement placement) const {
        return static_cast<int>(std::count(placements.begin(), placements.end(), placement));
    }

    bool rewarded = true;
    bool hold = false;
    std::vector<core::AdPlacement> placements;
    std::vector<engine::TaskCompletionSource<bool>> pending;
};

// The popup service with the mini games registered on a headless 540x960 engine: the shipped tables and
// sprites, fresh records, preferences in a temporary folder, a fake clock and the home as the scene.
class MiniGameFixture : public ::testing::Test {
public:
    void SetUp() override {
        CustomLogger::Logger::EnableLogs = true;
        Data::StaticData::RecreateAllForTests();
        SaveNLoadManager::IsBlockLocalSave = true;
        engine::PlayerPrefs::Open(dir.Path() / "prefs.json");
        engine::Clock::SetSource(clock);
        engine = std::make_unique<testing_support::TestEngine>(
            std::make_unique<engine::HeadlessRenderer>(540, 960));
        engine::SpriteRegistry::LoadDefinitions();
        DataTableLoader::Instance()->StartProcess();
        SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
        ui::Register();
        minigames::Register();
        core::Services::Register<core::IAds>(&ads);
        popups = PopupManager::Instance();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.f);
        engine.reset();
        core::Services::Unregister<core::IAds>(&ads);
        engine::Clock::ResetSource();
        engine::PlayerPrefs::Close();
        SaveNLoadManager::IsBlockLocalSave = false;
        Data::StaticData::RecreateAllForTests();
    }

    // What the back key does: the popup service hides the top popup, when it lets itself be.
    void BackKey() {
        popups->Pop(true);
        engine->RunFrames(1);
    }
    void Advance(double seconds) {
        clock->SetUtcNow(clock->UtcNow().Add(engine::TimeSpan::FromSeconds(seconds)));
    }
    bool Played(const std::string& clip) const {
        const auto s = sounds.Sounds();
        return std::any_of(s.begin(), s.end(), [&](const std::string& x) { return x == "sound " + clip; });
    }
    int PlayedCount(const std::string& clip) const {
        const auto s = sounds.Sounds();
        return static_cast<int>(std::count(s.begin(), s.end(), "sound " + clip));
    }

    FakeAds ads;
    testing_support::TempDir dir;
    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
    std::unique_ptr<testing_support::TestEngine> engine;
    testing_support::UISoundLog sounds;
    PopupManager* popups = nullptr;
    engine::ScopedLogCapture log;
};

}  // namespace minigames_test
