/*
 * Owns the single pet object of the Ingame scene: builds it from the stored appearance, moves it
 * between rooms and forwards actions, faces, animations and sounds to its components. Init makes
 * the subscriptions that last as long as the manager; CreateCharacter adds a second set for the
 * current pet, which DestroyCharacter drops again. The forwarding methods test their component
 * reference first, so a call without a pet does nothing. A new look is shown by destroying and
 * rebuilding the pet, but not while _isEvolution is set. The smell effect is borrowed from the
 * particle pool and handed back before a pet is destroyed.
 */
#include "pet/CharacterManager.h"
#include "core/Services.h"

#include <algorithm>
#include <string>

#include "core/EvolutionViewState.h"
#include "core/IndependentTransform.h"
#include "core/Logger.h"
#include "core/audio/SoundManager.h"
#include "core/boot/SceneController.h"
#include "core/data/CharacterCollection.h"
#include "core/data/CharacterData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/input/RotateObject.h"
#include "core/minigames/AvoidPoopsShow.h"
#include "pet/CharacterActions.h"
#include "pet/CharacterAnimation.h"
#include "pet/CharacterEvolutionController.h"
#include "pet/CharacterSounds.h"
#include "pet/DecoSupport.h"
#include "pet/FaceController.h"
#include "pet/HomeView.h"
#include "pet/ParticleOnTouch.h"
#include "pet/ParticlePool.h"
#include "pet/PetModels.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/world/Collider.h"

using engine::GameObject;
using engine::Transform;

namespace {

constexpr glm::vec3 kAnchorPosition{-0.2f, 1.15f, 0.5f};

// Only direct children are searched. An anchor that the model brings keeps its own place; the
// default position is for one created here.
Transform* FindOrCreateAnchor(GameObject* pet, const char* name) {
    for (size_t i = 0; i < pet->ChildCount(); ++i)
        if (GameObject* c = pet->GetChild(i); c->Name() == name) return c->GetTransform();
    GameObject* anchor = GameObject::Create(name, pet);
    Transform* t = anchor->GetTransform();
    t->SetLocalPosition(kAnchorPosition);
    t->SetLocalRotation(glm::quat(1, 0, 0, 0));
    t->SetLocalScale(glm::vec3(1.f));
    return t;
}

}  // namespace

void CharacterManager::Init() {
    // A second run would add every handler again, so each event would be answered twice.
    if (_isInitialized) return;
    _isInitialized = true;
    // Models that were filled in beforehand are kept; the shipped set is just the default.
    if (characterObjDic.empty()) characterObjDic = pet::PetModels::ShippedModels();
    pet::PetModels::RegisterParticles();
    // Made before the subscriptions, since their handlers can build a pet and its scale is taken
    // from this table.
    _characterDataTable.emplace();
    auto& character = Data::StaticData::Character();
    _managerSubscriptions.push_back(character.SubscribeCustomAppearanceChanged(
        [this](const std::optional<Data::CustomAppearance>&) { OnCustomAppearanceChanged(); }, true));
    onBeforeDestroyCharacter.Add({this, &CharacterManager::OnBeforeDestroyCharacter});
    SceneController::onSceneBeforeLoad += {this, &CharacterManager::OnSceneBeforeLoad};
    _managerSubscriptions.push_back(AvoidPoops::AvoidPoopsShow::IsShow().Subscribe([this](const bool& show) {
        // The flag is stored in either case, but the effect is refreshed only if it exists,
        // because refreshing would otherwise take one from the pool before there is a need.
        _playingAvoidPoops = show;
        if (_smellyEffect) UpdateSmellyEffectVisible();
    }));
    _managerSubscriptions.push_back(
        character.CareData.SubscribeIsSleep([this](const bool& sleep) { OnSleepChanged(sleep); }));
    onEvolutionStart.Add({this, &CharacterManager::OnEvolutionStart});
    onEvolutionFinished.Add({this, &CharacterManager::OnEvolutionFinished});
}

