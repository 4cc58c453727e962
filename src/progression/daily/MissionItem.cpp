/*
 * Shows one mission as a row and pays its reward. Setup fills the fixed parts, then subscribes to
 * the record's count and state, whose handlers redraw the bar and the state panels. A tap starts
 * the claim routine, which waits for a video if the mission needs one and then passes Grant to the
 * record as a callback, so money is paid only when the record calls it. Children are looked up by
 * path and a missing one is skipped, so renaming an object silently drops its part of the row.
 */
#include "progression/daily/MissionItem.h"

#include "core/ExtendClass.h"
#include "core/Localize.h"
#include "core/MoneyType.h"
#include "core/Services.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "core/services/IAds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/daily/DailyLook.h"
#include "ui/UITextureLoader.h"

using Data::MissionState;
using engine::GameObject;
using engine::Image;
using engine::Text;

namespace {
// The order must match the numeric values of MissionState, because UpdateMissionState compares the
// index with the state.
const char* const kStatePaths[] = {"MissionState/Progress", "MissionState/Full", "MissionState/Rewarded"};
// The claimable state has two entries, plain and ad. All four get their icon and amount once in
// Setup, so a later state change only switches objects.
const char* const kRewardParents[] = {"MissionState/Progress", "MissionState/Full/Default",
                                      "MissionState/Full/Ad", "MissionState/Rewarded"};

// Gives null for a null root, an unknown path or a missing component, so callers need a single
// test.
template <class T>
T* Part(const GameObject* root, const std::string& path) {
    GameObject* go = root ? root->Find(path) : nullptr;
    return go ? go->GetComponent<T>() : nullptr;
}
GameObject* PartObject(const GameObject* root, const std::string& path) {
    return root ? root->Find(path) : nullptr;
}
// The currency's icon from the texture service, or from the sprites while it has not loaded.
std::shared_ptr<engine::Sprite> PriceSprite(const std::string& priceType) {
    if (auto* textures = UITextureLoader::Instance())
        if (auto sprite = textures->GetPriceSprite(priceType)) return sprite;
    // Any other price type gives null here, and Setup passes that null to the icon.
    if (priceType == "coin" || priceType == "gem") return engine::SpriteRegistry::Get("icon_" + priceType);
    return nullptr;
}
}  // namespace

std::string MissionItem::ThumbnailSpriteName(const std::string& type) {
    static const std::map<std::string, std::string> sprites{
        {"CarePlay", "mission_care"},    {"CareHungry", "mission_food"},
        {"CareSleepy", "mission_sleep"}, {"CareClearness", "mission_shower"},
        {"ClearPoop", "mission_poo"},    {"PlayMinigames", "mission_game"},
        {"MissionAll", "mission_all"}};
    auto it = sprites.find(type);
    return it == sprites.end() ? "default_sprite" : it->second;
}

void MissionItem::Setup(const Mission& mission, ClaimCallback onClaimed) {
    // The row keeps its own copy, since the click, language and claim handlers read it long after
    // Setup has returned.
    _mission = mission;
    _onClaimed = std::move(onClaimed);
    GameObject* root = GetGameObject();
    // The claimable look: a plain claim, or the video icon for a mission paid through a video.
    if (GameObject* plain = PartObject(root, "MissionState/Full/Default")) plain->SetActive(!mission.isAd);
    if (GameObject* label = PartObject(root, "MissionState/Full/Text")) label->SetActive(!mission.isAd);
    if (GameObject* ad = PartObject(root, "MissionState/Full/Ad")) ad->SetActive(mission.isAd);
    if (GameObject* adIcon = PartObject(root, "MissionState/Full/Default/AdIcon")) adIcon->SetActive(false);
    if (auto* button = Part<engine::Button>(root, "MissionState"))
        button->onClick().AddListener([this] { OnClickGetReward(); });

    if (Image* thumb = Part<Image>(root, "MissionThumbnail"))
        thumb->SetSprite(engine::SpriteRegistry::Get(ThumbnailSpriteName(mission.type)));
    const std::string priceType = mission.rewardType;
    for (const char* parent : kRewardParents) {
        if (Image* icon = Part<Image>(root, std::string(parent) + "/MissionRewardIcon"))
            icon->SetSprite(PriceSprite(priceType));
        if (Text* amount = Part<Text>(root, std::string(parent) + "/MissionRewardAmount/Label")) {
            amount->SetText(core::ExtendClass::ToNumber(mission.rewardAmount));
            amount->SetColor(priceType == "coin"  ? coinColor
                             : priceType == "gem" ? gemColor
                                                  : engine::Color::White());
        }
    }
    if (Text* goal = Part<Text>(root, "MissionProgressbar/GoalProgressCount/Label"))
        goal->SetText(std::to_string(mission.goalCount));
    if (auto* localize = Localization::Localize::Instance())
        localize->Subscribe(
            [this](Localization::Languages) {
                // The description is written only in this handler, from the stored mission, so a
                // language change rebuilds it with the same goal.
                if (Text* desc = Part<Text>(GetGameObject(), "MissionDesc/Label"))
                    desc->SetText(Localization::Extend::ToLocalize(_mission.descString, _mission.goalCount));
            },
            this);

    // A mission the record has no entry for shows as a fresh one.
    UpdateCount(0);
    UpdateMissionState(MissionState::Progress);
    _subscriptions.clear();
    auto& missions = Data::StaticData::MissionData();
    // Subscribing comes after the defaults: a value delivered during the call then replaces them,
    // while the other order would let the defaults wipe it.
    _subscriptions.push_back(
        missions.SubscribeMissionProgressCount(mission.key, [this](int c) { UpdateCount(c); }));
    _subscriptions.push_back(missions.SubscribeMissionProgressState(
        mission.key, [this](MissionState s) { UpdateMissionState(s); }));
}

