#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/boot/SceneController.h"
#include "core/data/CareData.h"
#include "core/data/CharacterData.h"
#include "core/data/DataTableLoader.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "pet/CharacterManager.h"
#include "pet/DidovazoduController.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/Painter.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteRenderer.h"
#include "support/CareValues.h"

using namespace engine;

namespace {

constexpr int kWidth = 540, kHeight = 960;

// An engine with the shipped tables, fresh records, preferences in a temporary file and a fake clock,
// in the in-game scene.
struct PetWorld {
    std::filesystem::path prefs = std::filesystem::temp_directory_path() / "tibbelot-pet-bench-prefs.json";
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::unique_ptr<Engine> engine;

    explicit PetWorld(std::unique_ptr<Renderer> renderer = nullptr) {
        Data::StaticData::RecreateAllForTests();
        SaveNLoadManager::IsBlockLocalSave = true;
        std::filesystem::remove(prefs);
        PlayerPrefs::Open(prefs);
        Clock::SetSource(clock);
        engine = std::make_unique<Engine>(std::move(renderer));
        SpriteRegistry::LoadDefinitions();
        DataTableLoader::Instance()->StartProcess();
        SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
    }
    ~PetWorld() {
        engine.reset();
        Clock::ResetSource();
        PlayerPrefs::Close();
        std::filesystem::remove(prefs);
        SaveNLoadManager::IsBlockLocalSave = false;
        Data::StaticData::RecreateAllForTests();
    }
};

// One pass of the care loop with every timestamp `awaySeconds` old (negative: 1.5 of the longest
// interval, so every value falls by one); each value starts at 60 again. Every changed value writes
// its timestamp and saves the preferences file, which is most of a pass's cost.
void CarePass(benchmark::State& state, double awaySeconds) {
    PetWorld world;
    auto* care = DidovazoduController::Instance();
    care->Init();
    if (awaySeconds < 0) {
        float longest = 0.f;
        for (const auto& s : care->careStates) longest = std::max(longest, s.DecreaseInterval);
        awaySeconds = 1.5 * longest;
    }
    for (auto _ : state) {
        state.PauseTiming();
        for (CareType t : {CareType::Play, CareType::Hungry, CareType::Sleepy, CareType::Clearness})
            testing_support::SetCare(t, 60);
        const DateTime then = Clock::UtcNow().AddSeconds(-awaySeconds);
        for (auto& s : care->careStates) s.LastUpdateTime = then;
        state.ResumeTiming();
        care->UpdateAllCareStates();
    }
}

// A year away costs what one interval away costs: the change is a division, not a loop over intervals.
void BM_CareLoopPassAfterAYearAway(benchmark::State& state) {
    CarePass(state, 365.0 * 24 * 3600);
}
BENCHMARK(BM_CareLoopPassAfterAYearAway)->Unit(benchmark::kMicrosecond);
void BM_CareLoopPassAfterOneIntervalAway(benchmark::State& state) {
    CarePass(state, -1.0);
}
BENCHMARK(BM_CareLoopPassAfterOneIntervalAway)->Unit(benchmark::kMicrosecond);
// The floor: a pass in which no value changes (nothing is written).
void BM_CareLoopPassNothingDue(benchmark::State& state) {
    CarePass(state, 0.0);
}
BENCHMARK(BM_CareLoopPassNothingDue)->Unit(benchmark::kMicrosecond);

// The living room stand-in: a backdrop, a camera and the pet with its idle motion and blinking.
struct PetFrame {
    PetWorld world{std::make_unique<HeadlessRenderer>(kWidth, kHeight)};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<Painter> painter = std::make_unique<Painter>(renderer);

    PetFrame() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->SetOrthographic(true);
        cam->GetComponent<Camera>()->SetOrthographicSize(1.6f);
        cam->GetTransform()->SetPosition({0.f, 1.1f, -10.f});
        GameObject* wall = GameObject::Create("Wall");
        wall->GetTransform()->SetPosition({0.f, 1.f, 3.f});
        wall->GetTransform()->SetLocalScale({200.f, 200.f, 1.f});
        wall->AddComponent<SpriteRenderer>()->SetSprite(
            Sprite::Create("wall", 4, 4, std::vector<uint32_t>(16, 0xFFFFF4E6u)));
        auto* pets = CharacterManager::Instance();
        pets->Init();
        pets->CreateCharacter();
        world.engine->Tick(1.0 / 60.0);
        Paint();
    }
    ~PetFrame() {
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Paint() {
        painter->PaintFrame(kWidth, kHeight);
        SDL_RenderFlush(renderer);
    }
};

// One engine frame of the headless renderer, which submits nothing: the update alone (idle motion,
// blinking, animator, routines).
void BM_FrameWithPet(benchmark::State& state) {
    PetFrame frame;
    for (auto _ : state) frame.world.engine->Tick(1.0 / 60.0);
}
BENCHMARK(BM_FrameWithPet)->Unit(benchmark::kMicrosecond);

// The same frame with its draw submission, software-rendered at 540x960.
void BM_FrameWithPetSoftwareRendered(benchmark::State& state) {
    PetFrame frame;
    for (auto _ : state) {
        frame.world.engine->Tick(1.0 / 60.0);
        frame.Paint();
    }
}
BENCHMARK(BM_FrameWithPetSoftwareRendered)->Unit(benchmark::kMillisecond);

}  // namespace
