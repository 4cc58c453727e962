#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/IngameWaypoint.h"
#include "core/MoneyType.h"
#include "core/Singleton.h"
#include "core/boot/SceneName.h"
#include "core/data/tables/CharacterType.h"
#include "pet/CharacterDataTable.h"
#include "pet/CharacterEnums.h"
#include "pet/EvolutionState.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/engine/rx/Subscription.h"

class CharacterActions;
class CharacterAnimation;
class CharacterEvolutionController;
class CharacterSounds;
class FaceController;
class ParticleOnTouch;
class RotateObject;
namespace engine {
class Transform;
}

// The pet service: owns the one pet object of the in-game scene, builds it in the current look and
// sized by its species level, moves it with the camera from room to room, shows the smell and the sad
// face of a dirty pet, hides it in decoration mode, and forwards the care code's requests to the
// model's parts. Every cached part is a weak reference: with no pet every request does nothing.
class CharacterManager : public Singleton<CharacterManager> {
public:
    static constexpr std::string_view TypeName = "CharacterManager";
    static constexpr const char* SmellParticleName = "smell";

    // Makes one pet model of a species under a parent.
    using ModelFactory = std::function<engine::GameObject*(engine::GameObject* parent)>;
    using CharDic = std::map<CharacterType, ModelFactory>;

    // The model per species; Init fills it with the shipped models unless it is already filled.
    CharDic characterObjDic;
    engine::Event<> onEvolutionStart;
    engine::Event<> onEvolutionFinished;
    engine::Event<engine::GameObject*> onBeforeDestroyCharacter;
    // Raised for every pet model the manager makes, with its species, before the model's first frame,
    // so that higher layers can dress it.
    static engine::Event<engine::GameObject*, CharacterType>& OnCharacterModelCreated();

    void Init();
    bool IsInitialized() const { return _isInitialized; }

    engine::GameObject* CreateCharacter();
    void DestroyCharacter();

    void PlayAction(CharacterActionType actionType, bool shouldStopAction,
                    const ActionParameters* actionParameters = nullptr);
    void StopAction();
    void PlayAnimation(CharacterAnimationState animationState);
    void PlayParticle();
    void PlayFaceAction();
    void PlayEatAction();
    void PlaySleepAction();
    void StopFaceAction();
    // The sound manager's audio id, or -1 when nothing plays.
    int PlayCharacterSound(CharacterSoundType characterSoundType, bool isLoop);
    bool IsSmelly() const { return _clearnessValue <= 0; }

    static void ChangeCustomAppearance(CharacterType type);
    static void ToOriginalAppearance();
    void CheatAppearance(CharacterType type);

    std::optional<CharactersInfo> TryGetCharacterInfo(CharacterType characterKey) const;
    // (None, 0) for a species without a row or with an empty or malformed price.
    std::pair<Data::MoneyType, int> GetCharacterPrice(CharacterType characterType) const;
    // False for a species without a row.
    bool GetEnableGetNow(CharacterType type) const;

    engine::GameObject* CurrentCharacterObj() const { return _currentCharacterObj.Get(); }
    engine::Transform* CharacterBubbleTr() const { return _characterBubbleTr.Get(); }
    engine::Transform* CharacterSleepyEffectTr() const { return _characterSleepyEffectTr.Get(); }
    bool IsEvolution() const { return _isEvolution; }
    engine::GameObject* SmellyEffect() const { return _smellyEffect.Get(); }
    CharacterActions* Actions() const { return _characterActions.Get(); }
    FaceController* Face() const { return _characterFace.Get(); }
    CharacterAnimation* Animation() const { return _characterAnimation.Get(); }

    // The species' local scale for its level: minScale + (maxScale - minScale) x level / maxLevel,
    // the fraction clamped to 0..1 and taken as 1 when the maximum level is 0 or less.
    static float ScaleForLevel(const CharactersInfo& info, int level, int maxLevel);

