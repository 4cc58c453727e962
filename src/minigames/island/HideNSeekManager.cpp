/*
 * Runs a round of hide-and-seek as a chain of states held in gameState. Initialize subscribes to
 * that property, GameStart hides the pet, and each state change then starts the routine for the
 * next step until GameEnd settles the result. FinishedGame undoes the hold on the island and
 * raises the end event, whether the round was played, quit or turned down at the request. The
 * _blocking and _paused flags record what the game has taken, so that it can be given back. Each
 * new round needs Initialize first.
 */
#include "minigames/island/HideNSeekManager.h"

#include <cmath>
#include <string>

#include "core/ExtendClass.h"
#include "core/GameEvents/AbstractGameEvent.h"
#include "core/Logger.h"
#include "core/RandomUtil.h"
#include "core/audio/BGMAudioClips.h"
#include "core/audio/PlayUISound.h"
#include "core/audio/SoundManager.h"
#include "core/data/CharacterData.h"
#include "core/data/CollectiblesLandSaveData.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "core/input/ObjectTouchHandler.h"
#include "core/localization/Extend.h"
#include "minigames/MiniGameRewardSetting.h"
#include "minigames/island/ClMiniGames.h"
#include "minigames/island/LandChar.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/PopupManager.h"
#include "ui/UIItem.h"
#include "ui/UIManager.h"

