/*
 * Builds the island's course as a graph of states joined by links, then hands the first state to
 * the state machine. Plain states run short callbacks that move the camera, switch UI or place the
 * pet; a plain Link then leads on by itself, an EventLink when its event is raised. Initialize
 * must come first, since it creates the states the rest refers to. The continue event does double
 * duty: it moves waiting states on, and while a landmark is in focus it also skips the tour.
 */
#include "minigames/island/SequenceManager.h"

#include "core/ExtendClass.h"
#include "core/GameEvents/AbstractGameEvent.h"
#include "core/Logger.h"
#include "core/Services.h"
#include "core/StateMachine/DelayState.h"
#include "core/StateMachine/EventLink.h"
#include "core/StateMachine/Link.h"
#include "core/StateMachine/State.h"
#include "core/boot/SceneController.h"
#include "core/data/CharacterData.h"
#include "core/data/CollectiblesLandSaveData.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "core/services/IAds.h"
#include "minigames/island/BasicCameraController.h"
#include "minigames/island/CameraImporter.h"
#include "minigames/island/CharacterFocusState.h"
#include "minigames/island/CollectibleItemClickEvent.h"
#include "minigames/island/Collectibles.h"
#include "minigames/island/FocusState.h"
#include "minigames/island/HideNSeekManager.h"
#include "minigames/island/LandChar.h"
#include "minigames/island/LandCharacterManager.h"
#include "minigames/island/ScreenShotController.h"
#include "minigames/island/ScreenShotState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "ui/MainViews.h"
#include "ui/PopupManager.h"
#include "ui/UIItem.h"
#include "ui/UIManager.h"

namespace CollectiblesLand::Scripts::Events {

using PlainState = Core::StateMachine::State;

namespace {
// The vector owns the state and the returned pointer only refers to it. Links are given such raw
// pointers; they stay valid as the vector grows because the state itself lives on the heap and is
// not moved.
template <class T, class... A>
T* Make(std::vector<std::unique_ptr<IState>>& states, A&&... args) {
    auto state = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = state.get();
    states.push_back(std::move(state));
    return raw;
}

BottomView* Bottom() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->BottomViewInstance.Get() : nullptr;
}

void SetHomeButton(bool visible) {
    UIManager* ui = UIManager::Instance();
    TopView* top = ui ? ui->TopViewInstance.Get() : nullptr;
    if (UIItem* home = top ? top->ToHomeButton.Get() : nullptr) home->GetGameObject()->SetActive(visible);
}

// The average world position of the landmark's active direct children that are drawn; the origin with none.
glm::vec3 CentreOf(Item::CollectiblesLevel* level) {
    return level ? ExtendClass::GetCenterPosInDirectChildMeshRenderers(level->GetGameObject()->GetTransform())
                 : glm::vec3(0.f);
}
}  // namespace

Camera::BasicCameraController* Controller(const engine::Ref<Camera::CameraImporter>& importer) {
    return importer ? importer->CameraController() : nullptr;
}

