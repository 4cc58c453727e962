/*
 * Turns the interval text and the saved play time into a playable flag and keeps the mini-game
 * button in step with it. Awake and Update store the flag in a reactive property, whose
 * subscription calls UpdateUI to build the button from the pet's look, the flag and the cooldown.
 * The played or not played state is a separate property that other code sets through ChangeState.
 */
#include "minigames/island/ClMiniGames.h"

#include <cctype>
#include <optional>
#include <string>

#include "core/ExtendClass.h"
#include "core/Logger.h"
#include "core/data/CharacterData.h"
#include "core/data/CollectiblesLandSaveData.h"
#include "core/data/StaticData.h"
#include "ui/UIManager.h"

namespace CollectiblesLand::Scripts {

int ClMiniGames::MiniGameIntervalSeconds() {
    // The same text is parsed (and a bad one logged) once.
    static std::optional<std::string> lastText;
    static int lastValue = 0;
    const std::string text = ExtendClass::ToCommon("minigame_interval");
    if (lastText && *lastText == text) return lastValue;
    // Text and value are stored before parsing, so a text that fails is remembered as 0 and is not
    // tried again on the next frame.
    lastText = text;
    lastValue = 0;
    std::size_t digits = 0;
    for (char c : text) digits += std::isdigit(static_cast<unsigned char>(c)) != 0;
    // One leading sign is allowed: "-15" has 2 digits in 3 characters and passes, "1.5" fails, and
    // a lone "+" is stopped by digits > 0.
    const bool whole =
        !text.empty() && digits == text.size() - ((text[0] == '-' || text[0] == '+') ? 1 : 0) && digits > 0;
    try {
        if (whole) lastValue = ExtendClass::ToInt(text);
    } catch (...) {
    }
    if (!whole)
        CustomLogger::Logger::LogError("minigame_interval is not a number (" + text + "): counted as 0");
    return lastValue;
}

bool ClMiniGames::IsPlayableMiniGame() {
    return ::Data::StaticData::CollectiblesLandSaveData().IsPlayableMiniGame(MiniGameInterval());
}

engine::rx::Subscription ClMiniGames::IsPlayableSubscribe(std::function<void(const bool&)> action) {
    return _isPlayable.AsObservable().Subscribe(std::move(action));
}

engine::rx::Subscription ClMiniGames::Subscribe(std::function<void(const MiniGameState&)> action) {
    return _state.AsObservable().Subscribe(std::move(action));
}

CharThumbnail ClMiniGames::ThumbnailOf(CharacterType type) const {
    auto it = charThumbnails.find(type);
    return it == charThumbnails.end() ? CharThumbnail{} : it->second;
}

void ClMiniGames::Awake() {
    // The real flag is set before subscribing, so the first UpdateUI does not start from the
    // default false.
    _isPlayable.SetValue(IsPlayableMiniGame());
    _playableSubscription = IsPlayableSubscribe([this](const bool& playable) { UpdateUI(playable); });
}

void ClMiniGames::Update() {
    _isPlayable.SetValue(IsPlayableMiniGame());
}

void ClMiniGames::UpdateUI(bool playable) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    const CharacterType type = ::Data::StaticData::Character().GetAppearance().CType();
    UIManager::MiniGameUISetting setting;
    setting.Thumbnail = ThumbnailOf(type).normalSprite;
    setting.IsPlayable = playable;
    setting.Cooldown = ::Data::StaticData::CollectiblesLandSaveData().GetMiniGameCooldown(MiniGameInterval());
    ui->SetMiniGameUI(setting);
}

}  // namespace CollectiblesLand::Scripts
