/*
 * Shows and hides the gift box, keeps its animator in step with whether it can be claimed, and
 * pays a random pack after the placement. Visibility follows the events subscribed in Start, while
 * the claimable state is polled in Update and sent on only when it changes. A claim clears
 * isActive, and nothing here sets it to true, so whoever puts the box out must do that.
 */
#include "progression/daily/GiftBoxController.h"

#include <exception>
#include <random>
#include <string>

#include "core/EvolutionViewState.h"
#include "core/Logger.h"
#include "core/RandomUtil.h"
#include "core/Services.h"
#include "core/audio/PlayUISound.h"
#include "core/data/AdRewardData.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "core/minigames/AvoidPoopsShow.h"
#include "core/services/IAds.h"
#include "pet/CharacterManager.h"
#include "pet/VisualController.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "progression/daily/RewardPackTable.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace {
AdReward::AdRewardData& Allowance() {
    return Data::StaticData::AdRewardData();
}
}  // namespace

bool GiftBoxController::IsClickable() const {
    return Allowance().CanSpawnRewardPack() && isActive;
}

void GiftBoxController::Awake() {
    // An animator assigned beforehand is kept.
    if (!_animator) _animator.Reset(GetGameObject()->GetComponent<engine::Animator>());
}

void GiftBoxController::Start() {
    // The first value goes to the animator directly, since Update sends only differences from
    // _clickable.
    _clickable = IsClickable();
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetBool("clickable", _clickable);
        animator->onClipEvent += {this, &GiftBoxController::OnClipEvent};
    }
    if (auto* pets = CharacterManager::Instance()) {
        pets->onEvolutionStart += {this, &GiftBoxController::OnEvolutionStart};
        pets->onEvolutionFinished += {this, &GiftBoxController::OnEvolutionFinished};
        // Remembered so that OnDestroy removes handlers only if they were added.
        _evolutionHandlers = true;
    }
    _subscriptions.Add(EvolutionViewStatus::Subscribe([this](const EvolutionViewStatus::StatePtr& state) {
        // A null state counts as a closed view.
        if (state && state->IsOpened)
            GetGameObject()->SetActive(false);
        else
            ShowIfClickable();
    }));
    // The first value is the present one: a box already out stays as it is.
    bool first = true;
    _subscriptions.Add(
        AvoidPoops::AvoidPoopsShow::IsShow().Subscribe([this, first](const bool& shown) mutable {
            // A first value of true still hides the box; only a first false is passed over.
            if (shown)
                GetGameObject()->SetActive(false);
            else if (!first)
                ShowIfClickable();
            first = false;
        }));
    _subscriptions.Add(
        VisualController::CurrentIngameWaypoint().Subscribe([this](const IngameWaypoint& waypoint) {
            // Returning to the main room replays the entrance but does not activate a hidden
            // object.
            if (waypoint == IngameWaypoint::Mainroom && IsClickable()) Appear();
        }));
}

void GiftBoxController::OnEnable() {
    TouchObject::OnEnable();
    // A claim cut short by hiding the box must not leave it deaf to taps.
    _claiming = false;
    SetInteractable(true);
}

void GiftBoxController::Update() {
    const bool clickable = IsClickable();
    if (clickable == _clickable) return;
    _clickable = clickable;
    if (engine::Animator* animator = _animator.Get()) animator->SetBool("clickable", clickable);
}

void GiftBoxController::OnDestroy() {
    if (_evolutionHandlers && CharacterManager::HasInstance())
        if (auto* pets = CharacterManager::Instance()) {
            pets->onEvolutionStart -= {this, &GiftBoxController::OnEvolutionStart};
            pets->onEvolutionFinished -= {this, &GiftBoxController::OnEvolutionFinished};
        }
    if (engine::Animator* animator = _animator.Get())
        animator->onClipEvent -= {this, &GiftBoxController::OnClipEvent};
    TouchObject::OnDestroy();
}

void GiftBoxController::ShowIfClickable() {
    // The game is checked here too, so the end of an evolution or the closing of its view cannot
    // bring the box out over it.
    GetGameObject()->SetActive(IsClickable() && !AvoidPoops::AvoidPoopsShow::IsShow().Value());
}

void GiftBoxController::OnEvolutionStart() {
    GetGameObject()->SetActive(false);
}

void GiftBoxController::Appear() {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("appear");
}

void GiftBoxController::PlayClickableSound() {
    auto* popups = PopupManager::Instance();
    if (VisualController::CurrentIngameWaypoint().Value() != IngameWaypoint::Mainroom) return;
    // A missing popup manager counts as no popup and does not hold the sound back.
    if (popups && popups->PopupStackCount() != 0) return;
    core::PlayUISound(UIAudioType::BoxShake);
}

void GiftBoxController::OnClipEvent(const engine::AnimationEvent& e) {
    // Clip events arrive by name, so this string must match the one stored in the clip; other
    // events are ignored.
    if (e.functionName == "PlayClickableSound") PlayClickableSound();
}

void GiftBoxController::OnClick() {
    if (!isActive || _claiming) return;
    _claim = engine::OwnedRoutine::Start(this, [this] { return ClaimRoutine(); });
}

engine::Task<> GiftBoxController::ClaimRoutine() {
    _claiming = true;
    SetInteractable(false);
    const bool taken = co_await progression::AskPackPlacement(core::AdPlacement::GiftBox);
    if (taken) {
        if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("onClicked");
        // A draw of 0.07 gives gems and one of 0.5 gives coins. The one flag picks both the table
        // and the currency, so the two always agree.
        const bool gems =
            std::uniform_real_distribution<float>(0.f, 1.f)(core::RandomUtil::Generator()) < kGemChance;
        progression::PayPack(
            gems ? progression::RewardPackTable::GiftBoxGems() : progression::RewardPackTable::GiftBoxCoins(),
            gems ? Data::MoneyType::Gem : Data::MoneyType::Coin, GetGameObject()->GetTransform()->Position(),
            true);
        // Set right away, as Update would notice the cleared isActive only when it next runs.
        if (engine::Animator* animator = _animator.Get()) animator->SetBool("clickable", false);
        // Cleared before the wait below: the box takes taps again by then, and OnClick turns them
        // away through this flag.
        isActive = false;
    }
    // Ready for taps again before hiding, which ends this routine.
    _claiming = false;
    SetInteractable(true);
    // Without a completed placement the box stays out and can be tapped again.
    if (!taken) co_return;
    // The box is seen opening before it goes.
    co_await engine::Seconds(kOpenSeconds);
    GetGameObject()->SetActive(false);
}
