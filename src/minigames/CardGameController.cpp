/*
 * Runs a memory game of card pairs, round after round on growing boards. StartRound deals the
 * cards and starts Reveal, which shows them for a while and then opens taps through CanFlip. Two
 * taps collected by CardClicked start Check, which closes taps, compares the values and then
 * reopens taps, moves to the next round or ends the run. GameOver is reached when the hearts run
 * out or the round's misses are used up, and leads to the result popup after a delay. The waiting
 * steps are owned routines, so resetting their handles stops a step that belongs to an earlier
 * round or run.
 */
#include "minigames/CardGameController.h"

#include <algorithm>
#include <random>
#include <stdexcept>

#include "core/Localize.h"
#include "core/RandomUtil.h"
#include "core/audio/SoundManager.h"
#include "core/localization/Extend.h"
#include "minigames/CardController.h"
#include "minigames/HeartSystem.h"
#include "minigames/MiniGameLook.h"
#include "minigames/MiniGameResultFlow.h"
#include "minigames/MiniGameSound.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PopupLook.h"

using namespace engine;
using namespace PopupLook;

namespace {
constexpr glm::vec2 kCardSize{200, 260};
constexpr glm::vec2 kCardGap{24, 24};
}  // namespace

// Rounds 1 to 4 give 3, 4, 6 and 8 pairs, and later rounds stay at 8. Each size has an even number
// of cells, which DealBoard needs to fill the board with pairs alone.
CardGameController::Board CardGameController::BoardOfRound(int round) {
    switch (round) {
        case 2:
            return {4, 2};
        case 3:
            return {3, 4};
        default:
            return round >= 4 ? Board{4, 4} : Board{3, 2};
    }
}

// The time grows by a second per round up to 4, then shrinks by half a second for each round past
// the given count, but not below 1. With rounds = 4, round 3 shows the cards for 3 seconds, round
// 5 for 3.5 and round 10 for 1.
float CardGameController::RevealSeconds(int round, int rounds) {
    const int r = std::clamp(round, 1, 4);
    if (round <= rounds) return static_cast<float>(r);
    return std::max(1.f, static_cast<float>(r) - 0.5f * static_cast<float>(round - rounds));
}

UIPopup* CardGameController::Build(GameObject* parent) {
    auto* root = MiniGameLook::PopupRoot("CardGameController", parent, 0.f);
    // The game covers the home with a table of its own.
    if (auto* dim = root->Find("Dim")) dim->GetComponent<Image>()->SetColor(Color::FromHex(0xFFE9D6));
    auto* popup = root->AddComponent<CardGameController>();
    MiniGameLook::Header(popup, root, -150, true);
    popup->heartSystem.Reset(MiniGameLook::HeartRow(root, {0, 720}, kHearts));
    auto* board = Node("CardContainer", root);
    // Sized for the largest board, 4 by 4: 872 wide and 1112 high. Smaller boards are centred
    // inside it by DealBoard.
    Centre(board->GetComponent<RectTransform>(), {0, -60},
           {4 * kCardSize.x + 3 * kCardGap.x, 4 * kCardSize.y + 3 * kCardGap.y});
    popup->cardContainer.Reset(board);
    auto* label = Node("RoundLabel", root);
    Centre(label->GetComponent<RectTransform>(), {0, 0}, {700, 180});
    Pill(label, {700, 180}, Color::White(), Darker(kPink, 0.1f), true)->SetRaycastTarget(false);
    popup->gameText.Reset(Label(label, "Text", "", 80, kBrown));
    label->SetActive(false);
    auto* over = Node("GameOverPanel", root);
    Centre(over->GetComponent<RectTransform>(), {0, 0}, {760, 220});
    Pill(over, {760, 220}, kAlert, Darker(kAlert), true)->SetRaycastTarget(false);
    MiniGameLook::LocalizedLabel(over, "Text", "minigame_game_over", {0, 0}, {680, 160}, 80, Color::White(),
                                 true);
    over->SetActive(false);
    popup->gameOverPanel.Reset(over);
    std::vector<std::shared_ptr<Sprite>> faces;
    for (int i = 1; i <= 10; ++i) faces.push_back(SpriteRegistry::Get("card_face_" + std::to_string(i)));
    popup->SetCardSprites(std::move(faces));
    popup->WireCloseButton();
    return popup;
}

