// The pet service's evolution members: the readiness, the request with its checks, the choice of a new
// species and the start of the show up to the controller.
#include <algorithm>
#include <string>

#include "core/ExtendClass.h"
#include "core/Logger.h"
#include "core/Services.h"
#include "core/data/CharacterCollection.h"
#include "core/data/CharacterData.h"
#include "core/data/DataTableLoader.h"
#include "core/data/StaticData.h"
#include "core/data/TutorialType.h"
#include "core/data/tables/StatCombination.h"
#include "core/services/IAds.h"
#include "core/services/ITutorial.h"
#include "pet/CharacterActions.h"
#include "pet/CharacterEvolutionController.h"
#include "pet/CharacterManager.h"
#include "pet/IEvolutionUi.h"
#include "platform/engine/GameObject.h"

// Runs an evolution from the readiness check to the moment the show is handed to the controller.
// StartEvolutionIfReady validates through CheckEvolutionRequest, packs the result into an
// EvolutionInfo and passes it to StartCharacterEvolution, which covers the screen and starts a
// delayed routine that calls the controller's StartEvolve. The controller is created on first need
// and then reused through a weak reference, so even a readiness query can create it. _isEvolution
// is the shared guard: it refuses a second request and lets EndEvolutionEarly act only while an
// evolution runs.
CharacterEvolutionController* CharacterManager::CreateEvolutionController() {
    if (auto* existing = _evolutionController.Get()) return existing;
    auto* go = engine::GameObject::Create(CharacterEvolutionController::ObjectName, GetGameObject());
    auto* controller = go->AddComponent<CharacterEvolutionController>();
    controller->Init(_characterActions.Get(), false);
    _evolutionController.Reset(controller);
    return controller;
}

EvolutionState CharacterManager::CheckEvolutionState() {
    return CreateEvolutionController()->CheckEvolutionState();
}

bool CharacterManager::IsEvolutionReady(EvolutionState* state) {
    const EvolutionState s = CheckEvolutionState();
    if (state) *state = s;
    return s == EvolutionState::Ready;
}

std::optional<CharacterType> CharacterManager::GetNextEvolutionCharacter() const {
    const std::vector<CharacterType> candidates =
        Data::StaticData::CharacterCollection().GetEvolvableCharacters();
    // Must come before the scoring, because scored.front() below needs at least one entry.
    if (candidates.empty()) return std::nullopt;
    const auto stats = Data::StaticData::Character().Stat.ToStringDict();
    auto statValue = [&](const std::string& name) {
        for (const auto& [key, value] : stats)
            if (key == name) return value;
        return 0.f;  // a name that is not one of the six adds nothing
    };
    auto* loader = DataTableLoader::Instance();
    // Without a loader or table every candidate scores 0, so all of them tie and the pick is
    // purely random.
    const auto* combinations = loader ? loader->GetDataAsDict<StatCombination>() : nullptr;
    std::vector<std::pair<CharacterType, float>> scored;
    for (CharacterType candidate : candidates) {
        float score = 0.f;  // a species without a combination row scores nothing
        // While the manager's own table is not set, a temporary one answers the lookup for each
        // candidate.
        auto info = _characterDataTable ? _characterDataTable->TryGetCharacterInfo(candidate)
                                        : CharacterDataTable().TryGetCharacterInfo(candidate);
        if (info && combinations)
            if (auto it = combinations->find(info->combination); it != combinations->end())
                score =
                    statValue(it->second.stat1) + statValue(it->second.stat2) + statValue(it->second.stat3);
        scored.emplace_back(candidate, score);
    }
    // Seeded from the first score rather than 0, so the maximum is right even if all scores are
    // negative.
    float best = scored.front().second;
    for (const auto& entry : scored) best = std::max(best, entry.second);
    std::vector<CharacterType> top;
    for (const auto& [species, score] : scored)
        if (score >= best) top.push_back(species);
    // With scores 5, 8 and 8, best is 8 and one of the last two is drawn. A tie makes the result
    // vary between calls.
    return ExtendClass::GetRandomItem(top);
}

