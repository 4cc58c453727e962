/*
 * Runs one evolution as a chain of phases: StartEvolve stores the result and arms the tap, Update
 * turns a press into the spin, and the spin's callback starts a coroutine that swaps the pet
 * behind a white screen and plays the fanfare. The data changes before anything is shown, so the
 * later steps just present it. The phase guards the hand-offs between these steps. Init must have
 * supplied the pet's CharacterActions beforehand, and a call with isChanged false is what switches
 * on the work in Update.
 */
#include "pet/CharacterEvolutionController.h"

#include <utility>

#include "core/Logger.h"
#include "core/Services.h"
#include "core/audio/SoundManager.h"
#include "core/audio/UIAudioClips.h"
#include "core/data/Appearance.h"
#include "core/data/CharacterCollection.h"
#include "core/data/CharacterData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "pet/CharacterActions.h"
#include "pet/CharacterManager.h"
#include "pet/HomeView.h"
#include "pet/IEvolutionUi.h"
#include "pet/ParticlePool.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/particles/ParticleSystem.h"

namespace {

void PlayUi(std::optional<UIAudioInfo> info) {
    // A missing entry or an entry without a clip is silent, so the show goes on without its sound.
    if (info && info->clip) SoundManager::PlayUISound(info->clip, false, false);
}

pet::IEvolutionUi& Ui() {
    return core::Services::Get<pet::IEvolutionUi>();
}

// A press of the primary pointer that began this frame, anywhere on the screen.
bool PrimaryPointerWentDown() {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.phase == engine::TouchPhase::Began) return true;
    return false;
}

// The fanfare: a burst of stars and sparkles that rises around the new pet.
engine::GameObject* MakeFanfare(engine::GameObject* parent) {
    auto* go = engine::GameObject::Create(CharacterEvolutionController::FanfareParticleName, parent);
    const char* sprites[] = {"evo_star", "evo_sparkle", "evo_confetti"};
    // The bursts follow each other and shrink: 10 particles at 0 s, 8 at 0.05 s and 6 at 0.1 s.
    // The lower speed bound climbs with them, 1000, 1300 and 1600.
    for (int i = 0; i < 3; ++i) {
        auto* child = engine::GameObject::Create(std::string("burst") + std::to_string(i), go);
        // Sizes in the fanfare's scale of 0.001.
        child->AddComponent<engine::ParticleSystem>()->Apply(
            {.duration = 0.4f,
             .lifetime = {1.2f, 1.9f},
             .speed = {1000.f + 300.f * static_cast<float>(i), 2200.f},
             .size = {240.f, 400.f},
             .bursts = {{0.05f * static_cast<float>(i), 10 - 2 * i}},
             .shapeRadius = 300.f,
             .gravity = {0.f, -1400.f, 0.f},
             .sprite = engine::SpriteRegistry::Get(sprites[i])});
    }
    return go;
}

// The aura: sparkles that rise around the spinning pet, and soft rings that pulse out from it.
engine::GameObject* MakeAura(engine::GameObject* parent) {
    auto* go = engine::GameObject::Create(CharacterEvolutionController::AuraParticleName, parent);
    // Both systems loop, so the aura lasts as long as the spin does, until the show returns it to
    // the pool. At 16 sparkles a second that live 1.2 seconds on average, about 19 are in the air
    // at once.
    engine::GameObject::Create("sparkles", go)
        ->AddComponent<engine::ParticleSystem>()
        ->Apply({.duration = 1.f,
                 .looping = true,
                 .lifetime = {0.9f, 1.5f},
                 .speed = {300.f, 800.f},
                 .size = {180.f, 320.f},
                 .rateOverTime = 16.f,
                 .shapeRadius = 420.f,
                 .gravity = {0.f, 500.f, 0.f},
                 .sprite = engine::SpriteRegistry::Get("evo_sparkle")});
    // With no speed and a tiny shape radius the rings stay centred on the pet.
    engine::GameObject::Create("rings", go)
        ->AddComponent<engine::ParticleSystem>()
        ->Apply({.duration = 1.f,
                 .looping = true,
                 .lifetime = {0.5f, 0.7f},
                 .speed = {0.f, 0.f},
                 .size = {900.f, 1300.f},
                 .rateOverTime = 3.f,
                 .shapeRadius = 1.f,
                 .startColor = engine::Color::White().WithAlpha(0.2f),
                 .sprite = engine::SpriteRegistry::Get("evo_rays")});
    return go;
}

}  // namespace

