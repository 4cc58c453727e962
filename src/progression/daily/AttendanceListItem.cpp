/*
 * Shows one day of the attendance week and pays out its rewards. Setup reads the day's state from
 * the attendance record and fills the cell. OnClickItem starts ClaimRoutine, which grants the
 * rewards, marks the day as claimed, runs Setup again to redraw the cell, and then waits before
 * showing a popup if food was among them. The IsCanGetReward flag that Setup stores is what lets a
 * claim start, so Setup has to run before any tap counts.
 */
#include "progression/daily/AttendanceListItem.h"

#include <string>

#include "core/ExtendClass.h"
#include "core/Localize.h"
#include "core/Logger.h"
#include "core/audio/PlayUISound.h"
#include "core/data/AttendanceCheckData.h"
#include "core/data/FoodData.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ClickMeAnim.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"
#include "ui/UITextureLoader.h"

namespace {
// The touch block starts before the popup delay and outlasts it by about two seconds, so it also
// covers the popup's first moments.
constexpr float kFoodTouchBlock = 3.01f;
constexpr float kFoodPopupDelay = 1.f;

// The texture loader is asked first, and the sprite registry answers when there is no loader or it
// has no such sprite.
std::shared_ptr<engine::Sprite> UiSprite(const std::string& name) {
    if (auto* textures = UITextureLoader::Instance())
        if (auto sprite = textures->GetSprite(name)) return sprite;
    return engine::SpriteRegistry::Get(name);
}
}  // namespace

// Must stay in step with the branches in GrantRewards. A type added only here would reach the last
// branch there and be granted as food.
bool AttendanceListItem::IsKnownRewardType(const std::string& type) {
    return type == "coin" || type == "gem" || type == "cook";
}

void AttendanceListItem::Setup(int d, const Data::AttendanceCheckDataTable::DayRewards& rewards) {
    // The button is looked up only while the reference is empty, so one assigned beforehand is
    // kept.
    if (!rewardButton) rewardButton.Reset(GetGameObject()->GetComponent<engine::Button>());
    day = d;
    rewardDatas = rewards;
    const auto& record = Data::StaticData::AttendanceCheck();
    IsRewarded = record.IsRewarded(day);
    IsCanGetReward = record.IsCanGetReward(day);
    if (rewardedObj) rewardedObj->SetActive(IsRewarded);
    if (highlightObj) highlightObj->SetActive(IsCanGetReward);
    // The lock shows only when the day is neither claimed nor claimable, which leaves the other
    // two states to their own objects.
    if (lockIconObj) lockIconObj->SetActive(!IsRewarded && !IsCanGetReward);
    if (ClickMeAnim* anim = clickMeAnim.Get()) {
        if (IsCanGetReward)
            anim->Play();
        else
            anim->Stop();
    }
    // Claims go through the popup's get button only.
    if (rewardButton) rewardButton->SetInteractable(false);
    GetGameObject()->GetTransform()->SetLocalScale(glm::vec3(1.f));
    if (dayText) dayText->SetText(Localization::Extend::ToLocalize("attendance_day", day));

    // One reward in the middle of the cell, two one above the other.
    const bool two = rewardDatas.size() > 1;
    for (std::size_t i = 0; i < rewardDatas.size(); ++i) {
        const Data::AttendanceRewardData& reward = rewardDatas[i];
        // A day may hold more rewards than the cell has images or texts. The extra ones get null
        // here and are not drawn, though GrantRewards still pays them.
        engine::Image* image = i < Image_RewardImage.size() ? Image_RewardImage[i].Get() : nullptr;
        engine::Text* text = i < Text_RewardAmount.size() ? Text_RewardAmount[i].Get() : nullptr;
        // With two rewards the first has its image at 74 and its amount at 20, and the second has
        // them at -50 and -104. A single reward uses 24 and -30.
        const float top = two ? (i == 0 ? 62.f : -62.f) : 12.f;
        if (image)
            if (auto* rt = engine::RectTransform::Of(image->GetGameObject()))
                rt->SetAnchoredPosition({0, top + 12});
        if (text)
            if (auto* rt = engine::RectTransform::Of(text->GetGameObject()->Parent()))
                rt->SetAnchoredPosition({0, top - 42});
        if (reward.rewardType == "coin" || reward.rewardType == "gem") {
            if (image)
                image->SetSprite(UiSprite(reward.rewardType == "coin" ? "icon_main_coin" : "icon_main_gem"));
            if (text) text->SetText("x " + core::ExtendClass::ToNumber(reward.rewardAmount));
        } else if (reward.rewardType == "cook") {
            // The subtype is both the sprite name here and the food id in GrantRewards.
            if (image) image->SetSprite(engine::SpriteRegistry::Get(reward.rewardSubtype));
            if (text) text->SetText("x " + std::to_string(reward.rewardAmount));
        }
        if (image) image->GetGameObject()->SetActive(true);
        if (text) {
            text->GetGameObject()->SetActive(true);
            if (auto it = rewardTypeColors.find(reward.rewardType); it != rewardTypeColors.end())
                text->SetColor(it->second);
        }
    }
    // Slots beyond the day's rewards stay empty.
    for (std::size_t i = rewardDatas.size(); i < Image_RewardImage.size(); ++i)
        if (Image_RewardImage[i]) Image_RewardImage[i]->GetGameObject()->SetActive(false);
    for (std::size_t i = rewardDatas.size(); i < Text_RewardAmount.size(); ++i)
        if (Text_RewardAmount[i]) Text_RewardAmount[i]->GetGameObject()->SetActive(false);
}

