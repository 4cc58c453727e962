/*
 * Fills the popup with one level's rewards, claims them and then shows the next pending level or
 * hides. Each claim goes to the player data first, and AfterClaim then asks that data which level
 * is lowest, so the popup keeps no queue of its own. Reward rows move between the shown list and a
 * pool, and Setup gives the old rows back before it takes new ones. The double claim is a
 * coroutine on the shared runner, and one flag blocks both buttons until the ad has answered.
 */
#include "progression/rewards/PopupLevelUpEvent.h"

#include <string>

#include "core/ExtendClass.h"
#include "core/RoutineRunner.h"
#include "core/Services.h"
#include "core/audio/PlayUISound.h"
#include "core/data/LevelRewards.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "core/localization/LocalizeText.h"
#include "core/services/IAds.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/rewards/AbstractReward.h"
#include "progression/rewards/RewardLook.h"
#include "ui/ButtonAnimator.h"
#include "ui/PopupLook.h"

using namespace engine;
using namespace PopupLook;

namespace {
constexpr glm::vec2 kPanelSize{900, 1120};
constexpr glm::vec2 kRowSize{190, 230};
constexpr float kRowGap = 24.f;
}  // namespace

void PopupLevelUpEvent::Setup(int level, const Data::LevelRewards& levelRewards) {
    _level = level;
    if (UIItem* info = levelInfo.Get(); info && info->texts.count("level"))
        info->GetText("level")->SetText(ExtendClass::ToNumber(level));
    _levelRewards = &levelRewards;
    // Must come before the loop: it empties the shown list and lets this level reuse the rows of
    // the previous one.
    ReturnRows();
    for (const auto& item : levelRewards.Rewards) {
        // An entry without a reward takes no row, so it leaves no gap in the layout either.
        if (!item.reward) continue;
        UIItem* row = TakeRow();
        // TakeRow gives null only when the pool has no live row and the template is gone, so later
        // rewards would get no row either.
        if (!row) break;
        if (row->images.count("icon")) row->GetImage("icon")->SetSprite(item.reward->Icon());
        if (row->texts.count("quantity"))
            row->GetText("quantity")->SetText(ExtendClass::ToNumber(item.reward->Quantity()));
        _rewardUiItems.emplace_back(row);
    }
    LayOutRows();
    // Decided by the rows made, not by the length of the reward list: a level whose entries are
    // all null shows the notice too.
    if (GameObject* none = noRewards.Get()) none->SetActive(_rewardUiItems.empty());
    core::PlayUISound(UIAudioType::LevelUp);
}

void PopupLevelUpEvent::OnClickGet() {
    // A single claim during the video would take the level's rewards before the double claim gets
    // its answer.
    if (_isProcessingDoubleReward) return;
    Data::StaticData::Player().ClaimLevelRewards(_level, 1);
    AfterClaim();
}

void PopupLevelUpEvent::OnClickDouble() {
    if (_isProcessingDoubleReward) return;
    // Raised before the routine starts, so that an answer arriving at once can still lower it
    // afterwards.
    _isProcessingDoubleReward = true;
    // Copied at the tap, so the claim stays with this level even if Setup changes _level while the
    // video plays.
    const int level = _level;
    // On the runner, not the popup: a popup hidden while the video plays still hears its answer.
    _video = core::RoutineRunner::StartRoutine([this, level] { return ClaimDoubleAfterVideo(level); });
}

Task<> PopupLevelUpEvent::ClaimDoubleAfterVideo(int level) {
    // The popup may be destroyed during the wait; no member is touched after it until this
    // reference has been checked.
    Ref<PopupLevelUpEvent> self(this);
    const bool rewarded =
        co_await core::Services::Get<core::IAds>().ShowAd(core::AdPlacement::LevelUpDoubleReward);
    if (!self) co_return;
    // Lowered before the result is looked at, because a refused video must free the buttons and
    // the back key as well.
    _isProcessingDoubleReward = false;
    if (!rewarded) co_return;
    // The rewards are granted even if the popup was hidden meanwhile; only moving on to the next
    // level depends on its being shown.
    Data::StaticData::Player().ClaimLevelRewards(level, 2);
    if (IsShown()) AfterClaim();
}

