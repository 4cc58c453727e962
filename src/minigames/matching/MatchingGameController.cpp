/*
 * Runs a round of the matching game on pooled pieces. A tap goes to the board, which decides by
 * piece id: a match plays its animation, adds score, restarts the clock and deals new pieces,
 * while a miss or a time-out costs a heart and leads to a hint, or with the last heart to the
 * game's end and the result. The timed steps are owned routines that Init and StopPlay cancel.
 * Init must run before play, as it fills the pool and deals.
 */
#include "minigames/matching/MatchingGameController.h"

#include <algorithm>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "core/RandomUtil.h"
#include "core/audio/SoundManager.h"
#include "minigames/FieldLayout.h"
#include "minigames/HeartSystem.h"
#include "minigames/MiniGameLook.h"
#include "minigames/MiniGameResultFlow.h"
#include "minigames/MiniGameSound.h"
#include "minigames/ReadyGoSystem.h"
#include "minigames/TimerSystem.h"
#include "minigames/matching/CoinObject.h"
#include "minigames/matching/MatchingField.h"
#include "minigames/matching/PairObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Factory.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/PopupLook.h"

namespace minigames {

using namespace PopupLook;
using engine::GameObject;

UIPopup* MatchingGameController::Build(GameObject* parent) {
    GameObject* root = MiniGameLook::PopupRoot("MatchingGameController", parent, 0.f);
    if (GameObject* dim = root->Find("Dim"))
        dim->GetComponent<engine::Image>()->SetColor(engine::Color::FromHex(0xFFF1F5));
    auto* popup = root->AddComponent<MatchingGameController>();
    // The field lies under the header, hearts and timer, which stay on top of the crowd.
    MatchingField field = MatchingField::Build(root, {0.f, -120.f}, {1000.f, 1400.f});
    popup->playScreenTransform.Reset(field.playScreen);
    popup->pairObjectPrefab.Reset(field.pieceTemplate);
    popup->coinObject.Reset(field.coin);
    GameObject* burst = Node("EffectParticle", field.playScreen);
    Centre(burst->GetComponent<engine::RectTransform>(), {0, 0}, {10, 10});
    auto* effect = burst->AddComponent<engine::ParticleSystem>();
    effect->Apply({.duration = 0.3f,
                   .lifetime = {0.5f, 0.8f},
                   .speed = {300.f, 600.f},
                   .size = {26.f, 44.f},
                   .bursts = {{0.f, 20}},
                   .shapeRadius = 40.f,
                   .sprite = engine::SpriteRegistry::Get("matching_sparkle")});
    popup->effectParticle.Reset(effect);

    MiniGameLook::Header(popup, root, -150, true);
    popup->heartSystem.Reset(MiniGameLook::HeartRow(root, {0, 720}, kHearts));
    popup->timerSystem.Reset(MiniGameLook::TimerBar(root, {0, 610}, 760, kTimeLimit));
    popup->readyGoSystem.Reset(MiniGameLook::ReadyGo(root, {0, -120}));

    popup->touchBlockObj.Reset(TouchBlocker(root));

    popup->gameOverPanel.Reset(GameOverPanel(root, {0, -120}));

    for (int i = 0; i < MatchingField::kPictureCount; ++i)
        popup->pairObjectSprites.push_back(engine::SpriteRegistry::Get(MatchingField::SpriteName(i)));
    // Sized by the sprite list so that each picture value the board deals has a sprite.
    popup->board_ = MatchingBoard(static_cast<int>(popup->pairObjectSprites.size()));
    popup->WireCloseButton();
    return popup;
}

void MatchingGameController::SetScore(int value) {
    score = value;
    ShowScore(value);
}

PairObject* MatchingGameController::MakePiece() {
    GameObject* prefab = pairObjectPrefab.Get();
    GameObject* field = playScreenTransform.Get();
    if (!prefab || !field) return nullptr;
    GameObject* g = engine::Instantiate(prefab, field);
    auto* piece = g->GetComponent<PairObject>();
    // The id is the piece's index in objectPool, and the match, vanish and hint routines look
    // pieces up by it, so the pool must only grow at its end.
    piece->pieceId = static_cast<int>(objectPool.size());
    engine::Ref<MatchingGameController> self(this);
    piece->Init(
        [self](PairObject& tapped) {
            if (self) self->OnClickPairObject(tapped);
        },
        isPlayingClickAction, isPlayingHintAction);
    // Inactive means free: PlacePiece picks its pieces by this state.
    g->SetActive(false);
    objectPool.emplace_back(piece);
    return piece;
}

// Sets up a new round. The wiring and the pool are made once, under isInit; what follows resets
// the round's state, so a replay starts from the same point as the first game.
void MatchingGameController::Init() {
    if (!isInit) {
        isInit = true;
        engine::Ref<MatchingGameController> self(this);
        if (CoinObject* coin = coinObject.Get()) {
            coin->Init([self] {
                if (self && !self->gameOver_) self->AddCoins(10);
            });
            coin->Hide();
        }
        for (int i = 0; i < InitialPoolSize; ++i) MakePiece();
        CreateCounters(true);
        // Running out of time counts as a miss and costs a heart.
        if (TimerSystem* timer = timerSystem.Get())
            timer->SetOnTimeOutAction([self] {
                if (self) self->Miss();
            });
        if (HeartSystem* hearts = heartSystem.Get())
            hearts->SetOnAllHeartsLostAction([self] {
                if (self) self->GameOver();
            });
    }
    // Old routines go first, or one left from the last round could add score or deal into the new
    // one.
    _match.Reset();
    _hint.Reset();
    _gameOver.Reset();
    _vanishing.clear();
    gameOver_ = false;
    currentStep = 0;
    SetScore(0);
    SetCoin(0);
    if (HeartSystem* hearts = heartSystem.Get()) hearts->InitHeart();
    if (TimerSystem* timer = timerSystem.Get()) timer->ResetTimer();
    isPlayingClickAction.SetValue(false);
    isPlayingHintAction.SetValue(false);
    board_.Clear();
    if (CoinObject* coin = coinObject.Get()) coin->Hide();
    // Freed before the deal below so that it can reuse these pieces.
    for (auto& p : objectPool)
        if (PairObject* piece = p.Get()) piece->GetGameObject()->SetActive(false);
    if (GameObject* panel = gameOverPanel.Get()) panel->SetActive(false);
    if (GameObject* field = playScreenTransform.Get())
        field->GetTransform()->SetLocalScale({kStartScale, kStartScale, 1.f});
    // The clock waits for the first match, which sets this flag and starts it.
    isPlaying = false;
    // Ten pieces: eight single pictures, then partners for two of them, so the round opens with
    // two pairs to find.
    NextStep(MatchingBoard::kFirstDeal, MatchingBoard::kFirstPairs);
    minigames::PlayMusic(BGMAudioType::MiniGameMating);
}

void MatchingGameController::OnShow() {
    MiniGamePopup::OnShow();
    if (GameObject* block = touchBlockObj.Get()) block->SetActive(true);
    if (ReadyGoSystem* readyGo = readyGoSystem.Get()) {
        engine::Ref<MatchingGameController> self(this);
        readyGo->StartAnimate([self] {
            if (self)
                if (GameObject* block = self->touchBlockObj.Get()) block->SetActive(false);
        });
    }
}

void MatchingGameController::OnHide() {
    if (TimerSystem* timer = timerSystem.Get()) timer->StopTimer();
    MiniGamePopup::OnHide();
}

// The clock is stopped only in play; isPlaying stays set, and so tells OnHideExitPopup that it has
// to resume.
void MatchingGameController::OnShowExitPopup() {
    if (TimerSystem* timer = timerSystem.Get(); timer && isPlaying) timer->StopTimer();
}

void MatchingGameController::OnHideExitPopup() {
    TimerSystem* timer = timerSystem.Get();
    if (timer && isPlaying && timer->GetGameObject()->ActiveInHierarchy()) timer->StartTimer();
}

// Takes the first inactive piece and makes a new one only when none is free. Matched pieces stay
// active until Vanish switches them off, so they are not reused while their particles play.
// Without a template or field there is no piece, and the result is -1.
int MatchingGameController::PlacePiece(int value) {
    PairObject* piece = nullptr;
    for (auto& p : objectPool)
        if (PairObject* candidate = p.Get(); candidate && !candidate->GetGameObject()->ActiveSelf()) {
            piece = candidate;
            break;
        }
    if (!piece) piece = MakePiece();
    if (!piece) return -1;
    GameObject* g = piece->GetGameObject();
    g->SetActive(true);
    g->GetTransform()->SetLocalPosition({static_cast<float>(RandomUtil::Range(-10, 11)),
                                         static_cast<float>(RandomUtil::Range(-10, 11)), 0.f});
    // A reused piece still carries the size and turn of its match animation, so both are reset.
    g->GetTransform()->SetLocalScale({1.f, 1.f, 1.f});
    g->GetTransform()->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    // A value past the sprite list, or a negative one, which the cast makes huge, uses sprite 0.
    const size_t sprite =
        static_cast<size_t>(value) < pairObjectSprites.size() ? static_cast<size_t>(value) : 0;
    piece->Setup(value, pairObjectSprites.empty() ? nullptr : pairObjectSprites[sprite]);
    return piece->pieceId;
}

void MatchingGameController::NextStep(int count, int pairCount) {
    board_.NextStep(count, pairCount, [this](int value) { return PlacePiece(value); });
}

void MatchingGameController::OnClickPairObject(PairObject& piece) {
    // A tap during a match animation is dropped; it could otherwise replace the running _match
    // routine before it deals.
    if (isPlayingClickAction.Value() || gameOver_) return;
    switch (board_.TapPiece(piece.pieceId)) {
        case MatchingBoard::Tap::Ignored:
            return;
        case MatchingBoard::Tap::Miss:
            Miss();
            minigames::PlaySound(UIAudioType::MiniGameMiss);
            return;
        case MatchingBoard::Tap::Match:
            // The ids are copied into the routine because the next match overwrites the board's
            // list.
            _match = engine::OwnedRoutine::Start(
                this, [this, pieces = board_.Matched()] { return MatchAnimation(pieces); });
            return;
    }
}

// Grows and turns the pair, then settles the match in one go without waiting: score, clock, hint
// and new pieces. The board has already dropped the pair, so DealAfterMatch sees only what is
// left.
engine::Task<> MatchingGameController::MatchAnimation(std::vector<int> ids) {
    isPlayingClickAction.SetValue(true);
    if (TimerSystem* timer = timerSystem.Get()) timer->StopTimer();
    std::vector<engine::Ref<PairObject>> pieces;
    std::vector<glm::quat> from;
    for (int id : ids)
        if (id >= 0 && static_cast<size_t>(id) < objectPool.size()) {
            pieces.push_back(objectPool[static_cast<size_t>(id)]);
            // An entry is added even for a missing piece so that from and pieces keep the same
            // indexes.
            from.push_back(pieces.back() ? pieces.back()->GetTransform()->LocalRotation()
                                         : glm::quat(1, 0, 0, 0));
        }
    float elapsed = 0.f;
    for (;;) {
        elapsed += engine::Time::deltaTime();
        // The clamp makes the last pass land on exactly 1, so the pair ends at ScaleMax whatever
        // the frame rate; at t = 0.5 it is halfway between ScaleMin and ScaleMax.
        const float t = std::clamp(elapsed / Duration, 0.f, 1.f);
        for (size_t i = 0; i < pieces.size(); ++i)
            if (PairObject* p = pieces[i].Get()) {
                p->SetActiveRotateEffect(false);
                p->GetTransform()->SetLocalRotation(
                    from[i] * glm::angleAxis(glm::radians(t * RotationSpeed), glm::vec3(0, 0, 1)));
                const float s = ScaleMin + (ScaleMax - ScaleMin) * t;
                p->GetTransform()->SetLocalScale({s, s, 1.f});
            }
        if (t >= 1.f) break;
        co_await engine::NextFrame();
    }
    for (auto& ref : pieces)
        if (PairObject* p = ref.Get()) {
            // Only the picture goes; the object must stay active for its particles to play.
            p->SetActiveImage(false);
            p->PlayMatchingParticle();
        }
    // A list, since the next match may finish before this pair has vanished, and a single slot
    // would cancel the earlier routine.
    _vanishing.push_back(engine::OwnedRoutine::Start(this, [this, ids] { return Vanish(ids); }));
    minigames::PlaySound(UIAudioType::MiniGameCorrect);
    if (engine::ParticleSystem* burst = effectParticle.Get()) {
        burst->Clear();
        burst->Play();
    }
    SetScore(score + 10);
    if (TimerSystem* timer = timerSystem.Get()) {
        timer->ResetTimer();
        timer->StartTimer();
    }
    isPlaying = true;
    _hint.Reset();
    isPlayingHintAction.SetValue(false);
    // Counted before the deal, as DealAfterMatch numbers matches from 1.
    ++currentStep;
    const auto [count, pairs] = board_.DealAfterMatch(currentStep);
    NextStep(count, pairs);
    isPlayingClickAction.SetValue(false);
}

// Frees the pair for the pool after the delay. One match in three, on average, then brings out the
// coin if it is not already shown, as the range gives 1, 2 or 3.
engine::Task<> MatchingGameController::Vanish(std::vector<int> ids) {
    co_await engine::Seconds(kVanishDelay);
    for (int id : ids)
        if (id >= 0 && static_cast<size_t>(id) < objectPool.size())
            if (PairObject* p = objectPool[static_cast<size_t>(id)].Get())
                p->GetGameObject()->SetActive(false);
    // No bonus coin comes out once the game is over.
    if (!gameOver_)
        if (CoinObject* coin = coinObject.Get(); coin && !coin->IsShown() && RandomUtil::Range(1, 4) == 1)
            coin->Show({static_cast<float>(RandomUtil::Range(-100, 101)),
                        static_cast<float>(RandomUtil::Range(-100, 101))});
    AddCoins(1);
    // Last, because it counts active pieces and the pair has only now been switched off.
    UpdateScale();
}

// Counts objects rather than asking the board, so a pair still vanishing is included.
int MatchingGameController::ActivePieces() const {
    return static_cast<int>(std::count_if(
        objectPool.begin(), objectPool.end(),
        [](const engine::Ref<PairObject>& p) { return p && p->GetGameObject()->ActiveSelf(); }));
}

// With 16 active pieces the field glides to scale 1.7. At ten or fewer ZoomFor gives nothing and
// the current scale stays.
void MatchingGameController::UpdateScale() {
    GameObject* field = playScreenTransform.Get();
    const auto scale = MatchingBoard::ZoomFor(ActivePieces());
    if (!field || !scale) return;
    engine::Transform* t = field->GetTransform();
    engine::tween::To([t] { return t->LocalScale(); }, [t](glm::vec3 s) { t->SetLocalScale(s); },
                      glm::vec3(*scale, *scale, 1.f), Duration)
        .SetEase(engine::tween::Ease::OutQuad)
        .SetLink(*field);
}

// Reached from a wrong tap and from the clock. Clearing isPlaying keeps the exit popup from
// starting the clock again before the next match.
void MatchingGameController::Miss() {
    if (gameOver_) return;
    isPlaying = false;
    if (TimerSystem* timer = timerSystem.Get()) timer->ResetTimer();
    minigames::PlaySound(UIAudioType::MatingHeartBroken);
    HeartSystem* hearts = heartSystem.Get();
    if (hearts && !hearts->DecreaseHeart()) return;  // the last heart: its action ends the game
    isPlayingHintAction.SetValue(true);
    // Replaces a hint still waiting, so quick misses give one hint, timed from the last.
    _hint = engine::OwnedRoutine::Start(this, [this] { return Hint(); });
}

engine::Task<> MatchingGameController::Hint() {
    co_await engine::Seconds(kHintDelay);
    // Looked up after the wait, so a pair matched in the meantime is not shown.
    const auto pair = board_.FirstPair();
    if (!pair || gameOver_) co_return;
    minigames::PlaySound(UIAudioType::MatingHint);
    for (int id : board_.PiecesOf(*pair))
        if (PairObject* p = objectPool[static_cast<size_t>(id)].Get()) p->PlayHintAnimation();
}

// The flag is set first and makes a second call do nothing, so the panel, sound and result come
// once per round.
void MatchingGameController::GameOver() {
    if (gameOver_) return;
    gameOver_ = true;
    isPlaying = false;
    // Nothing more counts before the result: no piece can be matched, the clock stands, the coin goes.
    board_.SetBlocked(true);
    _hint.Reset();
    isPlayingHintAction.SetValue(true);
    if (TimerSystem* timer = timerSystem.Get()) timer->StopTimer();
    if (CoinObject* coin = coinObject.Get()) coin->Hide();
    if (GameObject* panel = gameOverPanel.Get()) panel->SetActive(true);
    minigames::PlaySound(UIAudioType::MiniGameFailure);
    SoundManager::StopAllMusic();
    _gameOver = engine::OwnedRoutine::Start(this, [this] { return ShowResultLater(); });
}

// Leaves the end panel up for kGameOverDelay, then empties the field before the result takes over.
engine::Task<> MatchingGameController::ShowResultLater() {
    co_await engine::Seconds(kGameOverDelay);
    for (auto& p : objectPool)
        if (PairObject* piece = p.Get()) piece->GetGameObject()->SetActive(false);
    if (GameObject* panel = gameOverPanel.Get()) panel->SetActive(false);
    MiniGameResultFlow::ShowResult(*this, kHighScoreKey, score);
}

// Cancels the routines still waiting, so that no match, hint, vanishing pair or result comes
// through after play has stopped.
void MatchingGameController::StopPlay() {
    MiniGamePopup::StopPlay();
    _match.Reset();
    _hint.Reset();
    _gameOver.Reset();
    _vanishing.clear();
    if (TimerSystem* timer = timerSystem.Get()) timer->StopTimer();
}

}  // namespace minigames
