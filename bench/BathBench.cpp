#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "InGameBenchFixture.h"
#include "core/boot/GameManager.h"
#include "core/boot/SceneController.h"
#include "core/data/CharacterData.h"
#include "core/data/DataTableLoader.h"
#include "core/data/FoodData.h"
#include "core/data/RoomSaveData.h"
#include "core/data/StaticData.h"
#include "pet/CharacterManager.h"
#include "pet/DraggableObject.h"
#include "pet/VisualController.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/ui/PointerEventData.h"
#include "ui/PopupManager.h"
#include "ui/ShowerView.h"
#include "ui/UIManager.h"

namespace {

using bench_support::kFrame;

// The whole in-game scene (rooms, pet, bars) at the bathtub's close view, drawn by the software renderer.
struct BathScene : bench_support::InGameBench {
    DraggableObject* soap = nullptr;
    ShowerController* shower = nullptr;
    std::filesystem::path prefsDir;

    BathScene() {
        // Each run of a benchmark builds the game afresh (the engine's start clears the rest).
        RegisterLayers();
        FinishTutorial();
        prefsDir =
            std::filesystem::temp_directory_path() / ("tibbelot_bath_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(prefsDir);
        engine::PlayerPrefs::Open(prefsDir / "prefs.json");
        engine::SpriteRegistry::LoadDefinitions();
        DataTableLoader::Instance()->StartProcess();
        Data::StaticData::Room().OnLoaded();
        Data::StaticData::Food().OnLoaded();
        GameManager::Initialize();
        SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
        LoadIngame();
        VisualController::Instance()->MoveToWaypoint(IngameWaypoint::Bathtub);
        for (int i = 0; i < 60; ++i) Tick();
        auto soaps = engine::FindObjectsOfType<DraggableObject>();
        if (soaps.empty() || !UIManager::Instance()->ShowerViewInstance ||
            !CharacterManager::Instance()->CurrentCharacterObj()) {
            std::fprintf(stderr, "bath bench: soap %d, shower view %d, pet %d\n", soaps.empty() ? 0 : 1,
                         UIManager::Instance()->ShowerViewInstance ? 1 : 0,
                         CharacterManager::Instance()->CurrentCharacterObj() ? 1 : 0);
            std::abort();
        }
        soap = soaps.front();
        shower = UIManager::Instance()->ShowerViewInstance->showerControll.Get();
        StartPainting();
    }
    ~BathScene() {
        Stop();
        engine::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(prefsDir, ec);
    }
    // A fresh bath: 30 bubbles around the pet and the shower head held over it.
    void StartShower() {
        Data::StaticData::Character().CareData.SetIsShower(false);
        engine::Transform* t = soap->GetGameObject()->GetTransform();
        const glm::vec3 rest = t->Position();
        const glm::vec3 pet = CharacterManager::Instance()->CurrentCharacterObj()->GetTransform()->Position();
        for (int i = 0; i < 30; ++i) {
            t->SetPosition(pet + glm::vec3(0.02f * static_cast<float>(i % 6),
                                           0.4f + 0.05f * static_cast<float>(i / 6), -0.3f));
            soap->PlaceBubble();
        }
        t->SetPosition(rest);
        UIManager::Instance()->ShowShowerHead();
        engine::PointerEventData e;
        shower->OnBeginDrag(e);
    }
    bool Showering() const { return soap->HasPoppingRoutine() || soap->TotalBubblesCreated() > 0; }
};

// One frame at the bathtub while the shower runs: 30 bubbles popping one by one, water drops falling,
// updated and drawn. A bath that has completed is started again outside the timing.
void BM_BathFrameShowering(benchmark::State& state) {
    BathScene scene;
    scene.StartShower();
    for (auto _ : state) {
        if (!scene.Showering()) {
            state.PauseTiming();
            VisualController::Instance()->MoveToWaypoint(IngameWaypoint::Bathtub);
            scene.Tick();
            scene.StartShower();
            state.ResumeTiming();
        }
        scene.Tick();
        scene.Paint();
    }
}
BENCHMARK(BM_BathFrameShowering)->Unit(benchmark::kMicrosecond);

// The floor: the same view, updated and drawn, with no soap on the pet and no shower.
void BM_BathFrameIdle(benchmark::State& state) {
    BathScene scene;
    for (auto _ : state) {
        scene.Tick();
        scene.Paint();
    }
}
BENCHMARK(BM_BathFrameIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
