/*
 * Runs one bag's stay in the room: when it is seen, its bubble, and the tap that claims it.
 * isActive says whether the bag is out at all, while the GameObject's active state also depends on
 * evolutions, the evolution view and the avoid-poops game. The handlers bound in Start hide the
 * object without touching isActive, so the bag can return once the interruption ends. A tap starts
 * ClaimRoutine, which waits for the placement, pays and only then clears isActive.
 */
#include "progression/daily/RewardPackObject.h"

#include <exception>
#include <string>

#include "core/EvolutionViewState.h"
#include "core/ExtendClass.h"
#include "core/Localize.h"
#include "core/Logger.h"
#include "core/Services.h"
#include "core/audio/PlayUISound.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "core/minigames/AvoidPoopsShow.h"
#include "core/services/IAds.h"
#include "pet/CharacterManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"
#include "progression/daily/RewardPackTable.h"
#include "ui/UIManager.h"

void RewardPackObject::Start() {
    // The label holds a translated word, so it is rebuilt when the language changes.
    if (auto* localize = Localization::Localize::Instance())
        localize->Subscribe([this](Localization::Languages) { SetRewardTextBasedOnType(); }, this);
    if (auto* pets = CharacterManager::Instance()) {
        pets->onEvolutionStart += {this, &RewardPackObject::OnEvolutionStart};
        pets->onEvolutionFinished += {this, &RewardPackObject::OnEvolutionFinished};
        // Remembered so that OnDestroy removes only handlers that were really added.
        _evolutionHandlers = true;
    }
    // A null state counts as a closed view. Closing brings back only a bag that is still out; a
    // claimed one stays hidden.
    _subscriptions.Add(EvolutionViewStatus::Subscribe([this](const EvolutionViewStatus::StatePtr& state) {
        if (state && state->IsOpened)
            GetGameObject()->SetActive(false);
        else if (isActive)
            ApplyVisibility();
    }));
    _subscriptions.Add(
        AvoidPoops::AvoidPoopsShow::IsShow().Subscribe([this](const bool&) { ApplyVisibility(); }));
}

void RewardPackObject::ApplyVisibility() {
    GetGameObject()->SetActive(isActive && !AvoidPoops::AvoidPoopsShow::IsShow().Value());
}

void RewardPackObject::OnEvolutionStart() {
    // isActive is left as it is, which lets OnEvolutionFinished tell a hidden bag from a claimed
    // one.
    GetGameObject()->SetActive(false);
}

void RewardPackObject::OnEvolutionFinished() {
    if (isActive) ApplyVisibility();
}

void RewardPackObject::OnEnable() {
    TouchObject::OnEnable();
    // Hiding the bag ends a running claim before it can reset these two, so each appearance starts
    // ready for taps.
    _claiming = false;
    SetInteractable(true);
    // The bubble shows on every appearance, for a while.
    if (engine::GameObject* bubble = talkObj.Get()) {
        bubble->SetActive(true);
        // The bubble is looked up again when the wait ends, as its Ref may have become empty by
        // then.
        _bubble = core::ExtendClass::WaitSeconds(this, kBubbleSeconds, [this] {
            if (engine::GameObject* b = talkObj.Get()) b->SetActive(false);
        });
    }
}

void RewardPackObject::OnDisable() {
    if (engine::GameObject* bubble = talkObj.Get()) bubble->SetActive(false);
    TouchObject::OnDisable();
}

void RewardPackObject::OnDestroy() {
    // The manager's events hold handlers bound to this object, so they must go before it does,
    // provided the manager still exists.
    if (_evolutionHandlers && CharacterManager::HasInstance())
        if (auto* pets = CharacterManager::Instance()) {
            pets->onEvolutionStart -= {this, &RewardPackObject::OnEvolutionStart};
            pets->onEvolutionFinished -= {this, &RewardPackObject::OnEvolutionFinished};
        }
    TouchObject::OnDestroy();
}

void RewardPackObject::SetRewardTextBasedOnType() {
    engine::Text* text = rewardText.Get();
    if (!text) return;
    // The largest amount, wherever the table lists it.
    const progression::WeightedAmounts* amounts = progression::RewardPackTable::BagAmounts(rewardPackType);
    // With amounts 10, 50 and 20 the label shows 50; a list that could not be read gives 0.
    const int largest = amounts ? amounts->Largest() : 0;
    text->SetText(Localization::Extend::ToLocalize("max") + "\n" + core::ExtendClass::ToNumber(largest));
}

void RewardPackObject::OnClick() {
    // Drops further taps while a claim is waiting, so one bag cannot ask for the placement twice
    // at once.
    if (_claiming) return;
    _claim = engine::OwnedRoutine::Start(this, [this] { return ClaimRoutine(); });
}

engine::Task<> RewardPackObject::ClaimRoutine() {
    _claiming = true;
    SetInteractable(false);
    // On false nothing is paid and isActive stays set, so the bag remains out for another try.
    const bool taken = co_await progression::AskPackPlacement(core::AdPlacement::RewardPack);
    if (taken) {
        const bool gems = rewardPackType == RewardPackType::GemPack;
        progression::PayPack(progression::RewardPackTable::BagAmounts(rewardPackType),
                             gems ? Data::MoneyType::Gem : Data::MoneyType::Coin,
                             GetGameObject()->GetTransform()->Position(), false);
        // Cleared before the object is hidden; otherwise the next visibility event would bring a
        // paid bag back.
        isActive = false;
    }
    // Ready for taps again before hiding, which ends this routine.
    _claiming = false;
    SetInteractable(true);
    if (taken) GetGameObject()->SetActive(false);
}
