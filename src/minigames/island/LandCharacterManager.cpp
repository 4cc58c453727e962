/*
 * Shows one pet model at a time and decides when the request bubble floats above it. Start
 * subscribes to the mini-game state, the playable flag, the current pet and the scene sequence,
 * and each change leads to the same visibility check. Spawning hides all the models, activates the
 * wanted one and publishes it as the current pet. While the bubble is active, LateUpdate places it
 * over the pet, and a press on it raises the hide-and-seek event.
 */
#include "minigames/island/LandCharacterManager.h"

#include "core/ExtendClass.h"
#include "core/GameEvents/AbstractGameEvent.h"
#include "core/Logger.h"
#include "core/data/CharacterData.h"
#include "core/data/StaticData.h"
#include "minigames/island/ClMiniGames.h"
#include "minigames/island/LandChar.h"
#include "minigames/island/ScreenShotState.h"
#include "minigames/island/SequenceManager.h"
#include "pet/CharacterDataTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Camera.h"
#include "ui/UIItem.h"

namespace CollectiblesLand::Scripts::Character {

namespace {
// How far above the pet's feet the bubble floats.
constexpr float kBubbleHeight = 2.3f;
}  // namespace

void LandCharacterManager::Start() {
    // The dictionary key decides the species. Writing it into the model lets code that holds only
    // the LandChar, such as the photograph record, ask for it.
    for (auto& [type, model] : characterDictionary)
        if (LandChar* m = model.Get()) m->SetCharacterType(type);
    if (UIItem* bubble = miniGameBubble.Get()) {
        if (clMiniGames)
            if (engine::Image* face = bubble->GetImage("char"))
                face->SetSprite(
                    clMiniGames->ThumbnailOf(::Data::StaticData::Character().GetAppearance().CType())
                        .normalSprite);
        bubble->Clickable(engine::Delegate<void()>(this, &LandCharacterManager::OnClickBubble));
    }
    // The lambdas capture this, so each subscription is tied to the component with AddTo. They
    // store what they were told and then recompute the bubble from scratch, so the order in which
    // the sources report does not matter.
    if (ClMiniGames* games = clMiniGames.Get()) {
        games
            ->Subscribe([this](const MiniGameState& state) {
                _state = state;
                UpdateBubbleVisible();
            })
            .AddTo(*this);
        games->IsPlayableSubscribe([this](const bool&) { UpdateBubbleVisible(); }).AddTo(*this);
    }
    currentCharacter.AsObservable()
        .Subscribe([this](const engine::Ref<LandChar>&) { UpdateBubbleVisible(); })
        .AddTo(*this);
    if (Events::SequenceManager* sequence = sequenceManager.Get())
        sequence
            ->SubscribeStateChanged([this](IState* state) {
                // Kept only to test its type in UpdateBubbleVisible; this class does not own the
                // state.
                _currentState = state;
                UpdateBubbleVisible();
            })
            .AddTo(*this);
    InitCharacters();
}

void LandCharacterManager::InitCharacters() {
    for (auto& [type, model] : characterDictionary)
        if (LandChar* m = model.Get()) m->GetGameObject()->SetActive(false);
}

void LandCharacterManager::SpawnCharacter(CharacterType type) {
    // Hiding everything first keeps at most one model active. For a species without a model
    // nothing is shown: currentCharacter still names the former pet, but that pet is now inactive,
    // so the bubble check fails as well.
    InitCharacters();
    auto it = characterDictionary.find(type);
    LandChar* model = it == characterDictionary.end() ? nullptr : it->second.Get();
    if (!model) {
        UpdateBubbleVisible();
        return;
    }
    // Activated before currentCharacter changes, because that change runs the subscriber from
    // Start, which asks whether the pet is active in the hierarchy.
    model->GetGameObject()->SetActive(true);
    currentCharacter.SetValue(engine::Ref<LandChar>(model));
    if (auto info = CharacterDataTable().TryGetCharacterInfo(type)) {
        // The middle of the species' range: a minimum of 0.8 and a maximum of 1.2 give 0.8 + 0.4 *
        // 0.5 = 1.0. A species without a table entry keeps the scale it has.
        const float scale = info->minScale + (info->maxScale - info->minScale) * 0.5f;
        model->GetGameObject()->GetTransform()->SetLocalScale(glm::vec3(scale));
    }
    // A pet shown again (the same model) is no change of currentCharacter, yet the bubble may return.
    UpdateBubbleVisible();
}

void LandCharacterManager::UpdateBubbleVisible() {
    UIItem* bubble = miniGameBubble.Get();
    if (!bubble) return;
    LandChar* pet = CurrentCharacter();
    const bool petShown = pet && pet->GetGameObject()->ActiveInHierarchy();
    const bool playing = _state.IsPlayingMiniGame();
    // Before the first state arrives the pointer is null; dynamic_cast then yields null, which
    // counts as no photograph.
    const bool photo = dynamic_cast<Events::State::ScreenShotState*>(_currentState) != nullptr;
    bubble->GetGameObject()->SetActive(petShown && ClMiniGames::IsPlayableMiniGame() && !playing && !photo);
}

void LandCharacterManager::LateUpdate() {
    UIItem* bubble = miniGameBubble.Get();
    LandChar* pet = CurrentCharacter();
    engine::Camera* camera = islandCamera.Get();
    if (!bubble || !pet || !camera || !bubble->GetGameObject()->ActiveSelf()) return;
    auto* rect = engine::RectTransform::Of(bubble->GetGameObject());
    engine::Transform* parent = bubble->GetGameObject()->GetTransform()->Parent();
    auto* parentRect = parent ? engine::RectTransform::Of(parent->GetGameObject()) : nullptr;
    if (!rect || !parentRect) return;
    // The height grows with the pet's world scale: at scale 0.5 the bubble floats 1.15 above the
    // feet instead of 2.3.
    const glm::vec3 above =
        pet->GetGameObject()->GetTransform()->Position() +
        glm::vec3(0.f, kBubbleHeight * pet->GetGameObject()->GetTransform()->LossyScale().y, 0.f);
    const glm::vec2 local = ExtendClass::WorldPointToLocalPoint(above, parentRect, camera, nullptr);
    rect->SetAnchoredPosition(local);
}

void LandCharacterManager::OnClickBubble() {
    // Every kind but None, with equal odds; today that is hide-and-seek alone.
    ShowRequestMiniGame(MiniGameType::HideNSeek);
}

void LandCharacterManager::ShowRequestMiniGame(MiniGameType type) {
    if (type == MiniGameType::HideNSeek) {
        if (hideNSeekEvent) hideNSeekEvent->Raise();
        return;
    }
    CustomLogger::Logger::LogError("Not implemented mini game type : " + std::string(MiniGameTypeName(type)));
}

}  // namespace CollectiblesLand::Scripts::Character
