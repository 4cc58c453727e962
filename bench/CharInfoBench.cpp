#include <benchmark/benchmark.h>

#include <memory>

#include "core/Services.h"
#include "core/data/CharacterCollection.h"
#include "core/data/DataTableLoader.h"
#include "core/data/PlayerData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/render/HeadlessRenderer.h"
#include "progression/ProgressionPopups.h"
#include "progression/charinfo/PopupCharInfo.h"
#include "ui/PopupManager.h"
#include "ui/UITextureLoader.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// An engine with the shipped tables and pictures, a new game's records (never written) and this
// layer's popups, the character-information popup made once.
struct CharInfoWorld {
    std::unique_ptr<Engine> engine;
    progression::ProgressionPopups popups;
    CharInfoUI::PopupCharInfo* popup = nullptr;

    CharInfoWorld() {
        Data::StaticData::RecreateAllForTests();
        SaveNLoadManager::IsBlockLocalSave = true;
        engine = std::make_unique<Engine>(std::make_unique<HeadlessRenderer>(540, 960));
        SpriteRegistry::LoadDefinitions();
        DataTableLoader::Instance()->StartProcess();
        core::Services::Register<ui::IProgressionPopups>(&popups);
        auto& player = Data::StaticData::Player();
        player.Init();
        player.OnLoaded();
        Data::StaticData::CharacterCollection().OnLoaded();
        UITextureLoader::Instance()->StartProcess();
        for (int i = 0; i < 2000 && !UITextureLoader::Instance()->isLoaded; ++i) engine->Tick(kFrame);
        PopupManager::Instance()->ShowCharInfo();
        engine->Tick(kFrame);
        popup = PopupManager::Instance()->FindPopup<CharInfoUI::PopupCharInfo>();
    }
    ~CharInfoWorld() {
        core::Services::Unregister<ui::IProgressionPopups>(&popups);
        engine.reset();
        SaveNLoadManager::IsBlockLocalSave = false;
        Data::StaticData::RecreateAllForTests();
    }
};

// Opening the popup again once it exists: the look followed, the chart and the rows refilled.
void BM_ReopenCharInfo(benchmark::State& state) {
    CharInfoWorld world;
    if (!world.popup) return state.SkipWithError("no popup");
    for (auto _ : state) {
        world.popup->Hide();
        PopupManager::Instance()->ShowCharInfo();
    }
}
BENCHMARK(BM_ReopenCharInfo)->Unit(benchmark::kMicrosecond);

// Its floor: the popup's object switched off and on, with none of the popup's own work.
void BM_ReopenCharInfoFloor(benchmark::State& state) {
    CharInfoWorld world;
    if (!world.popup) return state.SkipWithError("no popup");
    for (auto _ : state) {
        world.popup->GetGameObject()->SetActive(false);
        world.popup->GetGameObject()->SetActive(true);
    }
}
BENCHMARK(BM_ReopenCharInfoFloor)->Unit(benchmark::kMicrosecond);

// A frame of the open popup while the player turns the model.
void BM_CharInfoFrameTurning(benchmark::State& state) {
    CharInfoWorld world;
    if (!world.popup) return state.SkipWithError("no popup");
    for (auto _ : state) {
        world.popup->Turn(3.f);
        world.engine->Tick(kFrame);
    }
}
BENCHMARK(BM_CharInfoFrameTurning)->Unit(benchmark::kMicrosecond);

// Its floor: a frame of the open popup standing still.
void BM_CharInfoFrameStill(benchmark::State& state) {
    CharInfoWorld world;
    if (!world.popup) return state.SkipWithError("no popup");
    for (auto _ : state) world.engine->Tick(kFrame);
}
BENCHMARK(BM_CharInfoFrameStill)->Unit(benchmark::kMicrosecond);

}  // namespace
