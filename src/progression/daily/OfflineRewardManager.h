#pragma once
#include <functional>
#include <optional>
#include <string_view>

#include "core/Singleton.h"
#include "platform/engine/DateTime.h"

class UIPopup;

// The offline reward: coins for the whole hours the player was away, at most four. The time away is
// measured from a UTC stamp written whenever the app loses focus or quits; while an offer waits to be
// taken the stamp stays, so the hours keep counting from the absence that made the offer.
class OfflineRewardManager : public core::Singleton<OfflineRewardManager> {
public:
    static constexpr std::string_view TypeName = "OfflineRewardManager";
    static constexpr int REWARD_PER_HOUR = 10;
    static constexpr int MAX_REWARD_HOURS = 4;
    static constexpr const char* LAST_LOGOUT_TIME_KEY = "LastLogoutTime";
    static constexpr const char* RECEIVED_OFFLINE_REWARD_KEY = "ReceivedOfflineReward";

    using PopupFactory = std::function<UIPopup*()>;

    // The whole hours from stamp to now, at most four; negative for a stamp in the future.
    static int HoursAway(const engine::DateTime& stamp, const engine::DateTime& utcNow);
    // Whether a reward is due: the factory opens its popup. None outside the in-game part, before the
    // start's entry popups were built (unless this is that start), without a readable stamp, or for
    // less than an hour away.
    std::optional<PopupFactory> GetOfflineRewards(bool calledByInGameInitializer);
    // Writes the UTC now as the stamp, unless an offer waits to be taken.
    void SaveLastLogoutTime();
    // The reward was taken: no offer waits and the stamp is now.
    static void OnRewardTaken();

    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    static bool InBootOrTitle();
};