CharacterManager::EvolutionCheck CharacterManager::CheckEvolutionRequest(
    bool isLevelUp, std::optional<CharacterType> nextCharacter, bool ignoreExp) {
    EvolutionCheck check;
    // Tested first, so a request during a running evolution never reaches the controller.
    if (_isEvolution) {
        check.error = "An evolution is already running";
        return check;
    }
    EvolutionState state = EvolutionState::NotExist;
    // ignoreExp waives NotEnoughExp alone; any other state that is not Ready still refuses the
    // request.
    if (!IsEvolutionReady(&state) && !(state == EvolutionState::NotEnoughExp && ignoreExp)) {
        check.error = "진화가 가능한 상태가 아닙니다 : " + std::string(EvolutionStateName(state));
        return check;
    }
    // A sleeping pet does not evolve; the request is dropped without a word.
    if (Data::StaticData::Character().CareData.GetIsSleep()) return check;
    std::optional<CharacterType> target;
    // A level-up keeps the species currently shown and ignores nextCharacter; it is refused once
    // that species is past its level limit.
    if (isLevelUp) {
        const CharacterType shown = Data::StaticData::Character().GetAppearance().CType();
        if (Data::StaticData::CharacterCollection().GetOverMaxLevel(shown)) {
            check.error = "만렙입니다";
            return check;
        }
        target = shown;
    } else {
        // The caller's choice wins over the scored one. Without a choice, each check draws again,
        // so an earlier check may have named a different target than the one a later start uses.
        target = nextCharacter ? nextCharacter : GetNextEvolutionCharacter();
        if (!target) {
            check.error = "진화할 수 있는 캐릭터가 없습니다.";
            return check;
        }
    }
    if (!_currentCharacterObj || !_characterActions) {
        check.error = "characterObject가 null입니다.";
        return check;
    }
    if (!TryGetCharacterInfo(*target)) {
        check.error = "No Characters row for " + std::string(CharacterTypeName(*target));
        return check;
    }
    check.target = target;
    return check;
}

bool CharacterManager::StartEvolutionIfReady(bool isLevelUp, std::optional<CharacterType> nextCharacter,
                                             bool ignoreExp, std::function<bool()> pay) {
    const EvolutionCheck check = CheckEvolutionRequest(isLevelUp, nextCharacter, ignoreExp);
    if (!check.Accepted()) {
        // A sleeping pet yields neither target nor error, which is why an empty message is not
        // logged.
        if (!check.error.empty()) CustomLogger::Logger::LogError(check.error, this);
        return false;
    }
    EvolutionInfo info;
    // Uses the species that was just checked instead of drawing again. For a level-up
    // NextCharacter keeps its default.
    if (!isLevelUp) info.NextCharacter = check.target;
    // Only stored here; nothing is charged at this point.
    info.Pay = std::move(pay);
    StartCharacterEvolution(info);
    return true;
}

void CharacterManager::StartCharacterEvolution(const EvolutionInfo& info) {
    CharacterEvolutionController* controller = CreateEvolutionController();
    // The controller holds the request and its starting state before the event is raised, so
    // listeners can already read them.
    controller->currentEvoInfo = info;
    controller->SetStarting();
    onEvolutionStart.Invoke();
    // Set directly, so further requests are refused during the delay whether or not a listener has
    // set the flag.
    _isEvolution = true;
    auto& ui = core::Services::Get<pet::IEvolutionUi>();
    ui.RemoveAllFloatingUIItems();
    ui.SetUIVisibility(false);
    // On, black and clear: it blocks every touch from now until the show has ended.
    ui.SetColorFadeScreen(engine::Color(0, 0, 0, 0));
    ui.SetActiveFadeScreen(true);
    ui.CloseAllPopups();
    _evolutionStartRoutine = StartRoutine([this, info] { return WaitThenStartEvolve(info); });
}

// Takes info by value, so the coroutine keeps its own copy across the wait after the caller's has
// gone.
engine::Task<> CharacterManager::WaitThenStartEvolve(EvolutionInfo info) {
    co_await engine::Seconds(1.0);
    StopAction();
    // Fetched again after the wait, since the weak reference may have emptied in that second. A
    // missing controller and a refused start both end the evolution, which brings the screen back.
    CharacterEvolutionController* controller = _evolutionController.Get();
    if (!controller || !controller->StartEvolve(info)) EndEvolutionEarly("the show could not start");
}

void CharacterManager::EndEvolutionEarly(const std::string& reason) {
    // Makes the call harmless when no evolution is running.
    if (!_isEvolution) return;
    CustomLogger::Logger::LogWarning("The evolution ended early: " + reason, this);
    auto& ui = core::Services::Get<pet::IEvolutionUi>();
    ui.SetReadyEvolution(false);
    ui.SetColorFadeScreen(engine::Color(0, 0, 0, 0));
    ui.SetActiveFadeScreen(false);
    ui.SetUIVisibility(true);
    // Reset before the event, so listeners that query the controller find it out of the evolution.
    // The flag is not cleared in this method; OnEvolutionFinished does that and also requests the
    // ad.
    if (auto* controller = _evolutionController.Get()) controller->ResetState();
    onEvolutionFinished.Invoke();
}

void CharacterManager::RequestAfterEvolutionAd() {
    // No ad is requested until the initial tutorial is complete.
    if (!core::Services::Get<core::ITutorial>().IsComplete(TBTutorial::Scripts::TutorialType::Initial))
        return;
    _afterEvolutionAd = core::Services::Get<core::IAds>().ShowAd(core::AdPlacement::AfterEvolution);
}