void AttendanceListItem::OnClickItem() {
    // Setup clears this flag once the record counts the day as claimed, so later taps do nothing.
    if (!IsCanGetReward) return;
    _claim = engine::OwnedRoutine::Start(this, [this] { return ClaimRoutine(); });
}

// Coins and gems are shown at once through effects. Food is appended to the two lists, where equal
// positions belong together, for the caller to show in one popup.
bool AttendanceListItem::GrantRewards(std::vector<std::string>& foodIds, std::vector<int>& foodCounts) {
    // Every reward is checked before any is granted, so a day never pays half and then again.
    for (const Data::AttendanceRewardData& reward : rewardDatas)
        if (!IsKnownRewardType(reward.rewardType)) {
            CustomLogger::Logger::LogError("Unknown attendance reward type \"" + reward.rewardType +
                                           "\" on day " + std::to_string(day));
            return false;
        }
    UIManager* ui = UIManager::Instance();
    for (std::size_t i = 0; i < rewardDatas.size(); ++i) {
        const Data::AttendanceRewardData& reward = rewardDatas[i];
        // Effects start 150 units apart, so a second reward does not begin on top of the first at
        // 0.
        const glm::vec2 at{0.f, 150.f * static_cast<float>(i)};
        if (reward.rewardType == "coin") {
            Data::StaticData::Player().AddCoin(reward.rewardAmount);
            if (ui) ui->PlayMoneyEffectInCanvas(at, reward.rewardAmount, nullptr, Data::MoneyType::Coin);
            core::PlayUISound(UIAudioType::Coin);
        } else if (reward.rewardType == "gem") {
            Data::StaticData::Player().AddGem(reward.rewardAmount);
            if (ui) ui->PlayMoneyEffectInCanvas(at, reward.rewardAmount, nullptr, Data::MoneyType::Gem);
            core::PlayUISound(UIAudioType::Gem);
        } else {
            Data::StaticData::Food().AddFood(reward.rewardSubtype, reward.rewardAmount);
            foodIds.push_back(reward.rewardSubtype);
            foodCounts.push_back(reward.rewardAmount);
        }
    }
    return true;
}

engine::Task<> AttendanceListItem::ClaimRoutine() {
    std::vector<std::string> foodIds;
    std::vector<int> foodCounts;
    // When the grant is refused the day stays unclaimed and the cell unchanged.
    if (!GrantRewards(foodIds, foodCounts)) co_return;
    // Claimed and saved with the grants, so leaving during the food popup's wait cannot pay it twice.
    Data::StaticData::AttendanceCheck().CheckRewarded(day);
    Setup(day, rewardDatas);
    // Days with only coins or gems end here, with no touch block and no popup.
    if (foodIds.empty()) co_return;
    if (UIManager* ui = UIManager::Instance()) ui->BlockScreenTouchForDuration(kFoodTouchBlock);
    co_await engine::Seconds(kFoodPopupDelay);
    // The popup manager is fetched after the wait, so the code uses the instance that exists by
    // then.
    if (PopupManager* popups = PopupManager::Instance()) popups->ShowGetFoodEvent(foodIds, foodCounts);
}