// Order matters here: the camera must be ready before its pose is read, the landmarks before the
// tour is built from them, and the links in place before the machine runs.
void SequenceManager::Initialize(std::optional<CollectiblesLandInitParam> param) {
    _param = std::move(param);
    Camera::CameraImporter* importer = cameraImporter.Get();
    if (importer) {
        importer->Initialize();
        if (Camera::BasicCameraController* controller = importer->CameraController()) {
            // The player cannot steer the camera during the arrival and the tour;
            // OnMainStateEntered gives control back.
            controller->SetControl(false);
            engine::Transform* t = controller->GetGameObject()->GetTransform();
            // The pose is taken before a glide can move the camera, since
            // SetCameraToInitialPosition returns to it after the tour.
            _cameraInitialPosition = t->Position();
            _cameraInitialRotation = t->Rotation();
        }
        if (UIManager* ui = UIManager::Instance()) ui->SetMainCameraProperty(importer->mainCamera.Get());
    }
    _enterSceneState = std::make_unique<PlainState>([this] { OnSceneEntered(); });
    _enterMainState = std::make_unique<PlainState>([this] { OnMainStateEntered(); });
    _exitSceneState = std::make_unique<PlainState>([this] { OnSceneExited(); });
    const std::vector<Item::CollectiblesItem*> openItems =
        collectibles ? collectibles->Initialize() : std::vector<Item::CollectiblesItem*>{};
    SetSkipButton(openItems.size() > 1);
    if (!openItems.empty())
        BuildOpenItemSequence(openItems);
    else
        _enterSceneState->AddLink(std::make_shared<Link>(_enterMainState.get()));

    _miniGameState = std::make_unique<PlainState>([this] { OnHideNSeekRequest(); });
    _enterMainState->AddLink(std::make_shared<EventLink>(hideNSeekBubbleClickEvent, _miniGameState.get()));
    // The mini-game state gets just this link out, so it lasts until the continue event is raised.
    _miniGameState->AddLink(std::make_shared<EventLink>(continueEvent, _enterMainState.get()));

    auto* photo = Make<State::ScreenShotState>(_states, screenShotController.Get());
    _enterMainState->AddLink(std::make_shared<EventLink>(itemClickEvent, photo));
    photo->AddLink(std::make_shared<EventLink>(continueEvent, _enterMainState.get()));

    _enterMainState->AddLink(std::make_shared<EventLink>(escapeKeyEvent, _exitSceneState.get()));

    auto* petFocus = Make<State::CharacterFocusState>(_states, Controller(cameraImporter), focusDirection,
                                                      landCharacterManager.Get(), 1.f, 0.5f);
    _enterMainState->AddLink(std::make_shared<EventLink>(miniGameClickEvent, petFocus));
    petFocus->AddLink(std::make_shared<Link>(_enterMainState.get()));
    // The games list's request, after the player's four ways out of main.
    _enterMainState->AddLink(std::make_shared<EventLink>(_directRequestEvent, _miniGameState.get()));

    // Called directly because SetFocusingItem(nullptr) would return early while nothing is in
    // focus. It fades the focus group out from the start.
    OnFocusingItemChanged(nullptr);
    _stateMachine.Run(_enterSceneState.get());
}