void CharacterManager::OnDestroy() {
    // The handlers in both lists capture this manager, so they must be gone before it is.
    for (auto& s : _characterSubscriptions) s.Dispose();
    _characterSubscriptions.clear();
    for (auto& s : _managerSubscriptions) s.Dispose();
    _managerSubscriptions.clear();
    // This event belongs to SceneController and can outlive the manager, so the handler has to be
    // taken off by hand.
    SceneController::onSceneBeforeLoad -= {this, &CharacterManager::OnSceneBeforeLoad};
}

// ---- creation ----

GameObject* CharacterManager::CreateCharacter() {
    SceneController* scenes = SceneController::Instance();
    // Pets exist in the Ingame scene only; elsewhere the call returns null and changes nothing.
    if (!scenes || scenes->CurrentSceneName() != SceneName::Ingame) return nullptr;
    if (GameObject* existing = _currentCharacterObj.Get()) return existing;
    GameObject* pet = InstantiateCharacterObject();
    if (!pet) return nullptr;
    // Listeners run before the components are collected, so a component they add to the pet is
    // found by SetCharacterComponents.
    OnCharacterModelCreated().Invoke(pet, Data::StaticData::Character().GetAppearance().CType());
    SetCharacterComponents();
    // The evolution component drives every new pet's actions.
    if (auto* evolution = _evolutionController.Get())
        evolution->Init(_characterActions.Get(), true);
    else
        CreateEvolutionController();
    // The subscriptions come last because the waypoint calls its handlers at once, and those use
    // the component references collected above.
    auto& view = core::Services::Get<pet::IHomeView>();
    _characterSubscriptions.push_back(
        view.CurrentWaypoint().Subscribe([this](const IngameWaypoint& w) { UpdateCharacterForWaypoint(w); }));
    _characterSubscriptions.push_back(Data::StaticData::Character().CareData.SubscribeCareValue(
        CareType::Clearness, [this](const int& v) { OnClearnessChanged(v); }));
    _characterSubscriptions.push_back(
        view.CurrentWaypoint().Subscribe([this](const IngameWaypoint& w) { OnRoomChanged(w); }));
    // The evolution view shows the pet large in its middle; the one in the room would peek out from
    // under its cards. Only an opening hides it, so the pet's own hidden parts stay hidden otherwise.
    _characterSubscriptions.push_back(EvolutionViewStatus::Subscribe(
        [this, hidden = false](const EvolutionViewStatus::StatePtr& s) mutable {
            const bool open = s && s->IsOpened;
            // The hidden flag lives in the lambda and starts false, so a closed view at the start
            // does nothing and repeats are dropped: closed, open, open, closed toggles the pet
            // twice.
            if (open == hidden) return;
            hidden = open;
            ToggleCharacterObjects(!open);
        }));
    return _currentCharacterObj.Get();
}

engine::Event<GameObject*, CharacterType>& CharacterManager::OnCharacterModelCreated() {
    // One event shared by the whole program and made on first use, so a listener can register
    // before a manager exists.
    static engine::Event<GameObject*, CharacterType> created;
    return created;
}

// Blends linearly between the row's two scales. With 0.8 and 1.2, level 5 of 10 gives t = 0.5 and
// a scale of 1.0; level 12 of 10 is clamped to 1.2.
float CharacterManager::ScaleForLevel(const CharactersInfo& info, int level, int maxLevel) {
    // With no maximum level the fraction has no meaning; the pet shows at full size.
    const float t =
        maxLevel > 0 ? std::clamp(static_cast<float>(level) / static_cast<float>(maxLevel), 0.f, 1.f) : 1.f;
    return info.minScale + (info.maxScale - info.minScale) * t;
}

