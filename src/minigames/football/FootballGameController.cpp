/*
 * Runs the match from setup to result. Build assembles the popup, the first Init wires goals,
 * hearts and start positions, and later calls reset the play and start Presentation. A goal area
 * reports to GoalScored, where match_ judges the goal; then either a new presentation and a
 * delayed return of the actors start, or GameOver follows. IsMove on both footballers is the
 * shared switch between play and pause, and it also tells match_ whether play was on when the ball
 * went in.
 */
#include "minigames/football/FootballGameController.h"

#include <string>

#include "core/Localize.h"
#include "core/RandomUtil.h"
#include "core/audio/SoundManager.h"
#include "core/localization/Extend.h"
#include "minigames/FieldLayout.h"
#include "minigames/HeartSystem.h"
#include "minigames/MiniGameLook.h"
#include "minigames/MiniGameResultFlow.h"
#include "minigames/MiniGameSound.h"
#include "minigames/football/Football.h"
#include "minigames/football/FootballAIScript.h"
#include "minigames/football/FootballPitch.h"
#include "minigames/football/FootballPlayer.h"
#include "minigames/football/GoalArea.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PopupLook.h"
#include "ui/SpriteAnimator.h"

namespace minigames {

using namespace PopupLook;
using engine::GameObject;

UIPopup* FootballGameController::Build(GameObject* parent) {
    GameObject* root = MiniGameLook::PopupRoot("FootballGameController", parent, 0.f);
    if (GameObject* dim = root->Find("Dim"))
        dim->GetComponent<engine::Image>()->SetColor(engine::Color::FromHex(0xE8F6E0));
    auto* popup = root->AddComponent<FootballGameController>();
    MiniGameLook::Header(popup, root, -150, true);
    // The row gets its number of hearts from the match rules, so the hearts shown and the end of
    // the match rest on the same count.
    popup->heartSystem.Reset(MiniGameLook::HeartRow(root, {0, 720}, FootballMatch::kHearts));

    FootballPitch pitch = FootballPitch::Build(root, {0.f, -110.f});
    popup->player = pitch.player;
    popup->enemy = pitch.enemy;
    popup->football = pitch.ball;
    for (size_t i = 0; i < 2; ++i) popup->goalAreas[i] = pitch.goalAreas[i];

    GameObject* box = Node("ScoreBox", root);
    Centre(box->GetComponent<engine::RectTransform>(), {0, -110}, {620, 620});
    Box(box, {620, 620}, 60, engine::Color(1.f, 1.f, 1.f, 0.92f), Darker(kTeal, 0.1f), 6, true)
        ->SetRaycastTarget(false);
    popup->winText.Reset(
        MiniGameLook::TextBox(box, "WinText", {0, 200}, {560, 130}, 72, playerWinColor, true));
    popup->scoreText.Reset(MiniGameLook::TextBox(box, "ScoreText", {0, -40}, {400, 420}, 64, kBrown));
    // Stays hidden until Presentation shows it after a goal.
    box->SetActive(false);
    popup->scoreBox.Reset(box);

    GameObject* round = Node("RoundLabel", root);
    Centre(round->GetComponent<engine::RectTransform>(), {0, -110}, {640, 170});
    Pill(round, {640, 170}, engine::Color::White(), Darker(kTeal, 0.1f), true)->SetRaycastTarget(false);
    popup->roundText.Reset(Label(round, "Text", "", 80, kBrown));
    round->SetActive(false);

    popup->gameOverPanel.Reset(GameOverPanel(root, {0, -110}));
    popup->WireCloseButton();
    return popup;
}

void FootballGameController::Start() {
    MiniGamePopup::Start();
    Init();
}

void FootballGameController::Init() {
    if (!isInit) {
        isInit = true;
        // The callbacks are kept by other objects, so they hold a Ref and test it before use
        // instead of relying on a bare this.
        engine::Ref<FootballGameController> self(this);
        for (int i = 0; i < 2; ++i)
            if (GoalArea* area = goalAreas[static_cast<size_t>(i)].Get()) {
                area->GoalAreaIndex = i;
                area->EnterGoalAreaAction = [self](int index) {
                    if (self) self->GoalScored(index);
                };
            }
        CreateCounters(true);
        if (HeartSystem* hearts = heartSystem.Get())
            hearts->SetOnAllHeartsLostAction([self] {
                if (self) self->GameOver();
            });
        // The start positions are taken here, before any play has moved the bodies; later resets
        // return to them.
        if (Football* ball = football.Get()) ball->Init();
        if (FootballPlayer* p = player.Get()) p->Init();
        if (FootballAIScript* e = enemy.Get()) e->Init();
        return;
    }
    // The reset comes before the presentation because Presentation reads the goal counts: with
    // both at zero it opens with the round label instead of the score box.
    GameReset();
    _presentation = engine::OwnedRoutine::Start(this, [this] { return Presentation(); });
    minigames::PlayMusic(BGMAudioType::MiniGameFootball);
    minigames::PlaySound(UIAudioType::MiniGameStart);
}

void FootballGameController::GameReset() {
    // A delayed return or result left from the previous match must not fire into the new one. Init
    // replaces the presentation routine itself.
    _reset.Reset();
    _gameOver.Reset();
    gameOver_ = false;
    if (HeartSystem* hearts = heartSystem.Get()) hearts->InitHeart();
    ActorsToStart();
    if (GameObject* box = scoreBox.Get()) box->SetActive(false);
    if (GameObject* panel = gameOverPanel.Get()) panel->SetActive(false);
    match_.Reset();
    ShowScore(0);
    SetCoin(0);
    // The two footballers have different types, so both are cast to Component to share one loop; a
    // missing one is skipped.
    for (auto* c :
         {static_cast<engine::Component*>(player.Get()), static_cast<engine::Component*>(enemy.Get())})
        if (c)
            if (auto* run = c->GetComponent<SpriteAnimator>()) run->StartAnimation();
    if (FootballAIScript* e = enemy.Get()) e->ResetLevel();
    SetMoving(true);
}

void FootballGameController::ActorsToStart() {
    if (FootballPlayer* p = player.Get()) p->ResetToStart();
    if (FootballAIScript* e = enemy.Get()) e->ResetToStart();
    if (Football* ball = football.Get()) ball->ResetToStart();
}

// Stops the footballers only. The ball has no such switch and keeps its velocity until
// ActorsToStart puts it back.
void FootballGameController::SetMoving(bool moving) {
    if (FootballPlayer* p = player.Get()) p->IsMove = moving;
    if (FootballAIScript* e = enemy.Get()) e->IsMove = moving;
}

// A missing footballer counts as not moving.
bool FootballGameController::BothMoving() const {
    const FootballPlayer* p = player.Get();
    const FootballAIScript* e = enemy.Get();
    return p && e && p->IsMove && e->IsMove;
}

// After a goal, the score box shows from 0 to 1.5 s and the round label from then until the timer
// passes 3 s; the footballers stand still throughout.
engine::Task<> FootballGameController::Presentation() {
    presenting_ = true;
    if (engine::Text* label = roundText.Get())
        label->SetText(Localization::Extend::ToLocalize("round") + " " + std::to_string(match_.Round()) +
                       "!");
    float timer = 0.f;
    // The ref points at the text, while the pill to show or hide is its parent, as Build nested
    // them.
    GameObject* round = roundText ? roundText->GetGameObject()->Parent() : nullptr;
    if (match_.PlayerGoals() + match_.ComputerGoals() > 0) {
        if (GameObject* box = scoreBox.Get()) box->SetActive(true);
    } else {
        if (round) round->SetActive(true);
        // With no goals yet there is no score to show, so the timer starts at 1.5 and the label
        // phase alone runs, for about 1.5 s.
        timer = scoreBoxToggleTime;
    }
    SetMoving(false);
    while (timer <= scorePresentationDuration) {
        if (timer >= scoreBoxToggleTime) {
            // This repeats every frame of the label phase, which holds the ball on its start
            // position as well until play resumes.
            ActorsToStart();
            if (GameObject* box = scoreBox.Get()) box->SetActive(false);
            if (round) round->SetActive(true);
        }
        timer += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (round) round->SetActive(false);
    presenting_ = false;
    if (!gameOver_) SetMoving(true);
}

// Puts the actors back 1 s after a goal, while the score box is still up, half a second before
// Presentation begins to do the same.
engine::Task<> FootballGameController::ResetActorsLater() {
    co_await engine::Seconds(kResetAfterGoal);
    ActorsToStart();
}

void FootballGameController::GoalScored(int index) {
    // Play must be on for both footballers and the match not over; match_ receives this along with
    // the index of the goal area.
    const FootballMatch::Goal goal = match_.GoalScored(index, BothMoving() && !gameOver_);
    if (goal == FootballMatch::Goal::Ignored) return;
    if (goal == FootballMatch::Goal::PlayerScored) {
        // Range leaves out its upper bound, so the draw is 1, 2 or 3: one goal in three pays 10
        // coins, the others 1.
        AddCoins(RandomUtil::Range(1, 4) == 1 ? 10 : 1);
        ShowScore(match_.Score());
        if (FootballAIScript* e = enemy.Get()) e->LevelUp();
        if (engine::Text* t = winText.Get()) {
            t->SetText(Localization::Extend::ToLocalize("football_player_win"));
            t->SetColor(playerWinColor);
        }
        minigames::PlaySound(UIAudioType::FootballWin);
    } else {
        if (engine::Text* t = winText.Get()) {
            t->SetText(Localization::Extend::ToLocalize("football_enemy_win"));
            t->SetColor(enemyWinColor);
        }
        minigames::PlaySound(UIAudioType::FootballLose);
        // The last heart runs the game over; no presentation follows it.
        if (HeartSystem* hearts = heartSystem.Get()) hearts->DecreaseHeart();
        // Losing the last heart may already have run GameOver through the callback set in Init.
        // The call here also covers a missing heart row, and the guard in GameOver makes a second
        // call harmless.
        if (goal == FootballMatch::Goal::MatchOver) {
            GameOver();
            return;
        }
    }
    if (engine::Text* t = scoreText.Get()) t->SetText(match_.ScoreText());
    _presentation = engine::OwnedRoutine::Start(this, [this] { return Presentation(); });
    _reset = engine::OwnedRoutine::Start(this, [this] { return ResetActorsLater(); });
}

void FootballGameController::GameOver() {
    if (gameOver_) return;
    gameOver_ = true;
    // Both routines are dropped before the footballers are stopped, since a presentation that ran
    // on would show its boxes over the game over panel.
    _presentation.Reset();
    _reset.Reset();
    // The dropped presentation never reaches its own line that clears this flag.
    presenting_ = false;
    for (auto* c :
         {static_cast<engine::Component*>(player.Get()), static_cast<engine::Component*>(enemy.Get())})
        if (c)
            if (auto* run = c->GetComponent<SpriteAnimator>()) run->StopAnimation();
    SetMoving(false);
    SoundManager::StopAllMusic();
    minigames::PlaySound(UIAudioType::FootballFinish);
    if (GameObject* box = scoreBox.Get()) box->SetActive(false);
    if (GameObject* panel = gameOverPanel.Get()) panel->SetActive(true);
    _gameOver = engine::OwnedRoutine::Start(this, [this] { return ShowResultLater(); });
}

// Leaves the game over panel up for 2 s, then hides it and hands over the final score with the key
// for the high score.
engine::Task<> FootballGameController::ShowResultLater() {
    co_await engine::Seconds(kGameOverDelay);
    if (GameObject* panel = gameOverPanel.Get()) panel->SetActive(false);
    MiniGameResultFlow::ShowResult(*this, kHighScoreKey, match_.Score());
}

void FootballGameController::StopPlay() {
    MiniGamePopup::StopPlay();
    _presentation.Reset();
    _reset.Reset();
    // Dropping this routine too means that a stop within the 2 s after game over brings up no
    // result.
    _gameOver.Reset();
    presenting_ = false;
    SetMoving(false);
}

}  // namespace minigames
