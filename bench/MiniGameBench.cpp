/*
 * Times whole frames, update plus software drawing, of two mini games and of the plain living room
 * they open over. Each benchmark builds its own scene, opens a game through the popup manager,
 * ticks until the game accepts play, and only then starts painting and timing. A game that fails
 * to open, or a card board of the wrong size, aborts the run instead of yielding a misleading
 * number.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "InGameBenchFixture.h"
#include "core/boot/GameManager.h"
#include "core/boot/SceneController.h"
#include "core/data/CareType.h"
#include "core/data/CharacterData.h"
#include "core/data/DataTableLoader.h"
#include "core/data/FoodData.h"
#include "core/data/RoomSaveData.h"
#include "core/data/StaticData.h"
#include "minigames/AvoidPoopsCharacterController.h"
#include "minigames/AvoidPoopsGameController.h"
#include "minigames/CardGameController.h"
#include "minigames/FallingObject.h"
#include "minigames/Register.h"
#include "minigames/TimerSystem.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "ui/PopupManager.h"

namespace {

// The whole in-game scene with the mini games, drawn by the software renderer.
struct MiniGameScene : bench_support::InGameBench {
    std::filesystem::path prefsDir;

    MiniGameScene() {
        RegisterLayers();
        minigames::Register();
        FinishTutorial();
        // The process id keeps runs going on at the same time out of each other's preferences, and
        // lets the destructor remove the whole directory.
        prefsDir = std::filesystem::temp_directory_path() /
                   ("tibbelot_minigame_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(prefsDir);
        engine::PlayerPrefs::Open(prefsDir / "prefs.json");
        engine::SpriteRegistry::LoadDefinitions();
        DataTableLoader::Instance()->StartProcess();
        Data::StaticData::Room().OnLoaded();
        Data::StaticData::Food().OnLoaded();
        GameManager::Initialize();
        SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
        LoadIngame();
        auto& care = Data::StaticData::Character().CareData;
        care.UpdateCareValue(CareType::Sleepy, 100);
        for (int i = 0; i < 30; ++i) Tick();
    }
    ~MiniGameScene() {
        Stop();
        engine::PlayerPrefs::Close();
        std::error_code ec;
        // The error_code overload reports failure without throwing through the destructor; the
        // result is ignored, so a failed removal just leaves the directory behind.
        std::filesystem::remove_all(prefsDir, ec);
    }
    // Being noreturn, it lets callers use a pointer straight after their null check.
    [[noreturn]] static void Fail(const char* what) {
        std::fprintf(stderr, "mini-game bench: %s\n", what);
        std::abort();
    }
};

// Card pairs at its largest board (round 4, sixteen cards), open for taps: one frame updated and drawn.
void BM_CardPairsFrameLargestBoard(benchmark::State& state) {
    MiniGameScene scene;
    PopupManager::Instance()->ShowPairingCards();
    auto* game = PopupManager::Instance()->FindPopup<CardGameController>();
    if (!game) MiniGameScene::Fail("no card pairs game");
    // The round is set before Init deals the board; the check for sixteen cards below confirms
    // that it took effect.
    game->currentRound = 4;
    game->Init(true);
    // Waits at most 480 ticks and leaves as soon as cards can be flipped, so a board that never
    // opens ends in Fail rather than a hang.
    for (int i = 0; i < 60 * 8 && !game->CanFlip.Value(); ++i) scene.Tick();
    if (game->cardControllers.size() != 16 || !game->CanFlip.Value())
        MiniGameScene::Fail("no open 4x4 board");
    scene.StartPainting();
    for (auto _ : state) {
        scene.Tick();
        scene.Paint();
    }
}
BENCHMARK(BM_CardPairsFrameLargestBoard)->Unit(benchmark::kMicrosecond);

// Avoid the poops in the living room with twenty pieces falling (fifteen poops, five coins), kept falling
// outside the timing: one frame updated and drawn.
void BM_AvoidPoopsFrameTwentyFalls(benchmark::State& state) {
    MiniGameScene scene;
    PopupManager::Instance()->ShowAvoidPoops();
    auto* game = PopupManager::Instance()->FindPopup<AvoidPoops::AvoidPoopsGameController>();
    if (!game) MiniGameScene::Fail("no avoid-poops game");
    game->spawnDraw = [] { return -1; };
    for (int i = 0; i < 60 * 3 && !game->timerSystem->IsRunning(); ++i) scene.Tick();
    // The model stands aside, so nothing ends the game meanwhile.
    glm::vec3 p = game->PlayModel()->GetTransform()->Position();
    // Only x changes, to the first of the horizontal limits; height and depth stay as they were.
    p.x = game->CharacterController()->HorizontalLimits().first;
    game->PlayModel()->GetTransform()->SetPosition(p);
    game->CharacterController()->interactable = false;
    // Tops the field up to twenty pieces. The kind follows the current count: from empty, counts
    // 0, 4, 8, 12 and 16 give the five coins. A top-up from 18 adds two poops, so the mix can
    // drift from 15 to 5. The loop relies on each spawn growing CreatedObjects.
    auto refill = [&] {
        while (game->CreatedObjects().size() < 20) {
            const bool coin = game->CreatedObjects().size() % 4 == 0;
            AvoidPoops::FallingObject* piece = coin ? game->SpawnCoin() : game->SpawnPoop();
            piece->hitTest = nullptr;
        }
    };
    refill();
    scene.StartPainting();
    int frame = 0;
    for (auto _ : state) {
        // The frame counter advances only when the field is full, because the first test
        // short-circuits. The timer is therefore restarted on every refill, and otherwise after
        // each 600 full frames.
        if (game->CreatedObjects().size() < 20 || ++frame % 600 == 0) {
            // Spawning and the timer restart stay out of the measured time.
            state.PauseTiming();
            game->timerSystem->ResetTimer();
            game->timerSystem->StartTimer();
            refill();
            state.ResumeTiming();
        }
        scene.Tick();
        scene.Paint();
    }
}
BENCHMARK(BM_AvoidPoopsFrameTwentyFalls)->Unit(benchmark::kMicrosecond);

// The floor of both: the living room with its bars, updated and drawn, no game open.
void BM_MiniGameFloorLivingRoomFrame(benchmark::State& state) {
    MiniGameScene scene;
    scene.StartPainting();
    for (auto _ : state) {
        scene.Tick();
        scene.Paint();
    }
}
BENCHMARK(BM_MiniGameFloorLivingRoomFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