// Throws when a sprite is null or there are fewer than kMinFaces, leaving the old list untouched.
// DealBoard indexes this list by card value without a check of its own, so it relies on this one.
void CardGameController::SetCardSprites(std::vector<std::shared_ptr<Sprite>> sprites) {
    const auto present =
        std::count_if(sprites.begin(), sprites.end(), [](const auto& s) { return s != nullptr; });
    if (present < kMinFaces || static_cast<int>(sprites.size()) != present)
        throw std::invalid_argument("Card pairs needs at least " + std::to_string(kMinFaces) +
                                    " card faces, one for each pair of its largest board.");
    cardSprites = std::move(sprites);
}

void CardGameController::SetScore(int value) {
    score = value;
    ShowScore(value);
}

void CardGameController::Init(bool isRestart) {
    // The hearts' action and the counters are set up on the first call only; later runs reuse
    // them.
    if (!isInitialized) {
        isInitialized = true;
        Ref<CardGameController> self(this);
        if (HeartSystem* hearts = heartSystem.Get())
            hearts->SetOnAllHeartsLostAction([self] {
                if (self) self->GameOver();
            });
        CreateCounters(true);
    }
    // A game over still waiting from the last run is dropped first, or its result popup would open
    // over the new game.
    _gameOver.Reset();
    _isGameOver = false;
    if (GameObject* panel = gameOverPanel.Get()) panel->SetActive(false);
    // A restart keeps currentRound, so play resumes at the round reached, while score, coins and
    // hearts start afresh.
    if (!isRestart) currentRound = 1;
    wrongCount = 0;
    firstCard.Reset();
    secondCard.Reset();
    SetScore(0);
    SetCoin(0);
    if (HeartSystem* hearts = heartSystem.Get()) hearts->InitHeart();
    StartRound();
    minigames::PlaySound(UIAudioType::MiniGameStart);
    minigames::PlayMusic(BGMAudioType::MiniGameCardPairs);
}

void CardGameController::StartRound() {
    // The routines of the round before end here: none of its reveals or checks reaches this board.
    _reveal.Reset();
    _check.Reset();
    matchedPairs = 0;
    wrongCount = 0;
    // Taps are closed before the new cards exist and stay closed until Reveal has turned them face
    // down.
    CanFlip.SetValue(false);
    firstCard.Reset();
    secondCard.Reset();
    const Board board = BoardOfRound(currentRound);
    gridSizeX = board.columns;
    gridSizeY = board.rows;
    DealBoard();
    _reveal = OwnedRoutine::Start(this, [this] { return Reveal(); });
}