GameObject* CharacterManager::InstantiateCharacterObject() {
    const CharacterType look = Data::StaticData::Character().GetAppearance().CType();
    auto it = characterObjDic.find(look);
    // A species that is absent and one whose factory is empty are treated alike: logged, and no
    // pet is made.
    if (it == characterObjDic.end() || !it->second) {
        CustomLogger::Logger::LogError("No pet model for the species " + std::string(CharacterTypeName(look)),
                                       this);
        return nullptr;
    }
    Transform* spot = core::Services::Get<pet::IHomeView>().GetCharacterWayPoint(IngameWaypoint::Mainroom);
    // The factory gets the main room's spot as parent, or null when the view has none. The
    // waypoint subscription in CreateCharacter then moves the pet to the room in view.
    GameObject* pet = it->second(spot ? spot->GetGameObject() : nullptr);
    if (!pet) {
        CustomLogger::Logger::LogError(
            "The pet model for " + std::string(CharacterTypeName(look)) + " made nothing", this);
        return nullptr;
    }
    if (_characterDataTable)
        if (auto info = _characterDataTable->TryGetCharacterInfo(look)) {
            auto& collection = Data::StaticData::CharacterCollection();
            // The collection answers with a level, despite the method's name; a species without
            // one counts as level 0 and shows at minScale. Without a table row this block is
            // skipped and the model keeps its own scale.
            const int level = collection.IsCharacterUnlocked(look).value_or(0);
            const float s = ScaleForLevel(*info, level, collection.GetMaxLevel());
            pet->GetTransform()->SetLocalScale(glm::vec3(s));
        }
    pet->SetName("character - " + std::string(CharacterTypeName(look)));
    _currentCharacterObj.Reset(pet);
    return pet;
}

void CharacterManager::SetCharacterComponents() {
    GameObject* pet = _currentCharacterObj.Get();
    // A model may lack some of these components; the reference then stays empty and the methods
    // that use it do nothing.
    _characterActions.Reset(pet->GetComponent<CharacterActions>());
    _characterFace.Reset(pet->GetComponent<FaceController>());
    _characterParticle.Reset(pet->GetComponent<ParticleOnTouch>());
    _characterAnimation.Reset(pet->GetComponent<CharacterAnimation>());
    _characterSounds.Reset(pet->GetComponent<CharacterSounds>());
    RotateObject* rotate = pet->AddComponent<RotateObject>();
    _rotateCharacter.Reset(rotate);
    // isActive is false while decorating (the smell's handler stores its negation), so the pet's
    // parts hide then and come back afterwards.
    pet->AddComponent<Rooms::DecoSupport>()->SetOnDecorateModeChanged(
        [this](bool isActive) { ToggleCharacterObjects(isActive); });
    Transform* bubble = FindOrCreateAnchor(pet, "BubblePos");
    if (!bubble->GetComponent<IndependentTransform>())
        bubble->GetGameObject()->AddComponent<IndependentTransform>();
    _characterBubbleTr.Reset(bubble);
    _characterSleepyEffectTr.Reset(FindOrCreateAnchor(pet, "SleepyEffectPos"));
}

// ---- rooms ----

void CharacterManager::OnRoomChanged(IngameWaypoint waypoint) {
    // Stopped before the move, so that an action begun in the old room does not carry on in the
    // new one.
    StopAction();
    MoveCharacter(waypoint);
    // The bubble's starting transform is taken again after the move; done earlier, it would still
    // describe the old room.
    if (Transform* bubble = _characterBubbleTr.Get())
        if (auto* it = bubble->GetComponent<IndependentTransform>()) it->ResetInitialTransform();
    if (RotateObject* rotate = _rotateCharacter.Get()) rotate->SetEnabled(false);
}

