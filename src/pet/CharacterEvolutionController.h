#pragma once
#include <functional>
#include <optional>
#include <string>

#include "pet/EvolutionState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"

class CharacterActions;
namespace engine {
class GameObject;
}

// Plays one evolution after the pet service has accepted it: the data change saved at once, the wait
// for the player's tap, the spin, the white flash around the rebuilt pet, the fanfare, the toast and the
// end event. Lives on its own object under the pet service for the whole run.
class CharacterEvolutionController : public engine::Component {
public:
    TIBBELOT_CLONEABLE(CharacterEvolutionController)
    CharacterEvolutionController() = default;
    // A copy starts idle, with no routine of its own.

    static constexpr const char* ObjectName = "evolutionController";
    static constexpr const char* FanfareParticleName = "Fanfare_1";
    // The sparkles that swirl around the pet while it spins.
    static constexpr const char* AuraParticleName = "Evolution_Aura";
    static constexpr const char* AllCompleteToastKey = "isShowAllCompleteNotiToast";

    // Where the show stands; Idle outside an evolution.
    enum class Phase { Idle, Starting, WaitingForTap, Motion, Finishing };

    engine::Fresh<engine::Ref<CharacterActions>> characterActions;
    engine::Fresh<std::optional<EvolutionInfo>> currentEvoInfo;
    engine::Fresh<engine::Ref<engine::GameObject>> fanfareParticle;
    engine::Fresh<std::function<void()>> onTriggerEvolution;
    engine::Fresh<bool> isEvolving = false;
    engine::Fresh<bool> isReadyEvolve = false;

    static bool isShowAllCompleteNotiToast();
    static void SetShowAllCompleteNotiToast(bool shown);

    EvolutionState CheckEvolutionState() const;
    void Init(CharacterActions* actions, bool isChanged);
    // Plays the request; false (logged, nothing changed) without a pet or a target row.
    bool StartEvolve(const EvolutionInfo& evoInfo);
    void SetStarting() { _phase = Phase::Starting; }
    Phase CurrentPhase() const { return _phase; }
    // Back to idle after an evolution that ended early.
    void ResetState();
    // The fanfare's pool of effect objects (registered once).
    static void RegisterParticles();

    void Update() override;

private:
    void OnTriggerEvolution();
    void OnMotionComplete();
    engine::Task<> OnCompleteCharacterChangeEvolution();
    engine::Task<> FadeScreenAsync(float targetAlpha, float fadeDuration, int completeDuration);
    void PlayEvolutionParticlesAndAnimation();
    // Takes a pool effect and plays it at the pet, raised by height; none without a pet or a pooled copy.
    engine::GameObject* PlayAtPet(const char* particleName, float height);
    void ReturnParticle(const char* particleName, engine::Ref<engine::GameObject>& particle);
    engine::Fresh<engine::Ref<engine::GameObject>> _aura;
    void ShowResultToast(bool isLevelUp);

    engine::Fresh<bool> _tapCheckInstalled = false;
    engine::Fresh<Phase> _phase = Phase::Idle;
    engine::Fresh<engine::Task<>> _completeTask;
};
