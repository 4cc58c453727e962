/*
 * Turns time away from the game into a reward popup, using two stored values: the time of leaving
 * and a flag for an offer not yet taken. Losing focus or quitting writes the time; regaining focus
 * turns it into whole hours and offers the reward. While the flag is 1 the time is frozen, so
 * leaving again with the offer open loses nothing. Taking the reward clears the flag and starts a
 * new count.
 */
#include "progression/daily/OfflineRewardManager.h"

#include <algorithm>

#include "core/Logger.h"
#include "core/boot/SceneController.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/Clock.h"
#include "progression/InGameInitializer.h"
#include "progression/daily/OfflineRewardSetting.h"
#include "ui/PopupManager.h"

namespace {
void WriteStamp() {
    engine::PlayerPrefs::SetString(OfflineRewardManager::LAST_LOGOUT_TIME_KEY,
                                   engine::Clock::UtcNow().ToRoundTripString());
}
}  // namespace

int OfflineRewardManager::HoursAway(const engine::DateTime& stamp, const engine::DateTime& utcNow) {
    const double hours = (utcNow - stamp).TotalHours();
    // The cast drops the fraction, so 2.9 hours count as 2 before the cap. A stamp ahead of the
    // clock gives 0 or less.
    return std::min(static_cast<int>(hours), MAX_REWARD_HOURS);
}

bool OfflineRewardManager::InBootOrTitle() {
    auto* scenes = SceneController::Instance();
    // Without a scene controller the scene is None, which counts as neither boot nor title.
    const SceneName scene = scenes ? scenes->CurrentSceneName() : SceneName::None;
    return scene == SceneName::Bootstrap || scene == SceneName::Title;
}

std::optional<OfflineRewardManager::PopupFactory> OfflineRewardManager::GetOfflineRewards(
    bool calledByInGameInitializer) {
    if (InBootOrTitle()) return std::nullopt;
    // Until the one-time check is done, only the initializer's own call may make an offer.
    if (!calledByInGameInitializer && !InGameInitializer::OneTimeChecked) return std::nullopt;
    const std::string text = engine::PlayerPrefs::GetString(LAST_LOGOUT_TIME_KEY);
    if (text.empty()) return std::nullopt;
    const std::optional<engine::DateTime> stamp = engine::DateTime::TryParseRoundTrip(text);
    if (!stamp) {
        // Unreadable: counted as no stamp, and replaced by one that can be read.
        CustomLogger::Logger::LogWarning("Unreadable " + std::string(LAST_LOGOUT_TIME_KEY) + ": " + text);
        // A flag left at 1 would keep SaveLastLogoutTime from writing any later stamp.
        engine::PlayerPrefs::SetInt(RECEIVED_OFFLINE_REWARD_KEY, 0);
        WriteStamp();
        engine::PlayerPrefs::Save();
        return std::nullopt;
    }
    const int hours = HoursAway(stamp->ToUniversalTime(), engine::Clock::UtcNow());
    const int amount = hours * REWARD_PER_HOUR;
    if (amount < 1) return std::nullopt;
    // Saved before the popup is built, so the old stamp is kept from this point on.
    engine::PlayerPrefs::SetInt(RECEIVED_OFFLINE_REWARD_KEY, 1);
    engine::PlayerPrefs::Save();
    // The values are captured by copy because the caller runs the factory after this method has
    // returned.
    return PopupFactory([amount, hours]() -> UIPopup* {
        auto* popups = PopupManager::Instance();
        if (!popups) return nullptr;
        return popups->ShowOfflineReward(
            OfflineRewardSetting(&OfflineRewardManager::OnRewardTaken, amount, hours));
    });
}

void OfflineRewardManager::SaveLastLogoutTime() {
    if (engine::PlayerPrefs::GetInt(RECEIVED_OFFLINE_REWARD_KEY) == 1) return;
    WriteStamp();
    engine::PlayerPrefs::Save();
}

void OfflineRewardManager::OnRewardTaken() {
    engine::PlayerPrefs::SetInt(RECEIVED_OFFLINE_REWARD_KEY, 0);
    WriteStamp();
    engine::PlayerPrefs::Save();
}

void OfflineRewardManager::OnApplicationFocus(bool focused) {
    if (InBootOrTitle()) return;
    if (!focused) {
        SaveLastLogoutTime();
        return;
    }
    if (auto factory = GetOfflineRewards(false)) (*factory)();
}

void OfflineRewardManager::OnApplicationQuit() {
    if (InBootOrTitle()) return;
    SaveLastLogoutTime();
}