void CardGameController::DealBoard() {
    GameObject* container = cardContainer.Get();
    for (auto& card : cardControllers)
        if (CardController* c = card.Get()) DestroyImmediate(c->GetGameObject());
    cardControllers.clear();
    if (!container) return;
    const int pairs = gridSizeX * gridSizeY / 2;
    std::vector<int> values;
    for (int v = 1; v <= pairs; ++v) values.insert(values.end(), {v, v});
    std::vector<int> drawn;
    std::mt19937& random = RandomUtil::Generator();
    // Drawing without replacement shuffles the values: a 3 by 2 board starts from 1,1,2,2,3,3 and
    // takes a random remaining entry each time, so each value lands on exactly two cards.
    while (!values.empty()) {
        std::uniform_int_distribution<size_t> pick(0, values.size() - 1);
        const size_t i = pick(random);
        drawn.push_back(values[i]);
        values.erase(values.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The origin is the centre of the top left card, and rows run downwards. For 3 by 2 the cell
    // is 224 by 284 and the origin (-224, 142), so card 4, in column 1 and row 1, sits at (0,
    // -142).
    const glm::vec2 cell = kCardSize + kCardGap;
    const glm::vec2 origin{-(static_cast<float>(gridSizeX) - 1) * cell.x / 2,
                           (static_cast<float>(gridSizeY) - 1) * cell.y / 2};
    for (size_t i = 0; i < drawn.size(); ++i) {
        const int column = static_cast<int>(i) % gridSizeX, row = static_cast<int>(i) / gridSizeX;
        const int value = drawn[i];
        CardController* card =
            CardController::Make(container, this, value, cardSprites[static_cast<size_t>(value - 1)]);
        Centre(card->GetGameObject()->GetComponent<RectTransform>(),
               origin + glm::vec2(static_cast<float>(column) * cell.x, -static_cast<float>(row) * cell.y),
               kCardSize);
        cardControllers.emplace_back(card);
    }
}

Task<> CardGameController::Reveal() {
    if (Text* label = gameText.Get()) {
        label->SetText(Localization::Extend::ToLocalize("round") + " " + std::to_string(currentRound));
        label->GetGameObject()->Parent()->SetActive(true);
    }
    co_await Seconds(kRoundLabelSeconds);
    if (Text* label = gameText.Get()) label->GetGameObject()->Parent()->SetActive(false);
    // The label's time is part of kRevealDelay, so the cards turn up kRevealDelay seconds after
    // the start, not after the label goes.
    co_await Seconds(kRevealDelay - kRoundLabelSeconds);
    for (auto& card : cardControllers)
        if (CardController* c = card.Get()) c->SetFaceUp(true);
    minigames::PlaySound(UIAudioType::Card1);
    co_await Seconds(RevealSeconds(currentRound, totalRounds));
    for (auto& card : cardControllers)
        if (CardController* c = card.Get()) c->SetFaceUp(false);
    CanFlip.SetValue(true);
}

void CardGameController::CardClicked(CardController* card) {
    minigames::PlaySound(UIAudioType::ButtonClick);
    if (!firstCard) {
        firstCard.Reset(card);
        return;
    }
    // While two cards are held, further taps change nothing; Check or StartRound empties both
    // slots.
    if (!secondCard && card != firstCard.Get()) {
        secondCard.Reset(card);
        _check = OwnedRoutine::Start(this, [this] { return Check(); });
    }
}

Task<> CardGameController::Check() {
    CanFlip.SetValue(false);
    co_await Seconds(kCheckDelay);
    CardController* first = firstCard.Get();
    CardController* second = secondCard.Get();
    // The cards may be gone after the wait, so they are read again from their references.
    if (!first || !second) co_return;
    if (first->cardValue == second->cardValue) {
        first->DisableCard();
        second->DisableCard();
        AddCoins(RandomUtil::Range(1, 4) == 1 ? 10 : 1);
        minigames::PlaySound(UIAudioType::MiniGameCorrect);
        SetScore(score + 10);
        ++matchedPairs;
        // The last pair, the third on a 3 by 2 board, leaves CanFlip false through the delay until
        // the next round's Reveal opens it.
        if (matchedPairs == gridSizeX * gridSizeY / 2) {
            co_await Seconds(kNextRoundDelay);
            ++currentRound;
            StartRound();
            co_return;
        }
    } else {
        minigames::PlaySound(UIAudioType::MiniGameMiss);
        HeartSystem* hearts = heartSystem.Get();
        // Without a heart system a miss counts as having hearts left, so only wrongCount can end
        // the game.
        const bool heartsLeft = hearts ? hearts->DecreaseHeart() : true;
        first->SetFaceUp(false);
        second->SetFaceUp(false);
        ++wrongCount;
        if (!heartsLeft) co_return;  // the hearts' action runs the game over
        if (wrongCount >= maxWrongCount) {
            // The round's misses are used up: the game ends here too, hearts or not.
            GameOver();
            co_return;
        }
    }
    // Reached after a match with pairs still to find or a miss that did not end the game. The
    // slots are emptied before taps open, so the next tap counts as a first card.
    firstCard.Reset();
    secondCard.Reset();
    CanFlip.SetValue(true);
}

void CardGameController::GameOver() {
    // The hearts' action and the miss limit both lead here; the flag lets the first one through
    // and holds until Init clears it.
    if (_isGameOver) return;
    _isGameOver = true;
    SoundManager::StopAllMusic();
    minigames::PlaySound(UIAudioType::MiniGameFailure);
    CanFlip.SetValue(false);
    if (GameObject* panel = gameOverPanel.Get()) panel->SetActive(true);
    _gameOver = OwnedRoutine::Start(this, [this] { return ShowRestartPopup(); });
}

Task<> CardGameController::ShowRestartPopup() {
    co_await Seconds(kGameOverDelay);
    if (GameObject* panel = gameOverPanel.Get()) panel->SetActive(false);
    MiniGameResultFlow::ShowResult(*this, kHighScoreKey, score);
}

// Drops the pending reveal, check and game over, so none of them resumes after play has stopped.
// The board and score are left as they are; Init resets them for the next run.
void CardGameController::StopPlay() {
    MiniGamePopup::StopPlay();
    _reveal.Reset();
    _check.Reset();
    _gameOver.Reset();
    CanFlip.SetValue(false);
}