    void OnDestroy() override;

private:
    engine::GameObject* InstantiateCharacterObject();
    void SetCharacterComponents();
    void OnRoomChanged(IngameWaypoint waypoint);
    void MoveCharacter(IngameWaypoint waypoint);
    void UpdateCharacterForWaypoint(IngameWaypoint waypoint);
    void MoveSmellVfx(IngameWaypoint waypoint);
    void OnClearnessChanged(int value);
    void UpdateCharacterFace();
    void UpdateSmellyEffectVisible();
    engine::GameObject* GetSmellyEffect();
    void SetSmellyEffect(bool visible);
    void OnBeforeDestroyCharacter(engine::GameObject* character);
    void ToggleCharacterObjects(bool isActive);
    void OnSleepChanged(bool sleep);
    void OnSceneBeforeLoad(SceneName sceneName);
    void OnCustomAppearanceChanged();
    void OnEvolutionStart() { _isEvolution = true; }
    void OnEvolutionFinished() {
        _isEvolution = false;
        RequestAfterEvolutionAd();
    }

    std::vector<engine::rx::Subscription> _characterSubscriptions;
    std::vector<engine::rx::Subscription> _managerSubscriptions;
    engine::Ref<CharacterActions> _characterActions;
    engine::Ref<CharacterAnimation> _characterAnimation;
    std::optional<CharacterDataTable> _characterDataTable;
    engine::Ref<FaceController> _characterFace;
    engine::Ref<ParticleOnTouch> _characterParticle;
    engine::Ref<CharacterSounds> _characterSounds;
    int _clearnessValue = 100;
    bool _decorateModeActive = false;
    bool _playingAvoidPoops = false;
    engine::Ref<RotateObject> _rotateCharacter;
    engine::Ref<engine::GameObject> _smellyEffect;
    engine::Ref<engine::GameObject> _currentCharacterObj;
    engine::Ref<engine::Transform> _characterBubbleTr;
    engine::Ref<engine::Transform> _characterSleepyEffectTr;
    bool _isEvolution = false;
    bool _isInitialized = false;

    // ---- evolution: the readiness, the request and the show's start ----
public:
    using EvolutionInfo = ::EvolutionInfo;
    // What a request would do: the species it ends as, or the refusal's logged message.
    struct EvolutionCheck {
        std::optional<CharacterType> target;
        std::string error;
        bool Accepted() const { return target.has_value(); }
    };
    // True only for Ready; the state, when asked for, gets CheckEvolutionState().
    bool IsEvolutionReady(EvolutionState* state = nullptr);
    EvolutionState CheckEvolutionState();
    // Everything the request needs, checked without changing anything: the readiness (the experience
    // waived by ignoreExp), no evolution running, an awake pet with its actions, a target with a row.
    EvolutionCheck CheckEvolutionRequest(bool isLevelUp, std::optional<CharacterType> nextCharacter,
                                         bool ignoreExp);
    // True when the request was accepted and the show begins; a refusal is logged and changes nothing.
    // pay, when given, takes the price once the result is written (EvolutionInfo::Pay).
    bool StartEvolutionIfReady(bool isLevelUp, std::optional<CharacterType> nextCharacter, bool ignoreExp,
                               std::function<bool()> pay = {});
    // A locked species with the best stat score (a random one of those tied at the top); none when every
    // species is unlocked.
    std::optional<CharacterType> GetNextEvolutionCharacter() const;
    bool IsExistNextCharacter() const { return GetNextEvolutionCharacter().has_value(); }
    CharacterEvolutionController* EvolutionController() const { return _evolutionController.Get(); }
    // Ends an evolution that cannot go on: the screen and the bars come back, the end event is raised.
    void EndEvolutionEarly(const std::string& reason);

private:
    CharacterEvolutionController* CreateEvolutionController();
    void StartCharacterEvolution(const EvolutionInfo& info);
    engine::Task<> WaitThenStartEvolve(EvolutionInfo info);
    void RequestAfterEvolutionAd();
    engine::Ref<CharacterEvolutionController> _evolutionController;
    engine::Task<> _evolutionStartRoutine;
    engine::Task<bool> _afterEvolutionAd;
};