void CharacterManager::MoveCharacter(IngameWaypoint waypoint) {
    GameObject* pet = _currentCharacterObj.Get();
    if (!pet) return;
    Transform* spot = core::Services::Get<pet::IHomeView>().GetCharacterWayPoint(waypoint);
    // A room without a spot leaves the pet without a parent.
    pet->SetParent(spot ? spot->GetGameObject() : nullptr, false);
    // The room's offset, applied again after the action was stopped, so the new room's pose holds.
    if (CharacterAnimation* anim = _characterAnimation.Get()) anim->UpdateOffsetForWaypoint(waypoint);
    CharacterAnimation* anim = _characterAnimation.Get();
    if (anim) anim->StopAllAnimation();
    // Placed before the null test, so the smell follows the pet even when the model has no
    // animation component.
    MoveSmellVfx(waypoint);
    if (!anim) return;
    // The toilets share the bathroom's idle animation, while the bathroom itself, the bathtub and
    // the main room just stop whatever was playing.
    switch (waypoint) {
        case IngameWaypoint::Bedroom:
            anim->PlayBedroomIdleAnimation();
            break;
        case IngameWaypoint::Toilets:
            anim->PlayBathroomIdleAnimation();
            break;
        case IngameWaypoint::Kitchen:
            anim->PlayKitchenIdleAnimation();
            break;
        default:
            anim->StopAllAnimation();
            break;
    }
}

void CharacterManager::UpdateCharacterForWaypoint(IngameWaypoint waypoint) {
    if (FaceController* face = _characterFace.Get()) face->ResetExpression();
    // Touch particles are enabled in the main room and switched off in every other one.
    if (ParticleOnTouch* p = _characterParticle.Get()) p->isEnabled = waypoint == IngameWaypoint::Mainroom;
}

void CharacterManager::MoveSmellVfx(IngameWaypoint waypoint) {
    GameObject* smell = _smellyEffect.Get();
    // Moves an effect that is already out; it does not take one from the pool.
    if (!smell) return;
    Transform* spot = core::Services::Get<pet::IHomeView>().GetSmellVfxWayPoint(waypoint);
    if (spot) {
        smell->SetParent(spot->GetGameObject(), false);
        smell->GetTransform()->SetLocalPosition(glm::vec3(0.f));
        smell->GetTransform()->SetLocalScale(glm::vec3(0.006f));
    } else if (GameObject* pet = _currentCharacterObj.Get()) {
        // Without a smell spot the smell rises over the pet itself.
        smell->SetParent(pet, false);
        smell->GetTransform()->SetLocalPosition(pet::PetModels::SmellLocalPosition());
        smell->GetTransform()->SetLocalScale(glm::vec3(0.006f));
    }
    smell->GetTransform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
    if (auto* ps = smell->GetComponent<engine::ParticleSystem>()) {
        // Rewound and played again, so the smell starts afresh in the new place.
        ps->SetTime(0.f);
        ps->Play(true);
    }
}

// ---- cleanliness, face and smell ----

void CharacterManager::OnClearnessChanged(int value) {
    // Kept because the face and the smell are also refreshed by decorate mode and the minigame,
    // which bring no cleanliness value with them.
    _clearnessValue = value;
    UpdateCharacterFace();
    UpdateSmellyEffectVisible();
}

void CharacterManager::UpdateCharacterFace() {
    FaceController* face = _characterFace.Get();
    if (!face) return;
    // Only None and Sad are exchanged, so any other default face is left alone. A value of 0 turns
    // None into Sad, 5 turns Sad back into None, and 5 with None changes nothing.
    if (_clearnessValue <= 0 && face->GetDefaultFace() == FaceController::FaceDefaultState::None)
        face->SetDefaultFace(FaceController::FaceDefaultState::Sad);
    else if (_clearnessValue > 0 && face->GetDefaultFace() == FaceController::FaceDefaultState::Sad)
        face->SetDefaultFace(FaceController::FaceDefaultState::None);
}

void CharacterManager::UpdateSmellyEffectVisible() {
    // Decorating and the minigame hide the smell whatever the cleanliness; otherwise it shows at 0
    // or below.
    if (_decorateModeActive || _playingAvoidPoops)
        SetSmellyEffect(false);
    else
        SetSmellyEffect(_clearnessValue <= 0);
}

