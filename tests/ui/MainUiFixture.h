#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/UiBuilder.h"
#include "support/TestEngine.h"
#include "ui/MainUiScene.h"
#include "ui/UIManager.h"

namespace ui_test {

// A new game's records (no files written) on a headless 540x960 engine, and the bars built on a canvas
// of their own with the main UI started and one frame run.
class MainUiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Data::StaticData::RecreateAllForTests();
        SaveNLoadManager::IsBlockLocalSave = true;
        engine = std::make_unique<testing_support::TestEngine>(
            std::make_unique<engine::HeadlessRenderer>(540, 960));
        BeforeBars();
        ui::UiBuilder canvas("MainCanvas");
        ui::BuildMainUi(*canvas.Root());
        manager = UIManager::Instance();
        manager->Init();
        BeforeFirstFrame();
        engine->RunFrames(1);
    }
    // The services and registries a test's bars ask for, once the engine is up.
    virtual void BeforeBars() {}
    // Runs after the main UI's start, before its first frame.
    virtual void BeforeFirstFrame() {}
    void TearDown() override {
        engine.reset();
        SaveNLoadManager::IsBlockLocalSave = false;
        Data::StaticData::RecreateAllForTests();
    }

    std::unique_ptr<testing_support::TestEngine> engine;
    UIManager* manager = nullptr;
};

}  // namespace ui_test