void CharacterEvolutionController::RegisterParticles() {
    // The two templates are registered together, so finding the fanfare's name stands for both and
    // a repeated call adds no duplicates.
    for (const auto& e : ParticlePool::Templates())
        if (e.name == FanfareParticleName) return;
    ParticlePool::RegisterTemplate({FanfareParticleName, MakeFanfare, 1});
    ParticlePool::RegisterTemplate({AuraParticleName, MakeAura, 1});
}

engine::GameObject* CharacterEvolutionController::PlayAtPet(const char* particleName, float height) {
    auto* manager = CharacterManager::Instance();
    engine::GameObject* pet = manager ? manager->CurrentCharacterObj() : nullptr;
    auto* pool = ParticlePool::Instance();
    // The pool is asked only when there is a pet, so a copy is not taken out and then left without
    // a place.
    engine::GameObject* effect = pet && pool ? pool->GetParticle(particleName) : nullptr;
    if (!effect) return nullptr;
    // The effect becomes a sibling of the pet, not its child, so it does not turn or scale with
    // the pet and is not destroyed along with it.
    effect->SetParent(pet->Parent(), false);
    engine::Transform* t = effect->GetTransform();
    t->SetPosition(pet->GetTransform()->Position() + glm::vec3(0.f, height, 0.f));
    t->SetLocalRotation(glm::quat(1, 0, 0, 0));
    // The templates are sized for this scale: a particle of 240 comes out at 0.24 in the parent's
    // units.
    t->SetLocalScale(glm::vec3(0.001f));
    // The templates put their particle systems on child objects, so each one is started here.
    for (auto* ps : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Play(false);
    return effect;
}

void CharacterEvolutionController::ReturnParticle(const char* particleName,
                                                  engine::Ref<engine::GameObject>& particle) {
    if (auto* pool = ParticlePool::Instance(); pool && particle)
        pool->ReturnParticle(particleName, particle.Get());
    // Cleared even without a pool, so a second call for the same reference does nothing.
    particle.Reset(nullptr);
}

bool CharacterEvolutionController::isShowAllCompleteNotiToast() {
    return engine::PlayerPrefs::GetInt(AllCompleteToastKey, 0) == 1;
}
void CharacterEvolutionController::SetShowAllCompleteNotiToast(bool shown) {
    engine::PlayerPrefs::SetInt(AllCompleteToastKey, shown ? 1 : 0);
}

EvolutionState CharacterEvolutionController::CheckEvolutionState() const {
    const auto& character = Data::StaticData::Character();
    const int exp = character.Exp.Value();
    const int need = character.GetEvolutionNeedExp();
    // A missing evolution target wins over experience, so NotExist is returned even with enough of
    // it. Otherwise reaching the need exactly is enough: with a need of 100, 100 is Ready and 99
    // is NotEnoughExp.
    if (!Data::StaticData::CharacterCollection().ExistEvolvableCharacter()) return EvolutionState::NotExist;
    return exp >= need ? EvolutionState::Ready : EvolutionState::NotEnoughExp;
}

void CharacterEvolutionController::Init(CharacterActions* actions, bool isChanged) {
    characterActions.Reset(actions);
    // For a replaced pet (isChanged true) only the reference changes; the tap check and the
    // templates are set up by the other call.
    if (!isChanged) {
        _tapCheckInstalled = true;
        RegisterParticles();
    }
}

bool CharacterEvolutionController::StartEvolve(const EvolutionInfo& evoInfo) {
    if (!characterActions) {
        CustomLogger::Logger::LogError("characterObject가 null입니다.", this);
        return false;
    }
    currentEvoInfo = evoInfo;
    auto& character = Data::StaticData::Character();
    // A request without a next species is a level-up: the pet's present species becomes the
    // target.
    const std::optional<CharacterType> target =
        evoInfo.NextCharacter ? evoInfo.NextCharacter : std::optional(character.GetAppearance().CType());
    if (!target) {
        CustomLogger::Logger::LogError("NextCharacter가 null입니다.", this);
        return false;
    }
    auto* manager = CharacterManager::Instance();
    // A target without a table row stops here, before the appearance, experience or collection is
    // touched.
    if (!manager || !manager->TryGetCharacterInfo(*target)) return false;
    core::Services::Get<pet::IHomeView>().MoveToWaypoint(IngameWaypoint::Mainroom);

    // The result is saved before the show, so a game closed during it restarts with the evolved pet.
    character.SetAppearance(Data::Appearance(*target));
    character.Exp.SetValue(0);
    // Care values are topped up only when the species changes; a level-up keeps them.
    if (!evoInfo.IsLevelUpEvolution()) character.CareData.ResetCareValueIfUnder50();
    Data::StaticData::CharacterCollection().UnlockCharacter(*target, false);
    // Asked straight after the unlock, so the answer belongs to the collection's own save.
    const bool collectionWritten =
        SaveNLoadManager::LastSaveWritten(std::string(Data::CharacterCollection::SaveId));
    // The save stands left of the && so that it runs even when the collection was not written; the
    // other way round, short-circuiting would skip it.
    const bool written =
        SaveNLoadManager::SaveDataToLocal(std::string(Data::CharacterData::SaveId)) && collectionWritten;
    // The price is taken only now, once, and only when the result is on the disk: the show goes on
    // either way, so a failed write can give the evolution away but never take the money for nothing.
    if (currentEvoInfo && currentEvoInfo->Pay) {
        // The exchange empties Pay before it is called, so the stored request cannot charge a
        // second time.
        auto pay = std::exchange(currentEvoInfo->Pay, nullptr);
        if (!written)
            CustomLogger::Logger::LogWarning("The evolution's result was not written; its price is not taken",
                                             this);
        else if (!pay())
            CustomLogger::Logger::LogWarning("The evolution's price could not be taken", this);
    }

    Ui().SetUIVisibility(false);
    // The actions are looked up when the tap comes, not now, so a pet replaced while waiting is
    // the one that spins.
    onTriggerEvolution = [this] {
        if (auto* actions = characterActions.Get()) actions->StartEvolution([this] { OnMotionComplete(); });
    };
    Ui().SetReadyEvolution(true);
    isReadyEvolve = true;
    isEvolving = true;
    _phase = Phase::WaitingForTap;
    return true;
}

void CharacterEvolutionController::Update() {
    if (!_tapCheckInstalled) return;
    // The pet went away before the show reached the flash (a scene load): end the evolution so that
    // the screen, the bars and the care loop come back. The saved result stays.
    if ((_phase == Phase::WaitingForTap || _phase == Phase::Motion) && !characterActions) {
        // The Finishing phase does not lead here, because its routine destroys and rebuilds the
        // pet itself and the reference is empty for a moment by design.
        if (auto* manager = CharacterManager::Instance()) manager->EndEvolutionEarly("the pet went away");
        return;
    }
    if (isReadyEvolve && PrimaryPointerWentDown()) {
        OnTriggerEvolution();
        // Disarms the tap, so further presses during the spin are ignored.
        isReadyEvolve = false;
    }
}

void CharacterEvolutionController::OnTriggerEvolution() {
    Ui().SetReadyEvolution(false);
    Ui().SetUIVisibility(false);
    // Set before the callback below, because OnMotionComplete drops a completion that arrives in
    // any other phase.
    _phase = Phase::Motion;
    _aura.Reset(PlayAtPet(AuraParticleName, 0.4f));
    if (onTriggerEvolution) onTriggerEvolution();
}

void CharacterEvolutionController::OnMotionComplete() {
    // A completion that comes after ResetState finds Idle here and starts nothing.
    if (_phase != Phase::Motion) return;
    _phase = Phase::Finishing;
    _completeTask = StartRoutine([this] { return OnCompleteCharacterChangeEvolution(); });
}

// The wait is separate from the fade: completeDuration is in milliseconds and decides when the
// caller goes on, so 500 pauses for half a second and 200 for 0.2 seconds, whatever fadeDuration
// says.
engine::Task<> CharacterEvolutionController::FadeScreenAsync(float targetAlpha, float fadeDuration,
                                                             int completeDuration) {
    // Turns the overlay white but keeps its current alpha, so the screen does not jump before the
    // fade starts.
    Ui().SetColorFadeScreen(engine::Color::White().WithAlpha(Ui().GetColorFadeScreen().a));
    Ui().SetActiveFadeScreen(true);
    Ui().FadeToScreen(targetAlpha, fadeDuration);
    co_await engine::Seconds(static_cast<double>(completeDuration) / 1000.0);
}

engine::Task<> CharacterEvolutionController::OnCompleteCharacterChangeEvolution() {
    const bool isLevelUp = !currentEvoInfo || currentEvoInfo->IsLevelUpEvolution();
    co_await FadeScreenAsync(1.f, 0.5f, 500);
    ReturnParticle(AuraParticleName, _aura);
    PlayUi(UIAudioClips::Evolution3());
    // The swap happens while the screen is white. CreateCharacter returns an existing pet
    // unchanged, so the old one has to be destroyed first; the new one is built from the
    // appearance that StartEvolve stored.
    if (auto* manager = CharacterManager::Instance()) {
        manager->DestroyCharacter();
        manager->CreateCharacter();
    }
    co_await FadeScreenAsync(0.f, 0.5f, 200);
    PlayEvolutionParticlesAndAnimation();
    PlayUi(UIAudioClips::Evolution4());
    if (isLevelUp) Ui().PlayEvolutionFinishMent();
    // Long enough for the fanfare: its last burst starts at 0.1 seconds and its particles live up
    // to 1.9, which makes 2.0.
    co_await engine::Seconds(2.0);
    ReturnParticle(FanfareParticleName, fanfareParticle);
    Ui().SetActiveFadeScreen(false);
    Ui().SetUIVisibility(true);
    ShowResultToast(isLevelUp);
    // The phase is already Idle when the finish event runs, while isEvolving stays true until its
    // handlers have returned.
    _phase = Phase::Idle;
    if (auto* manager = CharacterManager::Instance()) manager->onEvolutionFinished.Invoke();
    isEvolving = false;
}

void CharacterEvolutionController::PlayEvolutionParticlesAndAnimation() {
    auto* manager = CharacterManager::Instance();
    // Without a pet the fanfare and jump are skipped, but the routine still goes on to restore the
    // interface and send its end event.
    if (!manager || !manager->CurrentCharacterObj()) return;
    fanfareParticle.Reset(PlayAtPet(FanfareParticleName, 0.5f));
    manager->PlayAction(CharacterActionType::Jump, true, nullptr);
}

void CharacterEvolutionController::ShowResultToast(bool isLevelUp) {
    if (!Data::StaticData::CharacterCollection().IsAllCollected()) {
        Ui().ShowToast(isLevelUp ? "char_evolution_finish_ment" : "got_char");
        return;
    }
    // Once the collection is full, the completion toast appears one time; later evolutions then
    // end without a toast.
    if (isShowAllCompleteNotiToast()) return;
    Ui().ShowToast("all_complete_noti");
    SetShowAllCompleteNotiToast(true);
}

void CharacterEvolutionController::ResetState() {
    isReadyEvolve = false;
    isEvolving = false;
    // Dropping the stored motion together with the tap flag means a late press has nothing left to
    // start.
    onTriggerEvolution = {};
    ReturnParticle(AuraParticleName, _aura);
    _phase = Phase::Idle;
}