GameObject* CharacterManager::GetSmellyEffect() {
    if (GameObject* existing = _smellyEffect.Get()) return existing;
    ParticlePool* pool = ParticlePool::Instance();
    GameObject* smell = pool ? pool->GetParticle(SmellParticleName) : nullptr;
    if (!smell) return nullptr;
    // Stored before the steps below: MoveSmellVfx does nothing while this is empty, and a decorate
    // handler that comes back through GetSmellyEffect finds this copy instead of asking the pool
    // again.
    _smellyEffect.Reset(smell);
    MoveSmellVfx(core::Services::Get<pet::IHomeView>().CurrentWaypoint().Value());
    // A pooled copy can come back with the component from an earlier use, so it is reused and just
    // gets a new handler.
    Rooms::DecoSupport* deco = smell->GetComponent<Rooms::DecoSupport>();
    if (!deco) deco = smell->AddComponent<Rooms::DecoSupport>();
    deco->SetOnDecorateModeChanged([this](bool isActive) {
        _decorateModeActive = !isActive;
        UpdateCharacterFace();
        // The handler runs inside GetSmellyEffect too, before the object is shown or hidden.
        if (_smellyEffect) UpdateSmellyEffectVisible();
    });
    return smell;
}

void CharacterManager::SetSmellyEffect(bool visible) {
    // Hiding also fetches the effect, so its decorate handler is in place before the smell is
    // first seen. With an empty pool nothing is shown.
    GameObject* smell = GetSmellyEffect();
    if (!smell) return;
    if (smell->ActiveSelf() != visible) smell->SetActive(visible);
}

void CharacterManager::OnBeforeDestroyCharacter(GameObject*) {
    // Returned before the pet is destroyed, because in a room without a smell spot the effect is
    // the pet's child and would be destroyed with it.
    if (GameObject* smell = _smellyEffect.Get())
        if (ParticlePool* pool = ParticlePool::Instance()) pool->ReturnParticle(SmellParticleName, smell);
    _smellyEffect.Reset();
}

void CharacterManager::ToggleCharacterObjects(bool isActive) {
    GameObject* pet = _currentCharacterObj.Get();
    if (!pet) return;
    // Just the children and the pet's own colliders are switched. The pet object stays active, so
    // its components keep running while it is out of sight and cannot be touched.
    for (size_t i = 0; i < pet->ChildCount(); ++i) pet->GetChild(i)->SetActive(isActive);
    for (engine::Collider* c : pet->GetComponents<engine::Collider>()) c->SetEnabled(isActive);
}

void CharacterManager::OnSleepChanged(bool) {
    // Falling asleep and waking both end the player's turning of the pet, so the value is ignored.
    if (RotateObject* rotate = _rotateCharacter.Get()) rotate->SetEnabled(false);
}

// ---- destruction and look ----

void CharacterManager::DestroyCharacter() {
    GameObject* pet = _currentCharacterObj.Get();
    if (!pet) return;
    // Dropped first, so that no room or care change reaches a pet that is being taken apart.
    for (auto& s : _characterSubscriptions) s.Dispose();
    _characterSubscriptions.clear();
    // Handlers still get a live object here; the smell effect is rescued at this point.
    onBeforeDestroyCharacter.Invoke(pet);
    // Destroyed at once, because callers such as OnCustomAppearanceChanged build the next pet
    // right after this returns.
    engine::DestroyImmediate(pet);
    _currentCharacterObj.Reset();
    _characterActions.Reset();
    _characterAnimation.Reset();
    _characterFace.Reset();
    _characterParticle.Reset();
    _characterSounds.Reset();
    _rotateCharacter.Reset();
    _characterBubbleTr.Reset();
    _characterSleepyEffectTr.Reset();
}

void CharacterManager::OnSceneBeforeLoad(SceneName) {
    // During the wait for the tap or the spin, this also empties the evolution controller's
    // reference, which makes its Update end the evolution early.
    DestroyCharacter();
}

void CharacterManager::ChangeCustomAppearance(CharacterType type) {
    // The rebuild is not called here: it comes from the appearance subscription made in Init.
    Data::StaticData::Character().ChangeCustomAppearance(type);
    SaveNLoadManager::SaveDataToLocal(std::string(Data::CharacterData::SaveId));
}

