/*
 * Runs the falling-objects mini game as a popup over the home, from the rest between games to the
 * reward view. OnShow resets the round and starts it: a play model takes the pet's place while a
 * timed routine drops poops and coins. Hits cost hearts or add coins, and either the last heart or
 * the timer leads to GameOver, which stores the play time and opens the result after a delay.
 * _isPlaying gates late callbacks, _isPaused freezes the model and the pieces together, and
 * _createdObjects lists the pieces still in flight. OnHide puts the home back as it was.
 */
#include "minigames/AvoidPoopsGameController.h"

#include <algorithm>
#include <random>

#include "core/ExtendClass.h"
#include "core/Logger.h"
#include "core/RandomUtil.h"
#include "core/Services.h"
#include "core/audio/SoundManager.h"
#include "core/minigames/AvoidPoopsShow.h"
#include "core/services/IMainUi.h"
#include "minigames/AvoidPoopsButton.h"
#include "minigames/AvoidPoopsCharacterController.h"
#include "minigames/FallingObject.h"
#include "minigames/HeartSystem.h"
#include "minigames/MiniGameLook.h"
#include "minigames/MiniGameRewardSetting.h"
#include "minigames/MiniGameSound.h"
#include "minigames/PopupMiniGameReward.h"
#include "minigames/ReadyGoSystem.h"
#include "minigames/TimerSystem.h"
#include "pet/CharacterManager.h"
#include "pet/PetModels.h"
#include "pet/VisualController.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteRenderer.h"
#include "ui/CameraShake.h"
#include "ui/PopupLook.h"
#include "ui/UIManager.h"

using namespace engine;
using namespace PopupLook;