// Expects at least one item, as back() is undefined on an empty list; Initialize checks this. For
// items A and B the path is: announcement, continue event, level recorded, focus A, glide, delay,
// focus B, glide, delay, camera back, focus cleared, pet spawned, B chosen, photograph, continue
// event, main.
void SequenceManager::BuildOpenItemSequence(const std::vector<Item::CollectiblesItem*>& openItems) {
    auto* openItem = Make<PlainState>(_states, [] {
        if (PopupManager* popups = PopupManager::Instance()) popups->ShowOpenItem();
    });
    // The player's level is saved only after the announcement is continued, so leaving before that
    // keeps the old value.
    auto* recorded = Make<PlainState>(_states, [] {
        ::Data::StaticData::CollectiblesLandSaveData().SetLastCheckLevel(
            ::Data::StaticData::Player().GetLevel());
    });
    _enterSceneState->AddLink(std::make_shared<Link>(openItem));
    openItem->AddLink(std::make_shared<EventLink>(continueEvent, recorded));

    // The result chain: camera back, focus cleared, pet placed, the last landmark chosen, its photograph.
    Item::CollectiblesLevel* last = openItems.back()->levelObject.Get();
    // Built before the tour because the last delay links to it and SkipOpenItemEvent jumps to it.
    auto* cameraBack = Make<PlainState>(_states, [this] { SetCameraToInitialPosition(); });
    // Clearing the focus drops the skip listener. It must happen before the photograph, which ends
    // with the same continue event: a listener still subscribed would start this chain again.
    auto* cleared = Make<PlainState>(_states, [this] { SetFocusingItem(nullptr); });
    auto* spawned = Make<PlainState>(_states, [this] { SpawnCharacter(); });
    engine::Ref<Item::CollectiblesLevel> lastRef(last);
    // The photo state takes its landmark from this static field. The tour has no tap to go by, so
    // it sets the field itself just before that state.
    auto* chosen = Make<PlainState>(_states, [lastRef] { CollectibleItemClickEvent::ClickItem = lastRef; });
    auto* resultPhoto = Make<State::ScreenShotState>(_states, screenShotController.Get());
    cameraBack->AddLink(std::make_shared<Link>(cleared));
    cleared->AddLink(std::make_shared<Link>(spawned));
    spawned->AddLink(std::make_shared<Link>(chosen));
    chosen->AddLink(std::make_shared<Link>(resultPhoto));
    resultPhoto->AddLink(std::make_shared<EventLink>(continueEvent, _enterMainState.get()));
    _openItemResultState = cameraBack;

    IState* previous = recorded;
    for (Item::CollectiblesItem* item : openItems) {
        auto* focusSet = Make<PlainState>(_states, [this, item] { SetFocusingItem(item); });
        // The centre is computed now, while the graph is built, so later changes to the landmark's
        // children do not move the target.
        auto* glide = Make<State::FocusState>(_states, Controller(cameraImporter),
                                              CentreOf(item->levelObject.Get()), focusDirection, 0.5f);
        auto* delay = Make<DelayState>(_states, 2.f);
        previous->AddLink(std::make_shared<Link>(focusSet));
        focusSet->AddLink(std::make_shared<Link>(glide));
        glide->AddLink(std::make_shared<Link>(delay));
        previous = delay;
    }
    previous->AddLink(std::make_shared<Link>(_openItemResultState));
}

engine::rx::Subscription SequenceManager::SubscribeStateChanged(std::function<void(IState*)> action) const {
    return _stateMachine.SubscribeStateChanged(std::move(action));
}

// Starts again from arrival with the graph that Initialize built, so it needs Initialize first.
// Initialize already runs the machine once.
void SequenceManager::RunStateMachine() {
    _stateMachine.Run(_enterSceneState.get());
}

// The wish is stored even when the bottom view is missing, so that OnSceneEntered can apply it
// again once the view is there.
void SequenceManager::SetSkipButton(bool visible) {
    _skipVisible = visible;
    BottomView* bottom = Bottom();
    UIItem* skip = bottom ? bottom->SkipButton.Get() : nullptr;
    if (!skip) return;
    skip->GetGameObject()->SetActive(visible);
    if (_skipWired.Get() != skip) {
        _skipWired.Reset(skip);
        skip->Clickable(engine::Delegate<void()>(this, &SequenceManager::RaiseContinue));
    }
}

// During the announcement this moves on to the first landmark; while a landmark is in focus, the
// listener set in OnFocusingItemChanged answers it by jumping to the result chain.
void SequenceManager::RaiseContinue() {
    if (continueEvent) continueEvent->Raise();
}

void SequenceManager::SpawnCharacter() {
    if (Character::LandCharacterManager* characters = landCharacterManager.Get()) {
        characters->SpawnCharacter(::Data::StaticData::Character().GetAppearance().CType());
        characters->UpdateBubbleVisible();
    }
}

void SequenceManager::SetCameraToInitialPosition() {
    if (Camera::BasicCameraController* controller = Controller(cameraImporter)) {
        engine::Transform* t = controller->GetGameObject()->GetTransform();
        t->SetPosition(_cameraInitialPosition);
        t->SetRotation(_cameraInitialRotation);
        controller->SetFieldOfView(controller->CopyCameraStartOption().startFov);
    }
}

void SequenceManager::SetFocusingItem(Item::CollectiblesItem* item) {
    if (_focusingItem == item) return;
    // The tour is over once its focus is cleared: nothing is left to skip.
    if (!item) SetSkipButton(false);
    _focusingItem = item;
    OnFocusingItemChanged(item);
}