void CharacterManager::ToOriginalAppearance() {
    Data::StaticData::Character().ToOriginalAppearance();
    SaveNLoadManager::SaveDataToLocal(std::string(Data::CharacterData::SaveId));
}

void CharacterManager::OnCustomAppearanceChanged() {
    // An evolution changes the appearance before its show, so a rebuild now would put the new pet
    // on screen too early. The evolution controller swaps the pets itself behind the white screen.
    if (_isEvolution) return;
    DestroyCharacter();
    CreateCharacter();
}

void CharacterManager::CheatAppearance(CharacterType type) {
    core::Services::Get<pet::IHomeView>().MoveToWaypoint(IngameWaypoint::Mainroom);
    Data::StaticData::Character().CheatAppearance(type);
    // CreateCharacter hands back an existing pet as it is, so the old one must go first for the
    // new look to appear.
    DestroyCharacter();
    CreateCharacter();
}

// ---- forwarding ----

void CharacterManager::PlayAction(CharacterActionType actionType, bool shouldStopAction,
                                  const ActionParameters* actionParameters) {
    CharacterActions* actions = _characterActions.Get();
    if (!actions) return;
    // Without this stop, what happens to an action already running is left to StartAction.
    if (shouldStopAction) actions->StopAction();
    actions->StartAction(actionType, actionParameters);
}

void CharacterManager::StopAction() {
    if (CharacterActions* actions = _characterActions.Get()) actions->StopAction();
}

void CharacterManager::PlayAnimation(CharacterAnimationState animationState) {
    if (CharacterAnimation* anim = _characterAnimation.Get()) anim->PlayAnimation(animationState);
}

void CharacterManager::PlayParticle() {
    if (ParticleOnTouch* p = _characterParticle.Get()) p->PlayParticle();
}

void CharacterManager::PlayFaceAction() {
    if (FaceController* face = _characterFace.Get()) face->SetLikeExpression(true);
}
void CharacterManager::PlayEatAction() {
    if (FaceController* face = _characterFace.Get()) face->SetEatExpression();
}
void CharacterManager::PlaySleepAction() {
    if (FaceController* face = _characterFace.Get()) face->SetSleepExpression();
}
void CharacterManager::StopFaceAction() {
    if (FaceController* face = _characterFace.Get()) face->ResetExpression();
}

int CharacterManager::PlayCharacterSound(CharacterSoundType characterSoundType, bool isLoop) {
    CharacterSounds* sounds = _characterSounds.Get();
    // A result of -1 means that nothing was played, either for want of the component or of a clip
    // for this type.
    if (!sounds) return -1;
    engine::AudioClipPtr clip = sounds->GetCharacterSoundClip(characterSoundType);
    if (!clip) return -1;
    // The same clip is stopped before it starts again, so quick repeats restart the voice instead
    // of piling up. Other clips keep playing.
    if (engine::AudioHandle playing = SoundManager::GetAudio(clip); playing && playing.IsPlaying())
        playing.Stop();
    return SoundManager::PlaySound(clip, isLoop);
}

// ---- table ----

std::optional<CharactersInfo> CharacterManager::TryGetCharacterInfo(CharacterType characterKey) const {
    // Lets a lookup work before Init has run, at the cost of copying the whole table for this one
    // call.
    if (!_characterDataTable) return CharacterDataTable().TryGetCharacterInfo(characterKey);
    return _characterDataTable->TryGetCharacterInfo(characterKey);
}

std::pair<Data::MoneyType, int> CharacterManager::GetCharacterPrice(CharacterType characterType) const {
    auto info = TryGetCharacterInfo(characterType);
    // An unknown species and one without a price both give None and 0, so a caller cannot tell
    // them apart and must not read the 0 as free.
    if (!info) return {Data::MoneyType::None, 0};
    if (auto price = info->GetNowPrice()) return *price;
    return {Data::MoneyType::None, 0};
}

bool CharacterManager::GetEnableGetNow(CharacterType type) const {
    auto info = TryGetCharacterInfo(type);
    // A species without a row counts as not available.
    return info && info->enableGetNow;
}
