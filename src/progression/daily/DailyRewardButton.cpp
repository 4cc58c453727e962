/*
 * Pays the daily coin or gem reward after its video and keeps the button in step with the saved
 * record. A click starts one owned routine, which passes the key check in CallReceiveMethod and
 * reaches the coin or gem callback; both hand over to the shared Claim. Claim reads the amount,
 * waits for the ad, grants the money and then informs the record. The subscription made in Start
 * carries the record's claimable state back to the button and its listeners.
 */
#include "progression/daily/DailyRewardButton.h"

#include <exception>
#include <string>

#include "core/ExtendClass.h"
#include "core/Logger.h"
#include "core/MoneyType.h"
#include "core/Services.h"
#include "core/data/StaticData.h"
#include "core/services/IAds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "progression/daily/DailyLook.h"

using CustomLogger::Logger;

namespace DailyReward {

namespace {
DailyRewardSaveData& Record() {
    return Data::StaticData::DailyResetReward();
}

struct DailyKind {
    core::AdPlacement placement;
    const char* commonKey;
    Data::MoneyType money;
};

// Parameters are taken by value because the two callbacks return this task without awaiting it, so
// a reference to their temporary DailyKind would dangle.
engine::Task<bool> Claim(DailyRewardKey key, DailyKind kind, engine::Transform* effectStart) {
    int amount = 0;
    try {
        amount = core::ExtendClass::ToInt(core::ExtendClass::ToCommon(kind.commonKey));
    } catch (const std::exception& e) {
        Logger::LogError(std::string(kind.commonKey) + ": " + e.what());
        co_return false;
    }
    // Where the effect starts is read now: the object may be gone when the video ends.
    const glm::vec3 from = effectStart ? effectStart->Position() : glm::vec3(0.f);
    const bool rewarded = co_await core::Services::Get<core::IAds>().ShowAd(kind.placement);
    if (!rewarded) co_return false;
    // No wait lies between the grant and the record, so a routine ended during the video leaves
    // both untouched.
    DailyLook::GrantMoney(kind.money, amount, from, true);
    Record().OnRewardReceived(key);
    co_return true;
}
}  // namespace

void DailyRewardButton::Start() {
    Button::Start();
    onClick().AddListener([this] { OnClick(); });
    _gettable = Record().SubscribeIsGettable(key, [this](bool gettable) {
        ApplyState(gettable);
        onIsGettableRewardChanged.Invoke(gettable);
    });
}

void DailyRewardButton::OnDestroy() {
    // The handler captures this, so it is dropped before the base is torn down.
    _gettable.Dispose();
    Button::OnDestroy();
}

void DailyRewardButton::ApplyState(bool gettable) {
    // A change reported during a claim cannot unlock the button: gettable true with _claiming true
    // still gives false.
    SetInteractable(gettable && !_claiming);
}

void DailyRewardButton::OnClick() {
    if (_claiming) return;
    _claim = engine::OwnedRoutine::Start(this, [this] { return ClaimRoutine(); });
}

engine::Task<> DailyRewardButton::ClaimRoutine() {
    _claiming = true;
    SetInteractable(false);
    // An exception must not skip the lines after the catch, or _claiming would stay true and every
    // later click would return at once.
    try {
        co_await Util::DailyRewardUtil::CallReceiveMethod(key, customArgs);
    } catch (const std::exception& e) {
        Logger::LogError(std::string("daily reward claim failed: ") + e.what());
    }
    _claiming = false;
    // The record is read again because a notice during the claim left the button locked, and a
    // failed claim may bring no notice at all.
    ApplyState(Record().GetOrCreateDailyRewardItem(key).isGetableReward.Value());
}

engine::Task<bool> Util::DailyRewardUtil::CallReceiveMethod(
    DailyRewardKey key, std::vector<engine::Ref<engine::GameObject>> args) {
    if (key != DailyRewardKey::DailyCoin && key != DailyRewardKey::DailyGem) {
        Logger::LogError("DailyRewardKey에 해당하는 DailyRewardCallbacks가 없습니다.");
        co_return false;
    }
    const std::string name = key == DailyRewardKey::DailyCoin ? "DailyCoin" : "DailyGem";
    if (args.size() > 1) {
        Logger::LogWarning("DailyRewardKey." + name + "의 파라미터는 1개 이하여야 합니다.");
        co_return false;
    }
    engine::GameObject* start = args.empty() ? nullptr : args.front().Get();
    // An empty list and a reference that no longer yields an object both end here, before any
    // video.
    if (!start) {
        Logger::LogError("DailyRewardKey." + name + "의 파라미터는 1개 이상이어야 합니다.");
        co_return false;
    }
    if (key == DailyRewardKey::DailyCoin)
        co_return co_await DailyRewardCallbacks::GetDailyCoinReward(start->GetTransform());
    co_return co_await DailyRewardCallbacks::GetDailyGemReward(start->GetTransform());
}

engine::Task<bool> DailyRewardCallbacks::GetDailyCoinReward(engine::Transform* effectStart) {
    return Claim(DailyRewardKey::DailyCoin,
                 {core::AdPlacement::DailyCoin, "daily_reward_coin", Data::MoneyType::Coin}, effectStart);
}

engine::Task<bool> DailyRewardCallbacks::GetDailyGemReward(engine::Transform* effectStart) {
    return Claim(DailyRewardKey::DailyGem,
                 {core::AdPlacement::DailyGem, "daily_reward_gem", Data::MoneyType::Gem}, effectStart);
}

}  // namespace DailyReward