// Keeps the skip listener subscribed while a landmark is in focus. Moving from one landmark to the
// next changes just the name; null fades the group out and unsubscribes.
void SequenceManager::OnFocusingItemChanged(Item::CollectiblesItem* item) {
    BottomView* bottom = Bottom();
    engine::CanvasGroup* group = bottom ? bottom->FocusingUIGroup.Get() : nullptr;
    if (item) {
        if (group) ExtendClass::AutoSet(group, 1.f);
        if (UIItem* name = bottom ? bottom->FocusingItemName.Get() : nullptr)
            if (engine::Text* text = name->GetText("text"))
                text->SetText(Localization::Extend::ToLocalize(item->key));
        if (!_skipEventListener) {
            _skipEventListener = std::make_unique<Share::GenericGameEventListener>();
            _skipEventListener->m_Event = continueEvent;
            _skipEventListener->EventHandler = [this] { SkipOpenItemEvent(); };
            _skipEventListener->Subscribe();
        }
        return;
    }
    if (group) ExtendClass::AutoSet(group, 0.f);
    if (_skipEventListener) {
        _skipEventListener->Unsubscribe();
        _skipEventListener.reset();
    }
}

// Run leaves the current glide or delay and enters the result chain, so a skipped tour still ends
// with the photograph of the last landmark.
void SequenceManager::SkipOpenItemEvent() {
    if (_openItemResultState) _stateMachine.Run(_openItemResultState);
}

void SequenceManager::OnSceneEntered() {
    // The bars of the scene are in place from here on.
    SetSkipButton(_skipVisible);
    SetHomeButton(false);
    (void)core::Services::Get<core::IAds>().ShowAd(core::AdPlacement::Banner);
}

// Runs on every return to main, not just the first: it puts the capture button away, gives camera
// control and places the pet again.
void SequenceManager::OnMainStateEntered() {
    SetHomeButton(true);
    if (Camera::BasicCameraController* controller = Controller(cameraImporter)) controller->SetControl(true);
    if (ScreenCapture::ScreenShotController* shots = screenShotController.Get()) shots->HideCaptureButton();
    SpawnCharacter();
    if (_param && _param->IsEnterFromMiniGamePopup()) {
        if (_param->MiniGameType == MiniGameType::HideNSeek) {
            // Cleared before the event is raised, so the return to main after the game does not
            // start it a second time.
            _param.reset();
            // Played in the mini-game state, as the bubble's request is, whose only way out is the
            // game's end: from main the back key, a landmark tap or the bubble could act mid-game.
            _directRequestEvent->Raise();
        } else {
            CustomLogger::Logger::LogError("Invalid MiniGameType : " +
                                           std::string(MiniGameTypeName(_param->MiniGameType)));
        }
    }
}

void SequenceManager::OnHideNSeekRequest() {
    HideNSeek::HideNSeekManager* game = hideNSeekManager.Get();
    if (!game) return;
    game->Initialize(landCharacterManager ? landCharacterManager->CurrentCharacter() : nullptr);
    game->Show();
}

void SequenceManager::OnSceneExited() {
    if (SceneController* scenes = SceneController::Instance())
        scenes->LoadSceneAsync(SceneName::Ingame, true);
}

// The machine stops first so that no state acts during the teardown. The bottom bar is reached
// through the UI manager, not owned here, so its skip button and focus group are put away
// explicitly.
void SequenceManager::OnDestroy() {
    _stateMachine.Stop();
    if (_skipEventListener) _skipEventListener->Unsubscribe();
    SetSkipButton(false);
    if (BottomView* bottom = Bottom())
        if (engine::CanvasGroup* group = bottom->FocusingUIGroup.Get()) ExtendClass::AutoSet(group, 0.f);
}

}  // namespace CollectiblesLand::Scripts::Events