void MissionItem::UpdateCount(int count) {
    GameObject* root = GetGameObject();
    if (Text* current = Part<Text>(root, "MissionProgressbar/CurrentProgressCount/Label"))
        current->SetText(std::to_string(count));
    // A goal of 0 is reached from the start.
    const float share =
        _mission.goalCount <= 0 ? 1.f : static_cast<float>(count) / static_cast<float>(_mission.goalCount);
    if (Image* fill = Part<Image>(root, "MissionProgressbar/Fill")) fill->SetFillAmount(share);
}

// Also called with the unchanged state to refresh the button after _claiming changes: Full is
// tappable with the flag off and locked with it on.
void MissionItem::UpdateMissionState(MissionState state) {
    _state = state;
    GameObject* root = GetGameObject();
    for (int i = 0; i < 3; ++i)
        if (GameObject* go = PartObject(root, kStatePaths[i])) go->SetActive(static_cast<int>(state) == i);
    if (Image* back = Part<Image>(root, "MissionBackground")) {
        // The all-missions row has its own colour only while in progress; once full or rewarded it
        // takes the common state colours.
        const bool all = _mission.key == "DailyMissionAll" && state == MissionState::Progress;
        back->SetColor(all ? missionAllColor : stateColors[state]);
    }
    if (Image* fill = Part<Image>(root, "MissionProgressbar/Fill"))
        fill->SetColor(state == MissionState::Rewarded ? rewardedColor : progressColor);
    if (auto* button = Part<engine::Button>(root, "MissionState"))
        button->SetInteractable(state == MissionState::Full && !_claiming);
}

void MissionItem::OnClickGetReward() {
    // This method is public and can be called past a locked button, so the flag is what keeps a
    // second claim out.
    if (_claiming) return;
    _claim = engine::OwnedRoutine::Start(this, [this] { return ClaimRoutine(); });
}

engine::Task<> MissionItem::ClaimRoutine() {
    _claiming = true;
    // Redrawing the same state locks the button for the length of the claim.
    UpdateMissionState(_state);
    if (_mission.isAd) {
        const bool rewarded =
            co_await core::Services::Get<core::IAds>().ShowAd(core::AdPlacement::MissionReward);
        // The record has not been asked yet, so the mission stays claimable and the tap can be
        // repeated.
        if (!rewarded) {
            _claiming = false;
            UpdateMissionState(_state);
            co_return;
        }
    }
    // Cleared before the record is asked, so that a state notice raised inside that call draws the
    // button without the lock.
    _claiming = false;
    // Copied so that both strings stay valid even if a callback replaces the row's mission.
    const std::string key = _mission.key;
    const std::string rewardType = _mission.rewardType;
    // On success the new look is left to the state subscription. A refusal may bring no notice, so
    // the row is redrawn to unlock the button.
    if (Data::StaticData::MissionData().GetMissionReward(key, [this] { Grant(); })) {
        if (_onClaimed) _onClaimed(rewardType);
    } else {
        UpdateMissionState(_state);
    }
}

void MissionItem::Grant() {
    const std::string& type = _mission.rewardType;
    // Other reward types return without money or effect.
    if (type != "coin" && type != "gem") return;
    DailyLook::GrantMoney(type == "coin" ? Data::MoneyType::Coin : Data::MoneyType::Gem,
                          _mission.rewardAmount, GetGameObject()->GetTransform()->Position(), true);
}

void MissionItem::OnDestroy() {
    // The handlers capture this and must not outlive the row.
    _subscriptions.clear();
}
