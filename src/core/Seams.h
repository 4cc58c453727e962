#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/data/CloudReply.h"
#include "core/data/LevelRewardItem.h"
#include "core/data/PlayerLevelRow.h"
#include "core/data/ResultAPI.h"

#include "platform/engine/Task.h"

namespace Load {
class IAsyncInit;
}
namespace engine {
class Camera;
}

namespace core {

// Where the core calls services of higher layers (main UI, pet, progression, platform services,
// tutorial). The higher layers register these at start-up; the core never includes them.
struct Seams {
    // Boot steps owned by higher layers, in the order the start-up queue needs them.
    std::function<Load::IAsyncInit*()> ZyvoManager;
    std::function<Load::IAsyncInit*()> UITextureLoader;
    std::function<Load::IAsyncInit*()> AdManager;

    // Main UI.
    std::function<void(bool)> SetUIVisibility;
    std::function<engine::Task<>()> LoadingCloudIn;
    std::function<engine::Task<>()> LoadingCloudOut;
    // Yes/no popup: text key, yes action. Used by the exit prompt.
    std::function<void(const std::string& textKey, std::function<void()> onYes)> ShowYesNo;
    std::function<void(bool)> ShowDebugConsole;

    // The one-time initialisation of the in-game managers, in GameManager's order.
    std::function<void()> UIManagerInit;
    std::function<void()> CharacterManagerInit;
    std::function<void()> DidovazoduControllerInit;
    std::function<void()> DailyResetControllerInit;
    std::function<void()> VisualControllerInit;
    std::function<void()> TutorialInit;

    // Data tables: the value text of the common table's row with this key, nullopt when there is none.
    std::function<std::optional<std::string>(const std::string& key)> CommonValue;
    // The player's money record (Data::PlayerData).
    std::function<void(int amount)> AddCoin;
    std::function<void(int amount)> AddGem;
    std::function<bool(int amount)> TrySubtractCoin;
    std::function<bool(int amount)> TrySubtractGem;
    // An interface sound by its UIAudioType value, on the sound manager's interface channel.
    std::function<void(int uiAudioType, bool loop, bool isSpeedChangedByTimeScale)> PlayUISound;

    // More data tables, as the save records read them (wired to DataTableLoader).
    std::function<std::vector<PlayerLevelRow>()> PlayerLevelRows;
    // (stat field name, start value) per stat-table row, in table order.
    std::function<std::vector<std::pair<std::string, float>>()> StatStartValues;
    // The Exp of the level-up experience row for a player level; none without a row; throws on failure.
    std::function<std::optional<int>(int playerLevel)> LevelUpExp;
    // The species (CharacterType values) of the characters table, in table order.
    std::function<std::vector<int>()> CharacterKeys;
    // The food ids of the food table, in table order.
    std::function<std::vector<std::string>()> FoodKeys;

    // Rewards layer: the rewards of one player level from its reward text, in text order.
    std::function<std::vector<Data::LevelRewardItem>(const std::string& rewardsText)> CreateLevelRewards;
    // Sound volumes, set from the option record.
    std::function<void(float)> SetMusicVolume;
    std::function<void(float)> SetEffectVolume;
    std::function<void(float)> SetUISoundVolume;
    // Main UI: money effect from a canvas point to the top bar's counter (moneyType as Data::MoneyType).
    std::function<void(int moneyType, int amount, float canvasX, float canvasY)> PlayMoneyEffectInCanvas;

    // The publisher platform's cloud data store (ZyvoManager); values are plain document texts.
    std::function<std::int64_t()> GetPlayerID;
    std::function<engine::Task<std::optional<zyvo::ResultAPI>>(std::map<std::string, std::string> values)>
        SetGameData;
    std::function<engine::Task<CloudValueReply>(std::string key)> GetMyGameData;
    std::function<engine::Task<CloudMapReply>()> GetAllMyGameData;
    std::function<engine::Task<CloudValueReply>(std::string key, std::int64_t playerId)> GetUserData;

    // World input. Room decoration mode (Rooms::RoomDecorator) and the open evolution view (main UI):
    // world objects ignore taps while either is on; unregistered reads as off.
    std::function<bool()> IsDecorateMode;
    std::function<bool()> IsEvolutionViewOpen;
    // The main UI's camera, which world rays start from; the engine's main camera when unregistered or
    // when it gives nullptr.
    std::function<engine::Camera*()> MainCamera;

    static Seams& Get();
    // Throws std::logic_error naming the seam when a required one was not registered.
    template <class F>
    static const F& Require(const F& f, const char* name) {
        if (!f) throw std::logic_error(std::string("service not registered: ") + name);
        return f;
    }
};

}  // namespace core