// Runs after the claim has reached the player data, otherwise the level just taken could be found
// pending again. With levels 4 and 5 pending, claiming 4 makes 5 the lowest, and Setup refills the
// same popup with it; a result of 0 or less hides it.
void PopupLevelUpEvent::AfterClaim() {
    auto& player = Data::StaticData::Player();
    const int next = player.LowestPendingLevel();
    if (next > 0 && IsShown()) {
        Setup(next, player.GetLevelRewards(next));
        return;
    }
    Hide();
}

// Pops parked rows from the back until one is still alive, dropping dead references on the way,
// and copies the template only when the pool runs out. The caller must add the row to
// _rewardUiItems, or ReturnRows will not find it again.
UIItem* PopupLevelUpEvent::TakeRow() {
    UIItem* row = nullptr;
    while (!row && !_rewardUiItemsPool.empty()) {
        row = _rewardUiItemsPool.back().Get();
        _rewardUiItemsPool.pop_back();
    }
    if (!row) {
        UIItem* prefab = rewardUiItemPrefab.Get();
        if (!prefab) return nullptr;
        row = Instantiate(prefab, rewardContainer.Get());
        row->GetGameObject()->SetActive(false);
    }
    row->GetGameObject()->SetParent(rewardContainer.Get(), false);
    row->GetGameObject()->SetActive(true);
    return row;
}

// Parks each live row, inactive, under the pool object and keeps its reference for TakeRow.
// References to destroyed rows are simply dropped when the list is cleared.
void PopupLevelUpEvent::ReturnRows() {
    for (auto& ref : _rewardUiItems) {
        UIItem* row = ref.Get();
        if (!row) continue;
        row->GetGameObject()->SetActive(false);
        row->GetGameObject()->SetParent(poolContainer.Get(), false);
        // Caps the parked rows; beyond that a returned row is destroyed instead of kept.
        if (_rewardUiItemsPool.size() < 10000)
            _rewardUiItemsPool.push_back(ref);
        else
            Destroy(row->GetGameObject());
    }
    _rewardUiItems.clear();
}

// Centres the rows as one strip around x = 0. Three rows are 3 * 190 + 2 * 24 = 618 wide, so the
// first centre is -309 + 95 = -214 and the others follow at 0 and 214.
void PopupLevelUpEvent::LayOutRows() {
    const float n = static_cast<float>(_rewardUiItems.size());
    const float width = n * kRowSize.x + (n - 1.f) * kRowGap;
    float x = -width * 0.5f + kRowSize.x * 0.5f;
    for (auto& ref : _rewardUiItems) {
        if (auto* rt = ref->GetGameObject()->GetComponent<RectTransform>()) rt->SetAnchoredPosition({x, 0.f});
        x += kRowSize.x + kRowGap;
    }
}

namespace {

UIItem* RewardRowTemplate(GameObject* parent) {
    auto* go = Node("RewardRow", parent);
    Centre(go->GetComponent<RectTransform>(), {0, 0}, kRowSize);
    Box(go, kRowSize, 32, kCream, kPanelOutline, 4, false)->SetRaycastTarget(false);
    // Setup finds the picture and the count by the keys "icon" and "quantity"; it skips a part
    // whose key is missing, so a renamed key leaves that part unfilled.
    auto* item = go->AddComponent<UIItem>();
    item->images["icon"].Reset(Picture(go, "icon", "question", {0, 30}, {120, 120}));
    auto* q = Node("quantity", go);
    Centre(q->GetComponent<RectTransform>(), {0, -78}, {170, 60});
    item->texts["quantity"].Reset(Label(q, "Label", "", 44, kBrown, false));
    go->SetActive(false);
    return item;
}

UIItem* ButtonItem(GameObject* parent, const std::string& name, const std::string& key, glm::vec2 centre,
                   const Color& fill, const char* icon) {
    const glm::vec2 size{360, 130};
    auto* go = Node(name, parent);
    Centre(go->GetComponent<RectTransform>(), centre, size);
    Pill(go, size, fill, Darker(fill), true);
    go->AddComponent<ButtonAnimator>();
    auto* item = go->AddComponent<UIItem>();
    // With an icon the label moves right and narrows from 320 to 240: the icon covers -158 to -82
    // and the label -80 to 160, so they do not overlap.
    float textX = 0.f;
    if (icon) {
        item->images["icon"].Reset(Picture(go, "icon", icon, {-120, 0}, {76, 76}));
        textX = 40.f;
    }
    Text* label = RewardLook::Caption(go, "Text", key, {textX, 0}, {icon ? 240.f : 320.f, 100}, 48,
                                      Color::White(), true);
    item->texts["text"].Reset(label);
    return item;
}

}  // namespace

