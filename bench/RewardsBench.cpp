#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Services.h"
#include "core/data/DataTableLoader.h"
#include "core/data/FoodData.h"
#include "core/data/LevelRewards.h"
#include "core/data/PlayerData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/data/tables/PlayerLevelInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/render/HeadlessRenderer.h"
#include "progression/ProgressionPopups.h"
#include "progression/rewards/PopupLevelUpEvent.h"
#include "progression/rewards/RewardsService.h"
#include "ui/PopupManager.h"
#include "ui/UITextureLoader.h"

using namespace engine;

namespace {

// An engine with the shipped tables, a new game's records (never written) and the rewards layer.
struct RewardsWorld {
    std::unique_ptr<Engine> engine;
    progression::RewardsService rewards;
    progression::ProgressionPopups popups;

    RewardsWorld() {
        Data::StaticData::RecreateAllForTests();
        SaveNLoadManager::IsBlockLocalSave = true;
        engine = std::make_unique<Engine>(std::make_unique<HeadlessRenderer>(540, 960));
        SpriteRegistry::LoadDefinitions();
        DataTableLoader::Instance()->StartProcess();
        core::Services::Register<core::IRewards>(&rewards);
        core::Services::Register<ui::IProgressionPopups>(&popups);
        auto& player = Data::StaticData::Player();
        player.Init();
        player.OnLoaded();
        Data::StaticData::Food().OnLoaded();
        UITextureLoader::Instance()->StartProcess();
        for (int i = 0; i < 2000 && !UITextureLoader::Instance()->isLoaded; ++i) engine->Tick(1.0 / 60.0);
    }
    ~RewardsWorld() {
        core::Services::Unregister<ui::IProgressionPopups>(&popups);
        core::Services::Unregister<core::IRewards>(&rewards);
        engine.reset();
        SaveNLoadManager::IsBlockLocalSave = false;
        Data::StaticData::RecreateAllForTests();
    }
    // The reward texts of every level that has rewards.
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const auto& row : *DataTableLoader::Instance()->GetData<PlayerLevelInfo>())
            if (row.availableRewards) texts.push_back(row.rewards);
        return texts;
    }
};

// What the player record does at load: every level's reward text read into its rewards.
void BM_ParseAllLevelRewardTexts(benchmark::State& state) {
    RewardsWorld world;
    const auto texts = RewardsWorld::Texts();
    for (auto _ : state)
        for (const auto& text : texts) {
            Data::LevelRewards rewards(text);
            benchmark::DoNotOptimize(rewards.Rewards.data());
        }
    state.counters["texts"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_ParseAllLevelRewardTexts)->Unit(benchmark::kMicrosecond);

// Its floor: the same texts each copied and cut at its separators, with nothing read or made.
void BM_ParseAllLevelRewardTextsFloor(benchmark::State& state) {
    RewardsWorld world;
    const auto texts = RewardsWorld::Texts();
    for (auto _ : state)
        for (const auto& text : texts) {
            std::string copy = text;
            std::size_t cuts = 0;
            for (char c : copy) cuts += c == '/';
            benchmark::DoNotOptimize(cuts);
        }
}
BENCHMARK(BM_ParseAllLevelRewardTextsFloor)->Unit(benchmark::kMicrosecond);

// The level-up popup after its first creation: opened on a pending level (its rows set, shown) and
// claimed with the get button (coins, gems and a food granted, the record written once, closed).
void BM_LevelUpPopupOpenAndClaim(benchmark::State& state) {
    RewardsWorld world;
    auto& player = Data::StaticData::Player();
    auto* manager = PopupManager::Instance();
    static const Data::LevelRewards kNone;
    auto open = [&] {
        player.settledLevel = 2;
        player.level.SetValue(3);  // level 3 pays coins, gems and a carrot
        return dynamic_cast<PopupLevelUpEvent*>(manager->ShowLevelUpEvent(3, kNone));
    };
    if (auto* first = open()) first->Hide();
    for (auto _ : state) {
        PopupLevelUpEvent* popup = open();
        if (!popup) {
            state.SkipWithError("no level-up popup");
            break;
        }
        popup->OnClickGet();
        state.PauseTiming();
        player.level.SetValue(1);
        world.engine->Tick(1.0 / 60.0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelUpPopupOpenAndClaim)->Unit(benchmark::kMicrosecond);

// Its floor: the same popup shown and hidden, with no rows set and nothing granted.
void BM_LevelUpPopupOpenAndClaimFloor(benchmark::State& state) {
    RewardsWorld world;
    auto& player = Data::StaticData::Player();
    auto* manager = PopupManager::Instance();
    static const Data::LevelRewards kNone;
    player.settledLevel = 2;
    player.level.SetValue(3);
    auto* popup = dynamic_cast<PopupLevelUpEvent*>(manager->ShowLevelUpEvent(3, kNone));
    if (!popup) {
        state.SkipWithError("no level-up popup");
        return;
    }
    popup->Hide();
    for (auto _ : state) {
        popup->Show();
        popup->Hide();
        state.PauseTiming();
        world.engine->Tick(1.0 / 60.0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelUpPopupOpenAndClaimFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
