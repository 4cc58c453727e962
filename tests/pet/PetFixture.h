#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/Logger.h"
#include "core/Services.h"
#include "core/boot/SceneController.h"
#include "core/data/CareData.h"
#include "core/data/CharacterData.h"
#include "core/data/DataTableLoader.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "pet/CharacterManager.h"
#include "pet/DecoSupport.h"
#include "pet/HomeView.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "support/CareValues.h"
#include "support/TestEngine.h"

namespace pet_test {

// A home view with one pet spot and one smell spot per waypoint, each an object of the scene.
class TestHomeView : public pet::IHomeView {
public:
    // Creates scene objects, so an engine must already be running. Spots stand 10 units apart
    // along x: waypoint 2 has its pet spot at x 20 and its smell spot at 20.45, slightly up and
    // towards the camera.
    TestHomeView() {
        for (int i = 0; i <= static_cast<int>(IngameWaypoint::Bathtub); ++i) {
            auto* spot = engine::GameObject::Create("PetSpot" + std::to_string(i));
            spot->GetTransform()->SetPosition({static_cast<float>(i) * 10.f, 0.f, 0.f});
            petSpots[static_cast<IngameWaypoint>(i)] = engine::Ref<engine::Transform>(spot->GetTransform());
            auto* smell = engine::GameObject::Create("SmellSpot" + std::to_string(i));
            smell->GetTransform()->SetPosition({static_cast<float>(i) * 10.f + 0.45f, 1.2f, -0.2f});
            smellSpots[static_cast<IngameWaypoint>(i)] =
                engine::Ref<engine::Transform>(smell->GetTransform());
        }
    }
    engine::rx::ReactiveProperty<IngameWaypoint>& CurrentWaypoint() override { return waypoint; }
    // The index operator adds an empty entry for a waypoint that has no spot yet; the constructor
    // fills every value from 0 to Bathtub.
    engine::Transform* GetCharacterWayPoint(IngameWaypoint w) override { return petSpots[w].Get(); }
    engine::Transform* GetSmellVfxWayPoint(IngameWaypoint w) override { return smellSpots[w].Get(); }
    // Setting the property is the whole move, so whoever subscribed to the waypoint hears of it
    // within this call.
    void MoveToWaypoint(IngameWaypoint w) override { waypoint.SetValue(w); }

    engine::rx::ReactiveProperty<IngameWaypoint> waypoint{IngameWaypoint::Mainroom};
    std::map<IngameWaypoint, engine::Ref<engine::Transform>> petSpots, smellSpots;
};

// The engine, the shipped tables, fresh records, preferences in a temporary folder, a fake clock and
// the in-game scene as the current one.
class PetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        CustomLogger::Logger::EnableLogs = true;
        Data::StaticData::RecreateAllForTests();
        // Set before the engine starts and cleared after it is gone, so saving stays blocked for
        // as long as game objects live.
        SaveNLoadManager::IsBlockLocalSave = true;
        engine::PlayerPrefs::Open(dir.Path() / "prefs.json");
        engine::Clock::SetSource(clock);
        // MakeRenderer is virtual and called from here, not from a constructor, so the override of
        // a derived fixture takes effect.
        engine = std::make_unique<testing_support::TestEngine>(MakeRenderer());
        engine::SpriteRegistry::LoadDefinitions();
        loader = DataTableLoader::Instance();
        loader->StartProcess();
        SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
        view = std::make_unique<TestHomeView>();
        core::Services::Register<pet::IHomeView>(view.get());
        // Decorating is process-wide and makes food taps do nothing, so each test starts with it
        // switched off.
        Rooms::DecorateState::DecorateMode().SetValue(
            std::make_shared<const Rooms::DecorateModeSetting>(Rooms::DecorateModeSetting{false}));
    }
    void TearDown() override {
        // The engine goes first, while the view is still registered, so that objects being torn
        // down can still look it up. Only then is the view taken out of the registry and freed.
        engine.reset();
        core::Services::Unregister<pet::IHomeView>(view.get());
        view.reset();
        engine::Clock::ResetSource();
        engine::PlayerPrefs::Close();
        SaveNLoadManager::IsBlockLocalSave = false;
        Data::StaticData::RecreateAllForTests();
    }

    // No renderer by default; a fixture that wants pictures returns one.
    virtual std::unique_ptr<engine::Renderer> MakeRenderer() { return nullptr; }

    // Sets one common value in the live table.
    void SetCommon(const std::string& key, const std::string& value) {
        auto* common = loader->GetTable<DataTableKey::Common>();
        std::erase_if(common->dataList, [&](const Common& row) { return row.key == key; });
        Common row;
        row.key = key;
        row.value = value;
        common->dataList.push_back(row);
        common->ListDataToDict();
    }

    CareData& Care() { return Data::StaticData::Character().CareData; }
    void SetCare(CareType type, int value) { testing_support::SetCare(type, value); }
    // Moves the fake UTC time only. No frame runs, so tests that expect a reaction have to run the
    // engine afterwards.
    void Advance(double seconds) {
        clock->SetUtcNow(clock->UtcNow().Add(engine::TimeSpan::FromSeconds(seconds)));
    }

    testing_support::TempDir dir;
    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
    std::unique_ptr<testing_support::TestEngine> engine;
    DataTableLoader* loader = nullptr;
    std::unique_ptr<TestHomeView> view;
    // As a member it exists from before SetUp until after TearDown, so messages from both are
    // captured too.
    engine::ScopedLogCapture log;
};

}  // namespace pet_test
