/*
 * Offers a reward pack in the scene, one at a time. Init hooks the controller up to pet evolution,
 * the evolution view and a minigame, whose handlers keep flags, and then starts a routine that
 * tries to spawn once a second. A try checks the flags and the shared ad reward record, settles on
 * a usable kind, moves that kind's pack object to a random point and activates it. The pack
 * objects are reused, not created here.
 */
#include "progression/daily/RewardPackController.h"

#include "core/EvolutionViewState.h"
#include "core/ExtendClass.h"
#include "core/Logger.h"
#include "core/data/StaticData.h"
#include "core/minigames/AvoidPoopsShow.h"
#include "pet/CharacterManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "progression/daily/GiftBoxController.h"
#include "progression/daily/RewardPackObject.h"
#include "progression/daily/RewardPackTable.h"

namespace {
AdReward::AdRewardData& Allowance() {
    return Data::StaticData::AdRewardData();
}

void PlaceUnder(engine::GameObject* pack, engine::GameObject* point) {
    // The pack may still have its place from an earlier spawn, so position and rotation are reset
    // to match the point; glm::quat takes w first, which makes this the identity.
    pack->SetParent(point, false);
    pack->GetTransform()->SetLocalPosition(glm::vec3(0.f));
    pack->GetTransform()->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
}
}  // namespace

void RewardPackController::Init() {
    // A second run would add the handlers twice and start a second spawn routine.
    if (_isInit) return;
    _isInit = true;
    progression::RewardPackTable::Load();
    if (auto* pets = CharacterManager::Instance()) {
        pets->onEvolutionStart += {this, &RewardPackController::OnEvolutionStart};
        pets->onEvolutionFinished += {this, &RewardPackController::OnEvolutionFinished};
        _evolutionHandlers = true;
    }
    _subscriptions.Add(EvolutionViewStatus::Subscribe([this](const EvolutionViewStatus::StatePtr& state) {
        // A null state counts as closed.
        _isEvolutionViewOpened = state && state->IsOpened;
    }));
    _subscriptions.Add(AvoidPoops::AvoidPoopsShow::IsShow().Subscribe(
        [this](const bool& shown) { _isPlayingAvoidPoops = shown; }));
    // A pack left active would make AnyShown true and hold back spawning.
    HideAll();
    _routine = engine::OwnedRoutine::Start(this, [this] { return SpawnRoutine(); });
}

void RewardPackController::OnDestroy() {
    // HasInstance is asked first, so teardown does not reach for a manager that is already gone.
    if (_evolutionHandlers && CharacterManager::HasInstance())
        if (auto* pets = CharacterManager::Instance()) {
            pets->onEvolutionStart -= {this, &RewardPackController::OnEvolutionStart};
            pets->onEvolutionFinished -= {this, &RewardPackController::OnEvolutionFinished};
        }
}

engine::Task<> RewardPackController::SpawnRoutine() {
    while (true) {
        TrySpawn();
        co_await engine::Seconds(1.0);
    }
}

bool RewardPackController::AnyShown() const {
    for (const auto& [type, pack] : rewardPackObjsDict)
        if (pack && pack->ActiveSelf()) return true;
    return false;
}

void RewardPackController::HideAll() {
    for (const auto& [type, pack] : rewardPackObjsDict)
        if (pack) pack->SetActive(false);
}

bool RewardPackController::IsSpawnable() const {
    return engine::Clock::UtcNow() >= Allowance().NextRewardTime && !AnyShown() && !_isEvolving &&
           !_isEvolutionViewOpened && !_isPlayingAvoidPoops && Allowance().CanSpawnRewardPack();
}

// Tries up to three kinds. Although const, it moves the shared record on past each unusable kind;
// type is written only when the result is true.
bool RewardPackController::NextUsableType(RewardPackType& type) const {
    for (int tries = 0; tries < 3; ++tries) {
        if (progression::RewardPackTable::IsUsable(Allowance().CurRewardPackType)) {
            type = Allowance().CurRewardPackType;
            return true;
        }
        Allowance().SaveNextRewardType();
    }
    return false;
}

void RewardPackController::TrySpawn() {
    if (!IsSpawnable()) return;
    RewardPackType type = RewardPackType::GiftBox;
    if (!NextUsableType(type)) {
        // Logged once, because the routine would otherwise repeat it every second.
        if (!_loggedNoKind) CustomLogger::Logger::LogError("No reward pack kind has readable amounts");
        _loggedNoKind = true;
        return;
    }
    HideAll();
    auto it = rewardPackObjsDict.find(type);
    engine::GameObject* pack = it == rewardPackObjsDict.end() ? nullptr : it->second.Get();
    if (!pack) {
        CustomLogger::Logger::Log("Not Valid Reward Type");
        return;
    }
    const auto& points = type == RewardPackType::GiftBox ? giftboxSpawnPoints : rewardbagSpawnPoints;
    engine::GameObject* point = core::ExtendClass::GetRandomItem(points).Get();
    // Without a point the pack still appears, wherever it was last.
    if (point) PlaceUnder(pack, point);
    if (type == RewardPackType::GiftBox) {
        // A pack lacking the component for its kind stays hidden.
        if (auto* box = pack->GetComponent<GiftBoxController>()) {
            pack->SetActive(true);
            box->isActive = true;
            box->Appear();
        }
    } else if (auto* bag = pack->GetComponent<RewardPackObject>()) {
        // Set before activation, so code that runs on activation already finds the flag.
        bag->isActive = true;
        pack->SetActive(true);
    }
}