namespace HideNSeek {

using CollectiblesLand::Scripts::MiniGameState;
using CollectiblesLand::Scripts::MiniGameType;

UIItem* View::HideNSeekView::Part(const std::string& name) const {
    auto it = parts.find(name);
    return it == parts.end() ? nullptr : it->second.Get();
}

namespace {
void SetTouchMode(ObjectTouchHandler::Mode mode) {
    if (ObjectTouchHandler* touches = ObjectTouchHandler::Instance()) touches->ChangeMode(mode);
}
// A missing view or part is passed over, so an incomplete scene leaves that button without an
// action instead of failing.
void Wire(View::HideNSeekView* view, const char* part, engine::Delegate<void()> action) {
    if (UIItem* item = view ? view->Part(part) : nullptr) item->Clickable(std::move(action));
}
}  // namespace

void HideNSeekManager::Awake() {
    CloseAll();
    Wire(views[UIType::Request].Get(), "closeButton",
         engine::Delegate<void()>(this, &HideNSeekManager::FinishedGame));
    Wire(views[UIType::Request].Get(), "startButton",
         engine::Delegate<void()>(this, &HideNSeekManager::GameStart));
    Wire(views[UIType::Playing].Get(), "pauseButton",
         engine::Delegate<void()>(this, &HideNSeekManager::Pause));
    Wire(views[UIType::Pause].Get(), "exitButton", engine::Delegate<void()>(this, &HideNSeekManager::Skip));
    Wire(views[UIType::Pause].Get(), "resumeButton",
         engine::Delegate<void()>(this, &HideNSeekManager::Resume));
    Wire(views[UIType::Result].Get(), "okButton",
         engine::Delegate<void()>(this, &HideNSeekManager::FinishedGame));
}

// Success and Fail still count as under way, since GameEnd has not yet put the pet back.
bool HideNSeekManager::IsUnderWay() const {
    const GameState s = gameState.Value();
    return s != GameState::None && s != GameState::GameEnd;
}

void HideNSeekManager::Initialize(CollectiblesLand::Scripts::Character::LandChar* pet) {
    // A game under way is ended first: one subscription, one countdown, one hidden pet at a time.
    if (IsUnderWay()) GameEnd(Result::Skip);
    // The old subscription goes before the state returns to None, and the new one is made after
    // it, so a value delivered on subscribing is None, which the handler ignores.
    _gameStateDisposable = engine::rx::Subscription();
    gameState.SetValue(GameState::None);
    _gameStateDisposable =
        gameState.AsObservable().Subscribe([this](const GameState& s) { OnGameStateChanged(s); });
    _hideChar.Reset(pet);
    const CharacterType look = ::Data::StaticData::Character().GetAppearance().CType();
    const auto face = clMiniGames ? clMiniGames->ThumbnailOf(look).normalSprite : nullptr;
    for (auto [type, part] : {std::pair{UIType::Request, "characterThumbnail"},
                              {UIType::Request, "characterThumbnailOutline"},
                              {UIType::Pause, "characterThumbnail"}})
        if (View::HideNSeekView* view = views[type].Get())
            if (UIItem* item = view->Part(part))
                if (engine::Image* image = item->GetImage("thumbnail")) image->SetSprite(face);
    _isInitialized = true;
}

void HideNSeekManager::Show() {
    if (UIManager* ui = UIManager::Instance()) ui->SetUIVisibility(false);
    ShowUI(UIType::Request);
}

void HideNSeekManager::ShowUI(UIType type) {
    for (auto& [t, view] : views)
        if (View::HideNSeekView* v = view.Get()) v->SetVisible(t == type);
}

void HideNSeekManager::CloseAll() {
    for (auto& [t, view] : views)
        if (View::HideNSeekView* v = view.Get()) v->SetVisible(false);
}

std::vector<const HideNSeekManager::HideSpot*> HideNSeekManager::OpenedSpots(int playerLevel) const {
    std::vector<const HideSpot*> opened;
    // A spot whose transform is gone is left out, so GameStart can read the position of the chosen
    // one without a test.
    for (const HideSpot& s : hideSpots)
        if (s.openLevel <= playerLevel && s.spot) opened.push_back(&s);
    return opened;
}

void HideNSeekManager::GameStart() {
    if (!_isInitialized) {
        CustomLogger::Logger::LogError("HideNSeekManager is not initialized");
        return;
    }
    // After a round the state stays at GameEnd, so a second start does nothing until Initialize
    // sets it back to None. This also stops a double tap on the start button from choosing another
    // spot.
    if (gameState.Value() != GameState::None) return;
    const auto opened = OpenedSpots(::Data::StaticData::Player().GetLevel());
    if (opened.empty()) {
        CustomLogger::Logger::LogError("spot is null");
        return;
    }
    // The list is local, but its pointers lead into hideSpots, so that vector must not change
    // while _currentHideSpot is in use.
    _currentHideSpot =
        opened[static_cast<std::size_t>(RandomUtil::Range(0, static_cast<int>(opened.size())))];
    SetTouchMode(ObjectTouchHandler::Mode::Multi);
    if (auto* pet = _hideChar.Get()) {
        engine::Transform* t = pet->GetGameObject()->GetTransform();
        // The pet's own place is saved before it is moved; GameEnd puts it back from these two
        // values.
        _originalPosition = t->Position();
        _originalRotation = t->Rotation();
        t->SetPosition(_currentHideSpot->spot->Position());
        t->SetRotation(_currentHideSpot->spot->Rotation());
    }
    // This comes last because the change sets the round going through OnGameStateChanged, and the
    // pet must already be hidden by then.
    gameState.SetValue(GameState::GameStart);
}

void HideNSeekManager::OnGameStateChanged(GameState state) {
    switch (state) {
        case GameState::GameStart:
            OnGameStart();
            return;
        case GameState::Opening:
            // One handle serves all the states, so starting a state's routine takes the place of
            // the one before it.
            _stateCoroutine = engine::OwnedRoutine::Start(this, [this] { return Opening(); });
            return;
        case GameState::Playing:
            _stateCoroutine = engine::OwnedRoutine::Start(this, [this] { return Playing(); });
            return;
        case GameState::Success:
            _stateCoroutine = engine::OwnedRoutine::Start(this, [this] { return Success(); });
            return;
        case GameState::Fail:
            _stateCoroutine = engine::OwnedRoutine::Start(this, [this] { return Fail(); });
            return;
        default:
            return;
    }
}

void HideNSeekManager::OnGameStart() {
    if (gameState.Value() != GameState::GameStart) return;
    if (auto music = BGMAudioClips::MiniGameHideNSeek()) SoundManager::PlayMusic(music->clip);
    core::PlayUISound(UIAudioType::MiniGameStart);
    if (UIManager* ui = UIManager::Instance()) ui->BlockScreenTouch(true);
    // The flag remembers that this game blocked the screen, so that later steps release only a
    // block of its own.
    _blocking = true;
    gameState.SetValue(GameState::Opening);
}

engine::Task<> HideNSeekManager::Opening() {
    ShowUI(UIType::Playing);
    // The playing view gets one frame on screen before the countdown begins.
    co_await engine::NextFrame();
    gameState.SetValue(GameState::Playing);
}

engine::Task<> HideNSeekManager::Playing() {
    if (UIManager* ui = UIManager::Instance(); ui && _blocking) ui->BlockScreenTouch(false);
    _blocking = false;
    // The pet listens for taps only from here on, so a tap during the opening cannot win the
    // round.
    if (auto* pet = _hideChar.Get())
        pet->AddOnClickListener(engine::Delegate<void()>(this, &HideNSeekManager::OnClickCharacter));
    if (clMiniGames) clMiniGames->ChangeState(MiniGameState(MiniGameType::HideNSeek, true));
    _remaining = option.playTime;
    UIItem* timer = views[UIType::Playing] ? views[UIType::Playing]->Part("timeUI") : nullptr;
    while (true) {
        // The time is rounded up: 59.2 s left shows 60 and 0.4 s shows 1. Since the text is set
        // before the test below, 0 appears just as the time runs out.
        if (engine::Text* text = timer ? timer->GetText("timer") : nullptr)
            text->SetText(std::to_string(static_cast<int>(std::ceil(std::max(0.f, _remaining)))));
        if (_remaining <= 0.f) {
            gameState.SetValue(GameState::Fail);
            co_return;
        }
        // The countdown uses game time, so the time scale of 0 set by Pause holds it still.
        _remaining -= engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}

void HideNSeekManager::OnClickCharacter() {
    // The state test lets one tap win and ignores a tap after the time is up; the pause test is
    // needed because the state remains Playing during a pause.
    if (gameState.Value() != GameState::Playing || _paused) return;
    core::PlayUISound(UIAudioType::FootballWin);
    gameState.SetValue(GameState::Success);
}

engine::Task<> HideNSeekManager::Success() {
    GameEnd(Result::Success);
    co_await engine::NextFrame();
}

engine::Task<> HideNSeekManager::Fail() {
    if (UIManager* ui = UIManager::Instance()) ui->BlockScreenTouch(true);
    // Touches are blocked again for the frame before GameEnd, which lifts the block.
    _blocking = true;
    core::PlayUISound(UIAudioType::FootballLose);
    co_await engine::NextFrame();
    GameEnd(Result::Fail);
}

void HideNSeekManager::Pause() {
    // Only the countdown can be paused. The state is left as it is, and _paused alone marks the
    // pause.
    if (gameState.Value() != GameState::Playing) return;
    _paused = true;
    engine::Time::SetTimeScale(0.f);
    ShowUI(UIType::Pause);
}

void HideNSeekManager::Resume() {
    // Without a pause to end, the time scale and the views are left untouched.
    if (!_paused) return;
    _paused = false;
    engine::Time::SetTimeScale(1.f);
    ShowUI(UIType::Playing);
}

void HideNSeekManager::GameEnd(Result result) {
    // Marking the end first makes a repeated call return here, so the play time is not stamped
    // twice and the result is not shown twice.
    if (gameState.Value() == GameState::GameEnd) return;
    gameState.SetValue(GameState::GameEnd);
    if (UIManager* ui = UIManager::Instance(); ui && _blocking) ui->BlockScreenTouch(false);
    _blocking = false;
    if (auto* pet = _hideChar.Get()) {
        // The delegate is built from the same object and method as the one added in Playing, which
        // is how the listener is matched.
        pet->RemoveOnClickListener(engine::Delegate<void()>(this, &HideNSeekManager::OnClickCharacter));
        engine::Transform* t = pet->GetGameObject()->GetTransform();
        // Both values are empty when no pet was moved, and the pet then stays where it is.
        if (_originalPosition) t->SetPosition(*_originalPosition);
        if (_originalRotation) t->SetRotation(*_originalRotation);
    }
    // A quit round leaves before the play time is stamped and shows no result. Initialize also
    // takes this way to clear an unfinished round.
    if (result == Result::Skip) {
        FinishedGame();
        return;
    }
    const bool success = result == Result::Success;
    ::Data::StaticData::CollectiblesLandSaveData().SetLastPlayMiniGameTime();
    View::HideNSeekView* view = views[UIType::Result].Get();
    if (view) {
        // The look is read again for the result, and a lost round falls back to the normal face
        // when the species has no fail sprite.
        const CharacterType look = ::Data::StaticData::Character().GetAppearance().CType();
        const auto faces =
            clMiniGames ? clMiniGames->ThumbnailOf(look) : CollectiblesLand::Scripts::CharThumbnail{};
        if (UIItem* thumb = view->Part("characterThumbnail"))
            if (engine::Image* image = thumb->GetImage("thumbnail"))
                image->SetSprite(success ? faces.normalSprite
                                         : (faces.failSprite ? faces.failSprite : faces.normalSprite));
        if (UIItem* mention = view->Part("characterMention"))
            if (engine::Text* text = mention->GetText("mention"))
                text->SetText(Localization::Extend::ToLocalize(success ? "hidenseek_success_ment"
                                                                       : "hidenseek_fail_ment"));
    }
    ShowUI(UIType::Result);
    // The shared result popup pays the coins (and their video multiple) and counts the day's plays;
    // the game finishes when it hides.
    MiniGameRewardSetting setting(success ? kRewardCoins : 0, 0, 0, [this] { FinishedGame(); });
    if (PopupManager* popups = PopupManager::Instance())
        if (popups->ShowMiniGameReward(setting)) return;
    // When the popup cannot be shown its callback will not come, so the round is finished here at
    // once.
    FinishedGame();
}

// Closing the request view also ends here, with no round played. The saved places are then empty
// and the state is still None.
void HideNSeekManager::FinishedGame() {
    RestoreIsland();
    CloseAll();
    // The routine and the subscription are dropped together, so no countdown goes on and later
    // state changes start nothing.
    _stateCoroutine.Reset();
    _gameStateDisposable = engine::rx::Subscription();
    if (clMiniGames) clMiniGames->ChangeState(MiniGameState(MiniGameType::HideNSeek, false));
    // The saved place is forgotten, so a later end cannot move the pet to where it stood in an
    // earlier round.
    _originalPosition.reset();
    _originalRotation.reset();
    // The event is raised last, so its listeners find the island restored, the views closed and
    // the mini-game marked as not being played.
    if (gameEndEvent) gameEndEvent->Raise();
}

void HideNSeekManager::RestoreIsland() {
    SoundManager::StopAllMusic();
    // A round quit from the pause view never passes through Resume, so the time scale has to be
    // set back here.
    engine::Time::SetTimeScale(1.f);
    _paused = false;
    SetTouchMode(ObjectTouchHandler::Mode::Single);
    if (UIManager* ui = UIManager::Instance()) {
        if (_blocking) ui->BlockScreenTouch(false);
        ui->SetUIVisibility(true);
    }
    // The flag is cleared even without a UI manager, so a later round does not start with an old
    // block on record.
    _blocking = false;
}

// Unlike FinishedGame, this neither moves the pet nor raises gameEndEvent.
void HideNSeekManager::OnDestroy() {
    // Leaving the island mid-game gives the home back its time, taps, bars and touches.
    if (IsUnderWay() || _paused) RestoreIsland();
}

}  // namespace HideNSeek