namespace AvoidPoops {

namespace {
constexpr float kPoopSize = 0.55f;
constexpr glm::vec2 kCoinSize{110, 110};
constexpr float kCoinStartAbove = 80.f;

// May return null, both without a manager and without a current pet, so callers have to check.
GameObject* CurrentPet() {
    auto* manager = CharacterManager::HasInstance() ? CharacterManager::Instance() : nullptr;
    return manager ? manager->CurrentCharacterObj() : nullptr;
}

// A screen point in the local units of a stretched interface object.
glm::vec2 ScreenToLocal(RectTransform* rt, glm::vec2 screen) {
    const Rect sr = rt->ScreenRect();
    const Rect lr = rt->Rect();
    // An area without size would divide by zero below. Otherwise the point is mapped by
    // proportion: with a screen rect from 0 to 540 and a local rect from -540 to 540, screen x 270
    // becomes -540 + 270 * 1080 / 540 = 0.
    if (sr.width <= 0 || sr.height <= 0) return {0, 0};
    return {lr.x + (screen.x - sr.x) * lr.width / sr.width, lr.y + (screen.y - sr.y) * lr.height / sr.height};
}

// The world box of a collider on an unrotated object.
std::pair<glm::vec3, glm::vec3> WorldBounds(const BoxCollider* box) {
    const Transform* t = box->GetTransform();
    const glm::vec3 s = t->LossyScale();
    const glm::vec3 c = t->Position() + box->Center() * s;
    // The absolute value keeps the half size positive under a negative (mirrored) scale, so the
    // first corner returned is always the lower one.
    const glm::vec3 half = glm::abs(box->Size() * s) * 0.5f;
    return {c - half, c + half};
}
}  // namespace

// ---- the rest between games ----

DateTime AvoidPoopsGameController::lastPlayTime() {
    // The default "0" gives tick zero, the same value an unreadable stamp is turned into;
    // playCooldown tests for it as "never played".
    const std::string text = PlayerPrefs::GetString(kLastPlayTimeKey, "0");
    const auto parsed = DateTime::TryParseTicks(text, DateTimeKind::Utc);
    // An unreadable stamp counts as never played.
    if (!parsed || parsed->Ticks() <= 0) return DateTime(0, DateTimeKind::Utc);
    // A stamp ahead of the clock (the clock was set back) counts as now.
    const DateTime now = Clock::UtcNow();
    // Because of this cap the elapsed time doesn't come out negative, and the remaining rest never
    // exceeds one interval.
    return parsed->Ticks() > now.Ticks() ? now : *parsed;
}

void AvoidPoopsGameController::SetLastPlayTime(DateTime utc) {
    // Written as plain ticks, the form lastPlayTime parses back.
    PlayerPrefs::SetString(kLastPlayTimeKey, std::to_string(utc.Ticks()));
    PlayerPrefs::Save();
}

TimeSpan AvoidPoopsGameController::playInterval() {
    try {
        return TimeSpan::FromSeconds(ExtendClass::ToInt(ExtendClass::ToCommon(kIntervalKey)));
    } catch (const std::exception& e) {
        // An interval that can't be read becomes zero, which leaves the game playable instead of
        // locking it.
        CustomLogger::Logger::LogException(e);
        return TimeSpan::Zero();
    }
}

TimeSpan AvoidPoopsGameController::playCooldown() {
    const DateTime last = lastPlayTime();
    const TimeSpan interval = playInterval();
    const DateTime now = Clock::UtcNow();
    // Never played: ready long ago, without adding to the calendar's first tick.
    if (last.Ticks() == 0) return -interval;
    // What is left of the rest: with an interval of 600 seconds and a game 200 seconds ago it is
    // 400; after 700 seconds it is -100, and isPlayable accepts zero or less.
    return interval - (now - last);
}

bool AvoidPoopsGameController::isPlayable() {
    return playCooldown() <= TimeSpan::Zero();
}

// ---- building ----

UIPopup* AvoidPoopsGameController::Build(GameObject* parent) {
    auto* root = Node("AvoidPoopsGameController", parent);
    Stretch(root->GetComponent<RectTransform>());
    // Switched off before the controller is added, so the popup is put together while hidden.
    root->SetActive(false);
    auto* popup = root->AddComponent<AvoidPoopsGameController>();

    auto* coins = Node("MoneyParent", root);
    Stretch(coins->GetComponent<RectTransform>());
    popup->moneyParent.Reset(coins);

    MiniGameLook::Header(popup, root, -150, false);
    popup->WireCloseButton();
    popup->heartSystem.Reset(MiniGameLook::HeartRow(root, {0, 690}, kHearts));
    popup->timerSystem.Reset(MiniGameLook::TimerBar(root, {0, 580}, 760, kPlaySeconds));
    popup->readyGoSystem.Reset(MiniGameLook::ReadyGo(root, {0, 150}));

    // The halves of the screen steer; the two buttons only show which side is held.
    popup->leftSprite = SpriteRegistry::Get("button_move_left");
    popup->rightSprite = SpriteRegistry::Get("button_move_right");
    popup->leftPushedSprite = SpriteRegistry::Get("button_move_left_pushed");
    popup->rightPushedSprite = SpriteRegistry::Get("button_move_right_pushed");
    popup->leftMoveButton.Reset(
        Picture(root, "LeftMoveButton", popup->leftSprite, {170, 220}, {190, 190}, {0.f, 0.f}));
    popup->rightMoveButton.Reset(
        Picture(root, "RightMoveButton", popup->rightSprite, {-170, 220}, {190, 190}, {1.f, 0.f}));
    popup->leftMoveButton->GetGameObject()->SetActive(false);
    popup->rightMoveButton->GetGameObject()->SetActive(false);

    auto* blocker = Node("TouchBlock", root);
    Stretch(blocker->GetComponent<RectTransform>());
    // Fully transparent, so it covers the popup without being seen. StartGame switches it on and
    // the end of the ready-go animation switches it off.
    blocker->AddComponent<Image>()->SetColor(Color{0, 0, 0, 0});
    blocker->SetActive(false);
    popup->touchBlockObj.Reset(blocker);

    auto* over = Node("GameOverPanel", root);
    Centre(over->GetComponent<RectTransform>(), {0, 150}, {760, 220});
    Pill(over, {760, 220}, kAlert, Darker(kAlert), true)->SetRaycastTarget(false);
    MiniGameLook::LocalizedLabel(over, "Text", "minigame_game_over", {0, 0}, {680, 160}, 80, Color::White(),
                                 true);
    over->SetActive(false);
    popup->gameOverPanel.Reset(over);

    auto* result = Node("AvoidPoopsResultView", root);
    Stretch(result->GetComponent<RectTransform>());
    result->SetActive(false);
    popup->avoidPoopsResultView.Reset(result);
    // The cast yields null if the built popup is of another type; ShowResult then stops before
    // using it.
    popup->resultReward.Reset(dynamic_cast<PopupMiniGameReward*>(PopupMiniGameReward::Build(result)));
    // The result shows what this game caught; its rows of score and best stay empty.
    if (PopupMiniGameReward* reward = popup->resultReward.Get()) {
        // This is the reward popup's own value text, not a second label; ShowResult writes the
        // caught coins into it.
        popup->resultCoinText.Reset(reward->rewardValueText.Get());
        for (GameObject* tab : {reward->TotalScoreTab.Get(), reward->HighScoreTab.Get()})
            if (tab) tab->SetActive(false);
    }

    // The callback holds a Ref and tests it, so a call that comes after the popup is gone does
    // nothing.
    Ref<AvoidPoopsGameController> self(popup);
    popup->_subscriptions.Add(popup->_isPaused.Subscribe([self](const bool& paused) {
        if (self) self->OnPausedChanged(paused);
    }));
    // The event is static and can outlive this popup, so OnDestroy has to remove exactly this
    // object and method pair.
    AvoidPoopsCharacterController::OnAxisUpdated() += {popup, &AvoidPoopsGameController::OnAxisUpdated};
    return popup;
}

void AvoidPoopsGameController::OnDestroy() {
    AvoidPoopsCharacterController::OnAxisUpdated() -= {this, &AvoidPoopsGameController::OnAxisUpdated};
    _subscriptions.Dispose();
}

void AvoidPoopsGameController::OnAxisUpdated(float axis) {
    // An axis of zero fails both tests, so both buttons return to their released look.
    if (Image* left = leftMoveButton.Get()) left->SetSprite(axis < 0 ? leftPushedSprite : leftSprite);
    if (Image* right = rightMoveButton.Get()) right->SetSprite(axis > 0 ? rightPushedSprite : rightSprite);
}

void AvoidPoopsGameController::MakePools() {
    // Both pools are made in the same call, so testing one is enough. The spawn methods call this
    // too, which lets them work before Initialize has run.
    if (_poopPool) return;
    if (!_poopParent) _poopParent.Reset(GameObject::Create("Poop Parent"));
    Ref<GameObject> poopParent = _poopParent;
    // A piece is switched on before its Reset, and release only switches it off, so the object can
    // be used again instead of being built anew.
    auto take = [](FallingObject*& piece) {
        piece->GetGameObject()->SetActive(true);
        piece->Reset();
    };
    auto release = [](FallingObject*& piece) { piece->GetGameObject()->SetActive(false); };
    auto destroy = [](FallingObject*& piece) { Destroy(piece->GetGameObject()); };
    _poopPool = std::make_unique<ObjectPool<FallingObject*>>(
        [poopParent]() -> FallingObject* {
            auto* go = GameObject::Create("FallingPoop", poopParent.Get());
            go->SetTag("FallingObject");
            auto* sprite = go->AddComponent<SpriteRenderer>();
            sprite->SetSprite(SpriteRegistry::Get("poop"));
            // Makes 120 sprite pixels span kPoopSize world units: 120 / 0.55 is about 218 pixels
            // per unit. The hit test relies on the same size.
            sprite->SetPixelsPerUnit(120.f / kPoopSize);
            sprite->SetSortingOrder(50);
            return go->AddComponent<FallingPoop>();
        },
        take, release, destroy, true, 10, 10000);
    // Coins are interface objects under the popup while poops are sprites in the world, so the two
    // use different units, parents and hit tests.
    Ref<GameObject> coinParent = moneyParent;
    _moneyPool = std::make_unique<ObjectPool<FallingObject*>>(
        [coinParent]() -> FallingObject* {
            auto* go = Node("FallingMoney", coinParent.Get());
            Centre(go->GetComponent<RectTransform>(), {0, 0}, kCoinSize);
            auto* image = go->AddComponent<Image>();
            image->SetSprite(SpriteRegistry::Get("falling_coin"));
            image->SetRaycastTarget(false);
            return go->AddComponent<FallingMoney>();
        },
        take, release, destroy, true, 10, 10000);
}

// ---- show, play, hide ----

void AvoidPoopsGameController::OnShow() {
    MiniGamePopup::OnShow();
    if (GameObject* result = avoidPoopsResultView.Get()) result->SetActive(false);
    core::Services::Get<core::IMainUi>().SetUIVisibility(false);
    // Has to be read before the move to the main room below, or OnHide would have no way back to
    // the room the player came from.
    _previousWaypoint = VisualController::CurrentIngameWaypoint().Value();
    if (VisualController::HasInstance())
        VisualController::Instance()->MoveToWaypoint(IngameWaypoint::Mainroom);
    // Initialize must come first: it clears _isPlaying, and StartGame returns at once while that
    // is still set.
    Initialize();
    StartGame();
    AvoidPoopsShow::IsShow().SetValue(true);
}

void AvoidPoopsGameController::Initialize() {
    // Cleared before _isPaused is set, so that OnPausedChanged ignores the change and leaves the
    // controller and any pieces alone.
    _isPlaying = false;
    _isGameOver = false;
    _isPaused.SetValue(true);
    _createCoinCount = 0;
    _collectCoin.SetValue(0);
    // The popup is reused between rounds, so the counters are created on the first show and
    // afterwards only set to zero.
    if (!coinValueTextController) CreateCounters(false);
    SetCoin(0);
    Ref<AvoidPoopsGameController> self(this);
    // Hearts and timer share this action. If both fire in one round, the _isGameOver flag lets
    // only the first one through.
    auto over = [self] {
        if (self) self->GameOver();
    };
    if (HeartSystem* hearts = heartSystem.Get()) {
        hearts->InitHeart();
        hearts->SetOnAllHeartsLostAction(over);
    }
    if (TimerSystem* timer = timerSystem.Get()) timer->SetOnTimeOutAction(over);
    MakePools();
}

void AvoidPoopsGameController::StartGame() {
    if (_isPlaying) return;
    _isPlaying = true;
    GameObject* pet = CurrentPet();
    // The pet is hidden for the whole round and the result view; OnHide brings it back.
    if (pet) pet->SetActive(false);
    // The play model is built in the first round and kept. Later rounds find it hidden by OnHide
    // and only put it back in place.
    if (!_avoidCheese) {
        Transform* stand = VisualController::HasInstance()
                               ? VisualController::Instance()->GetCharacterWayPoint(IngameWaypoint::Mainroom)
                               : nullptr;
        GameObject* model =
            pet::PetModels::Build(CharacterType::Cheese, stand ? stand->GetGameObject() : nullptr);
        model->SetTag("Untagged");
        auto* controller = model->AddComponent<AvoidPoopsCharacterController>();
        // This collider serves twice: the controller keeps its width inside the view, and the hit
        // tests here take the model's box from it.
        controller->collider.Reset(model->GetComponent<BoxCollider>());
        _avoidCheese.Reset(model);
        _characterController.Reset(controller);
    }
    // Zero in local units is the waypoint itself when the model was built under one, so each round
    // starts from the same spot.
    _avoidCheese->GetTransform()->SetLocalPosition({0.f, 0.f, 0.f});
    _avoidCheese->SetActive(true);
    if (auto* controller = _characterController.Get()) {
        controller->interactable = false;
        controller->ResetFace();
    }
    for (Image* button : {leftMoveButton.Get(), rightMoveButton.Get()})
        if (button) button->GetGameObject()->SetActive(true);
    if (TimerSystem* timer = timerSystem.Get()) timer->ResetTimer();
    if (GameObject* blocker = touchBlockObj.Get()) blocker->SetActive(true);
    _isPaused.SetValue(false);
    // Spawning is started here and not in the ready-go callback; SpawnPoops waits one period
    // before its first piece.
    _spawnPoopsCoroutine = OwnedRoutine::Start(this, [this] { return SpawnPoops(); });
    Ref<AvoidPoopsGameController> self(this);
    if (ReadyGoSystem* readyGo = readyGoSystem.Get())
        readyGo->StartAnimate([self] {
            // The popup may have been closed or the round ended during the animation, and then the
            // timer must not start.
            if (!self || !self->_isPlaying) return;
            if (GameObject* blocker = self->touchBlockObj.Get()) blocker->SetActive(false);
            // The timer was reset above but starts only now, so the animation doesn't use up
            // playing time.
            if (TimerSystem* timer = self->timerSystem.Get()) timer->StartTimer();
            if (auto* controller = self->_characterController.Get()) controller->interactable = true;
        });
    minigames::PlayMusic(BGMAudioType::MiniGameMating);
}

Task<> AvoidPoopsGameController::SpawnPoops() {
    co_await Seconds(1.0 / CreatePerSecond);
    for (;;) {
        const int draw = spawnDraw ? spawnDraw() : RandomUtil::Range(0, 9);
        // A turn that falls into a pause is lost, not made up for later, while the loop keeps its
        // beat. A negative number from spawnDraw also skips the turn.
        if (!_isPaused.Value() && draw >= 0) SpawnTurn(draw);
        co_await Seconds(1.0 / CreatePerSecond);
    }
}

void AvoidPoopsGameController::SpawnTurn(int draw) {
    // The choice depends on the draw and on the coins created so far, whether caught or missed, so
    // the counter goes up with each coin spawned.
    if (SpawnsCoin(draw, _createCoinCount)) {
        ++_createCoinCount;
        SpawnCoin();
    } else {
        SpawnPoop();
    }
}

FallingObject* AvoidPoopsGameController::SpawnPoop() {
    MakePools();
    FallingObject* piece = _poopPool->Get();
    Ref<AvoidPoopsGameController> self(this);
    // The raw pointer is good for as long as the popup lives, because the popup owns the pool and
    // MakePools never replaces it; the callback checks self first for that reason.
    auto* pool = _poopPool.get();
    piece->returnToPool = [self, pool](FallingObject* p) {
        if (self) pool->Release(p);
    };
    glm::vec3 start{0.f};
    // Fallback height for the end of the fall, used when there is no waypoint to take it from.
    float floor = -2.7f;
    GameObject* pet = CurrentPet();
    Camera* camera = Camera::main();
    if (Transform* stand = VisualController::HasInstance()
                               ? VisualController::Instance()->GetCharacterWayPoint(IngameWaypoint::Mainroom)
                               : nullptr)
        floor = stand->Position().y;
    // The depth of the fall comes from the pet or the play model. With neither of them, or without
    // a camera, the piece starts at the world's origin.
    if (!pet && !_avoidCheese) {
        CustomLogger::Logger::LogError("CharacterManager.Instance.CurrentCharacterObj is null");
    } else if (camera) {
        // The pet is inactive during a round, but its transform still gives a position, so it is
        // asked first.
        const float z = (pet ? pet->GetTransform() : _avoidCheese->GetTransform())->Position().z;
        const float depth = std::abs(z - camera->GetTransform()->Position().z);
        const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
        const glm::vec3 left = camera->ScreenToWorldPoint({0.f, h, depth});
        const glm::vec3 right = camera->ScreenToWorldPoint({w, h, depth});
        // Half a poop is taken off each side so the sprite stays in view: an edge-to-edge span of
        // -2.8 to 2.8 leaves -2.525 to 2.525 for the centre.
        const float x = std::uniform_real_distribution<float>(
            std::min(left.x, right.x) + kPoopSize / 2,
            std::max(left.x, right.x) - kPoopSize / 2)(RandomUtil::Generator());
        start = {x, left.y + poopYOffset, z - 0.05f};
    }
    piece->GetTransform()->SetLocalEulerAngles({0, 0, 0});
    piece->SetStartPosition(start);
    piece->SetEndPosition(floor);
    // Set before StartFalling, so the piece already has its test when it begins to move.
    piece->hitTest = [self](FallingObject& p, float from) { return self && self->PoopHitsModel(p, from); };
    StartFalling(piece);
    return piece;
}

FallingObject* AvoidPoopsGameController::SpawnCoin() {
    MakePools();
    FallingObject* piece = _moneyPool->Get();
    Ref<AvoidPoopsGameController> self(this);
    auto* pool = _moneyPool.get();
    piece->returnToPool = [self, pool](FallingObject* p) {
        if (self) pool->Release(p);
    };
    auto* parent = RectTransform::Of(moneyParent.Get());
    // Without a parent rect, a 1080 by 1920 area centred on zero is assumed. In it x lies between
    // -485 and 485, the edges less half a coin, and the fall starts at y = -960 + 1920 + 80 =
    // 1040.
    const Rect local = parent ? parent->Rect() : Rect{-540, -960, 1080, 1920};
    const float x = std::uniform_real_distribution<float>(
        local.x + kCoinSize.x / 2, local.x + local.width - kCoinSize.x / 2)(RandomUtil::Generator());
    // The coin falls to the bottom of the area unless the model's position can be projected; then
    // it ends at the model's height, converted from world to screen to local units.
    float end = local.y;
    if (Camera* camera = Camera::main(); camera && parent && _avoidCheese) {
        const glm::vec3 screen = camera->WorldToScreenPoint(_avoidCheese->GetTransform()->Position());
        end = ScreenToLocal(parent, {screen.x, screen.y}).y;
    }
    piece->GetTransform()->SetLocalEulerAngles({0, 0, 0});
    piece->SetStartPosition({x, local.y + local.height + kCoinStartAbove, 0.f});
    piece->SetEndPosition(end);
    piece->hitTest = [self](FallingObject& p, float from) { return self && self->CoinHitsModel(p, from); };
    StartFalling(piece);
    return piece;
}

void AvoidPoopsGameController::StartFalling(FallingObject* piece) {
    // Listed before the fall begins: a piece that finishes at once is removed by OnFallFinished,
    // and adding it afterwards would leave a stale entry.
    _createdObjects.emplace_back(piece);
    Ref<AvoidPoopsGameController> self(this);
    piece->SetOnFallFinishedEvent([self](FallingObject* p) {
        if (self) self->OnFallFinished(p);
    });
    piece->RandomSpeed(1.f, 2.f);
    piece->StartFall();
}

bool AvoidPoopsGameController::PoopHitsModel(FallingObject& piece, float fromY) const {
    const BoxCollider* box = _characterController ? _characterController->collider.Get() : nullptr;
    if (!box || !_avoidCheese || !_avoidCheese->ActiveInHierarchy()) return false;
    const auto [lo, hi] = WorldBounds(box);
    const glm::vec3 at = piece.GetTransform()->Position();
    // About 0.22, a little less than half the drawn size of 0.275, so a near miss at the sprite's
    // edge doesn't count. The vertical test covers the whole step: with a box from -1 to 0, a poop
    // going from 1.5 to -1.5 in one frame still hits.
    const float r = kPoopSize * 0.4f;
    const bool across = at.x + r >= lo.x && at.x - r <= hi.x;
    // The poop's whole way this frame, from fromY down to where it is now.
    const bool down = at.y - r <= hi.y && fromY + r >= lo.y;
    return across && down;
}

bool AvoidPoopsGameController::CoinHitsModel(FallingObject& piece, float fromY) const {
    const BoxCollider* box = _characterController ? _characterController->collider.Get() : nullptr;
    Camera* camera = Camera::main();
    auto* rt = RectTransform::Of(piece.GetGameObject());
    if (!box || !camera || !rt || !_avoidCheese || !_avoidCheese->ActiveInHierarchy()) return false;
    const auto [lo, hi] = WorldBounds(box);
    // The model's box is projected at its middle depth and compared on the screen, the one space
    // that a world object and an interface coin share.
    const float z = (lo.z + hi.z) / 2;
    const glm::vec3 a = camera->WorldToScreenPoint({lo.x, lo.y, z});
    const glm::vec3 b = camera->WorldToScreenPoint({hi.x, hi.y, z});
    // Sorting the corners gives a proper rectangle whichever way round the projection returns
    // them.
    const Rect model =
        Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
    const Rect coin = rt->ScreenRect();
    const Rect local = rt->Rect();
    // Screen pixels per local unit, used to turn the distance fallen into pixels: a coin 110 units
    // high that covers 55 pixels gives 0.5, so a step of 60 units extends the box upwards by 30
    // pixels.
    const float perUnit = local.height > 0 ? coin.height / local.height : 1.f;
    const float climb = std::max(0.f, (fromY - piece.Height()) * perUnit);
    // The coin's box over its whole way this frame.
    return coin.x <= model.x + model.width && coin.x + coin.width >= model.x &&
           coin.y <= model.y + model.height && coin.y + coin.height + climb >= model.y;
}

void AvoidPoopsGameController::OnFallFinished(FallingObject* piece) {
    // Three outcomes end here: a hit that costs a heart, a hit that pays, and a miss, which only
    // leaves the list at the end.
    if (piece->IsHit && piece->IsDeceaseHeartObject()) {
        if (HeartSystem* hearts = heartSystem.Get()) hearts->DecreaseHeart();
        minigames::PlaySound(UIAudioType::HitPoop);
        // Holds the pieces, the model and new spawns while the camera shakes. If the lost heart
        // has already ended the game, _isPlaying is false and OnPausedChanged does nothing.
        _isPaused.SetValue(true);
        Camera* camera = Camera::main();
        CameraShake* shake = camera ? camera->GetGameObject()->GetComponent<CameraShake>() : nullptr;
        Ref<AvoidPoopsGameController> self(this);
        if (shake) {
            shake->StartShake(kShakeSeconds, kShakeMagnitude).OnFinished([self] {
                if (self) self->_isPaused.SetValue(false);
            });
        } else {
            // Without a shake component the same time is simply waited out; otherwise nothing
            // would lift the pause.
            StartRoutine([self]() -> Task<> {
                co_await Seconds(kShakeSeconds);
                if (self) self->_isPaused.SetValue(false);
            });
        }
    } else if (piece->IsHit) {
        auto* money = dynamic_cast<FallingMoney*>(piece);
        // A paying piece that isn't FallingMoney counts as a coin of the default amount.
        const int amount = money ? money->amount : kCoinAmount;
        // Money of another type is neither counted nor shown, since this game's total and result
        // are in coins.
        if (!money || money->moneyType == Data::MoneyType::Coin) {
            _collectCoin.SetValue(_collectCoin.Value() + amount);
            SetCoin(_collectCoin.Value());
            if (UIManager::HasInstance())
                UIManager::Instance()->PlayMoneyEffect(piece->GetTransform()->Position(), amount, true,
                                                       toCoinTransfrom.Get(), Data::MoneyType::Coin);
            minigames::PlaySound(UIAudioType::Coin);
        }
    }
    // References to pieces that no longer exist are cleared out in the same pass.
    std::erase_if(_createdObjects, [piece](const Ref<FallingObject>& p) { return !p || p.Get() == piece; });
}

void AvoidPoopsGameController::OnPausedChanged(bool paused) {
    // Outside a round a pause change must not move anything, which covers the reset in Initialize
    // and a shake that ends after the game is over.
    if (!_isPlaying) return;
    if (auto* controller = _characterController.Get()) controller->interactable = !paused;
    // A copy: a piece that resumes above nothing may finish and leave the list.
    const auto pieces = _createdObjects;
    for (const auto& p : pieces)
        if (FallingObject* piece = p.Get()) paused ? piece->StopFall(true) : piece->StartFall();
}

void AvoidPoopsGameController::ReleaseAll() {
    // The list is emptied before the loop, so a callback that changes it while pieces return can't
    // disturb the iteration. A second call, as in OnHide after GameOver, finds nothing to do.
    const auto pieces = std::exchange(_createdObjects, {});
    for (const auto& p : pieces)
        if (FallingObject* piece = p.Get()) {
            // These pieces are cut off in mid-air without passing through OnFallFinished, so the
            // falling state is cleared here before they go back to the pool.
            piece->IsFalling = false;
            piece->ReturnPool();
        }
}

void AvoidPoopsGameController::GameOver() {
    if (_isGameOver) return;
    _isGameOver = true;
    _isPlaying = false;
    // Has to be stored before the buttons are reset below: they ask isPlayable, and with the old
    // stamp they would pop in again right away.
    SetLastPlayTime(Clock::UtcNow());
    if (TimerSystem* timer = timerSystem.Get()) timer->StopTimer();
    for (Image* button : {leftMoveButton.Get(), rightMoveButton.Get()})
        if (button) button->GetGameObject()->SetActive(false);
    AvoidPoopsButton::ResetAll();
    if (auto* controller = _characterController.Get()) {
        controller->interactable = false;
        controller->PlayHappyFace();
    }
    // Spawning stops before the pieces are released, so no new one can appear after the screen is
    // cleared.
    _spawnPoopsCoroutine.Reset();
    ReleaseAll();
    SoundManager::StopAllMusic();
    minigames::PlaySound(UIAudioType::MiniGameFailure);
    if (GameObject* panel = gameOverPanel.Get()) panel->SetActive(true);
    // Kept in a member so that StopPlay can cancel the result if the popup closes during the
    // delay.
    _resultRoutine = OwnedRoutine::Start(this, [this] { return ShowResult(); });
}

Task<> AvoidPoopsGameController::ShowResult() {
    co_await Seconds(kGameOverSeconds);
    if (GameObject* panel = gameOverPanel.Get()) panel->SetActive(false);
    if (GameObject* result = avoidPoopsResultView.Get()) result->SetActive(true);
    PopupMiniGameReward* reward = resultReward.Get();
    if (!reward) co_return;
    Ref<AvoidPoopsGameController> self(this);
    // Closing the reward closes the whole mini game through ForcedHide, which is how a finished
    // round gets back to the home.
    reward->Setup(MiniGameRewardSetting(_collectCoin.Value(), 0, 0, [self] {
        if (self) self->ForcedHide();
    }));
    // Written after Setup, so the caught total replaces whatever Setup put into the shared text.
    if (Text* text = resultCoinText.Get()) text->SetText(ExtendClass::ToNumber(_collectCoin.Value()));
    reward->Show();
}

void AvoidPoopsGameController::StopPlay() {
    MiniGamePopup::StopPlay();
    // Cancels what could still fire later: the next spawn, the delayed result, the ready-go
    // callback and the time-out. No play time is stored here; that happens in GameOver.
    _spawnPoopsCoroutine.Reset();
    _resultRoutine.Reset();
    if (ReadyGoSystem* readyGo = readyGoSystem.Get()) readyGo->Stop();
    if (TimerSystem* timer = timerSystem.Get()) timer->StopTimer();
    _isPlaying = false;
}

void AvoidPoopsGameController::OnHide() {
    MiniGamePopup::OnHide();
    if (GameObject* pet = CurrentPet()) pet->SetActive(true);
    // Hidden, not destroyed, because the next round reuses the model.
    if (GameObject* model = _avoidCheese.Get()) model->SetActive(false);
    // Matters when the popup is closed in the middle of a round, with pieces still falling.
    ReleaseAll();
    if (GameObject* result = avoidPoopsResultView.Get()) result->SetActive(false);
    if (GameObject* panel = gameOverPanel.Get()) panel->SetActive(false);
    core::Services::Get<core::IMainUi>().SetUIVisibility(true);
    // Returns to the waypoint remembered in OnShow, undoing the move to the main room.
    if (VisualController::HasInstance()) VisualController::Instance()->MoveToWaypoint(_previousWaypoint);
    AvoidPoopsShow::IsShow().SetValue(false);
}

}  // namespace AvoidPoops