UIPopup* PopupLevelUpEvent::Build(GameObject* parent) {
    auto* root = RewardLook::PopupRoot(parent, Kind);
    auto* popup = root->AddComponent<PopupLevelUpEvent>();
    auto* panel = RewardLook::TitledPanel(root, {0, 0}, kPanelSize, kPink, "player_levelup_title", 760);

    // The level in a big star-like badge.
    auto* info = Node("LevelInfo", panel);
    Centre(info->GetComponent<RectTransform>(), {0, 250}, {260, 260});
    Circle(info, 260, kCoin, Darker(kCoin), true)->SetRaycastTarget(false);
    auto* levelItem = info->AddComponent<UIItem>();
    auto* levelText = Node("level", info);
    Centre(levelText->GetComponent<RectTransform>(), {0, 0}, {220, 160});
    levelItem->texts["level"].Reset(Label(levelText, "Label", "1", 110, Color::White(), true));
    popup->levelInfo.Reset(levelItem);

    RewardLook::Caption(panel, "RewardsCaption", "player_levelup_rewards", {0, 60}, {700, 80}, 46, kBrown,
                        false);
    auto* rewards = Node("RewardContainer", panel);
    Centre(rewards->GetComponent<RectTransform>(), {0, -120}, {860, 240});
    popup->rewardContainer.Reset(rewards);
    auto* none = Node("NoRewards", panel);
    Centre(none->GetComponent<RectTransform>(), {0, -120}, {700, 100});
    Label(none, "Label", "", 44, kSoftGrey, false)
        ->GetGameObject()
        ->AddComponent<Localization::LocalizeText>("player_level_no_rewards");
    none->SetActive(false);
    popup->noRewards.Reset(none);
    auto* pool = Node("Pool", panel);
    Centre(pool->GetComponent<RectTransform>(), {0, -120}, {10, 10});
    pool->SetActive(false);
    popup->poolContainer.Reset(pool);
    // The template lives under the pool object but is not put in _rewardUiItemsPool, so it is
    // copied and never handed out as a row itself.
    popup->rewardUiItemPrefab.Reset(RewardRowTemplate(pool));
    // Makes rows ahead of the first Setup; a level with more than ten rewards gets the rest from
    // TakeRow, and they join the pool later.
    for (int i = 0; i < kPoolCapacity; ++i) {
        UIItem* row = Instantiate(popup->rewardUiItemPrefab.Get(), pool);
        popup->_rewardUiItemsPool.emplace_back(row);
    }

    popup->getButton.Reset(
        ButtonItem(panel, "GetButton", "player_levelup_get", {-200, -430}, kTeal, nullptr));
    popup->getDoubleButton.Reset(
        ButtonItem(panel, "GetDoubleButton", "player_levelup_double", {200, -430}, kOrange, "icon_ad"));
    popup->getButton->Clickable(Delegate<void()>(popup, &PopupLevelUpEvent::OnClickGet));
    popup->getDoubleButton->Clickable(Delegate<void()>(popup, &PopupLevelUpEvent::OnClickDouble));
    return popup;
}
