/*
 * Runs the stacking game: a layer slides across the canvas, a press drops it, and the rules decide
 * whether it lands whole, is cut or ends the play. OnShow prepares once and calls SetGame a frame
 * later, which clears the canvas and lays the base; after that each successful Drop settles
 * currentLayer and spawns the next. Update moves the sliding layer and the sinking canvas.
 * isMoving is the shared gate: while it is false no layer slides and presses do nothing. GameOver
 * leads to the result after a delay.
 */
#include "minigames/cookietower/CookieTowerGameController.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/RandomUtil.h"
#include "core/audio/SoundManager.h"
#include "minigames/FieldLayout.h"
#include "minigames/MiniGameLook.h"
#include "minigames/MiniGameResultFlow.h"
#include "minigames/MiniGameSound.h"
#include "minigames/ReadyGoSystem.h"
#include "minigames/cookietower/CookieDropArea.h"
#include "minigames/cookietower/CookieLayer.h"
#include "minigames/cookietower/CookieTowerField.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Factory.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/PopupLook.h"
#include "ui/UIManager.h"

namespace minigames {

using namespace PopupLook;
using engine::GameObject;

namespace {
constexpr float kBaseY = -640.f;  // where the base layer stands in the popup, below the middle
}

UIPopup* CookieTowerGameController::Build(GameObject* parent) {
    GameObject* root = MiniGameLook::PopupRoot("CookieTowerGameController", parent, 0.f);
    if (GameObject* dim = root->Find("Dim"))
        dim->GetComponent<engine::Image>()->SetColor(engine::Color::FromHex(0xFFF4E6));
    auto* popup = root->AddComponent<CookieTowerGameController>();

    // The whole play area takes the presses; the header's buttons lie above it.
    GameObject* area = Node("SetCookieLayerButton", root);
    Stretch(area->GetComponent<engine::RectTransform>());
    // Fully transparent: nothing is seen, but the presses have an image to hit.
    area->AddComponent<engine::Image>()->SetColor(engine::Color(1.f, 1.f, 1.f, 0.f));
    engine::Ref<CookieTowerGameController> self(popup);
    area->AddComponent<CookieDropArea>()->onPointerDown = [self] {
        if (self) self->Drop();
    };
    popup->setCookieLayerButton.Reset(area);

    GameObject* templates = Node("Templates", root);
    templates->SetActive(false);
    GameObject* plate = Node("Plate", root);
    // The plate's top edge is at -710 + 30 = -680, while the base layer reaches down to -640 - 60
    // = -700. The tower is built after the plate, so the base covers those 20 units and seems to
    // rest on it.
    Centre(plate->GetComponent<engine::RectTransform>(), {0, kBaseY - 70}, {760, 60});
    plate->AddComponent<engine::Image>()->SetSprite(engine::SpriteRegistry::Get("cookie_plate"));
    plate->GetComponent<engine::Image>()->SetType(engine::Image::Type::Sliced);
    plate->GetComponent<engine::Image>()->SetRaycastTarget(false);
    CookieTowerField field = CookieTowerField::Build(root, templates, {0.f, kBaseY});
    popup->canvasTransform.Reset(field.canvas);
    popup->cookieLayerPrefab.Reset(field.layerTemplate);
    popup->cookieTowerCoinPrefab.Reset(field.coinTemplate);

    MiniGameLook::Header(popup, root, -150, true);
    popup->readyGoSystem.Reset(MiniGameLook::ReadyGo(root, {0, 0}));
    popup->touchBlockObj.Reset(TouchBlocker(root));

    popup->gameOverPanel.Reset(GameOverPanel(root, {0, 200}));
    popup->WireCloseButton();
    return popup;
}

float CookieTowerGameController::CanvasHeight() const {
    return kPlayHeight;
}

void CookieTowerGameController::OnShow() {
    MiniGamePopup::OnShow();
    // Stays on until the ready and go signs are over; the end action in SetGame takes it off.
    if (GameObject* block = touchBlockObj.Get()) block->SetActive(true);
    // Must come before the routine, as SetGame uses the canvas position and the look picker
    // prepared here.
    Init();
    _start = engine::OwnedRoutine::Start(this, [this] { return StartNextFrame(); });
}

engine::Task<> CookieTowerGameController::StartNextFrame() {
    // _start owns this wait, so a StopPlay during it keeps SetGame from running.
    co_await engine::NextFrame();
    SetGame();
}

void CookieTowerGameController::Init() {
    // Once for each popup: read again after a play, the canvas position could be a lowered one,
    // and the next tower would start too low.
    if (isInit) return;
    isInit = true;
    if (GameObject* canvas = canvasTransform.Get()) canvasInitPos = canvas->GetTransform()->LocalPosition();
    picker_.emplace(CookieTowerField::kLookCount);
    CreateCounters(true);
}

void CookieTowerGameController::SetGame() {
    GameObject* canvas = canvasTransform.Get();
    if (!canvas) return;
    canvas->GetTransform()->SetLocalPosition(canvasInitPos);
    // Without this, the next Update would put the last play's lowering back on the canvas.
    lowering_.Reset(0.f);
    rules_.Reset();
    gameOver_ = false;
    ShowScore(0);
    SetCoin(0);
    // Goes from the last child to the first, because each removal shortens the list.
    for (size_t i = canvas->ChildCount(); i > 0; --i) engine::DestroyImmediate(canvas->GetChild(i - 1));
    previousLayer = MakeLayer(0.f, 0.f, CookieTowerField::kLayerWidth);
    SpawnLayer();
    SpawnCoin();
    minigames::PlayMusic(BGMAudioType::MiniGameCookieTower);
    // SpawnLayer has just set this to true; it is taken back so that the first layer waits at the
    // edge until the signs are over.
    isMoving = false;
    if (ReadyGoSystem* readyGo = readyGoSystem.Get()) {
        engine::Ref<CookieTowerGameController> self(this);
        readyGo->StartAnimate([self] {
            if (!self) return;
            self->isMoving = true;
            if (GameObject* block = self->touchBlockObj.Get()) block->SetActive(false);
        });
    }
}

// Makes the base, the sliding layers and the cut slices alike. Each call takes the next look from
// the picker, and the result is null when the template or the canvas is gone.
CookieLayer* CookieTowerGameController::MakeLayer(float x, float y, float width) {
    GameObject* prefab = cookieLayerPrefab.Get();
    GameObject* canvas = canvasTransform.Get();
    if (!prefab || !canvas) return nullptr;
    GameObject* g = engine::Instantiate(prefab, canvas);
    auto* layer = g->GetComponent<CookieLayer>();
    layer->SetSprite(engine::SpriteRegistry::Get(CookieTowerField::LookName(picker_ ? picker_->Next() : 0)));
    layer->SetWidth(width);
    g->GetTransform()->SetLocalPosition({x, y, 0.f});
    engine::Ref<CookieTowerGameController> self(this);
    layer->GetCoinAction = [self] {
        if (self) self->AddCoins(10);
    };
    // Switched on last, so the trigger first appears with its final width and place and with its
    // coin action set.
    g->SetActive(true);
    return layer;
}

void CookieTowerGameController::SpawnLayer() {
    const bool fromLeft = RandomUtil::Range(0, 2) == 0;
    x_ = fromLeft ? -CookieTowerRules::kSweepBound : CookieTowerRules::kSweepBound;
    // The sign is matched to the side, so the layer starts inwards whichever way the last one was
    // moving.
    speed = fromLeft ? std::abs(speed) : -std::abs(speed);
    currentLayer = MakeLayer(x_, rules_.NextLayerHeight(), rules_.NextLayerWidth());
    isMoving = true;
}

void CookieTowerGameController::SpawnCoin() {
    GameObject* prefab = cookieTowerCoinPrefab.Get();
    GameObject* canvas = canvasTransform.Get();
    if (!prefab || !canvas) return;
    GameObject* g = engine::Instantiate(prefab, canvas);
    g->GetComponent<CookieTowerCoin>()->Place({0.f, rules_.CoinHeight()});
}

void CookieTowerGameController::Update() {
    if (GameObject* canvas = canvasTransform.Get()) {
        // Comes before the isMoving test, so the canvas goes on sinking while no layer slides. The
        // place is always the start plus the whole offset, never a step added to the last place.
        const float y = lowering_.Advance(engine::Time::deltaTime());
        canvas->GetTransform()->SetLocalPosition(canvasInitPos + glm::vec3(0.f, y, 0.f));
    }
    if (!isMoving) return;
    CookieLayer* layer = currentLayer.Get();
    if (!layer) return;
    CookieTowerRules::Slide(x_, speed, engine::Time::deltaTime());
    layer->SetX(x_);
}

// Sends a piece down, turning and fading over the same time. The tweens hold bare pointers, and
// SetGame destroys the pieces, which is why each tween is linked to the piece's object.
void CookieTowerGameController::Fall(CookieLayer* piece, float turnDegrees) {
    if (!piece) return;
    // A falling piece must not collect coins on its way down.
    piece->GetCoinAction = nullptr;
    engine::Transform* t = piece->GetTransform();
    GameObject* g = piece->GetGameObject();
    // -25 is the height to reach, not the distance: a piece at 455 falls 480 units in the same
    // time as one at 95 falls 120.
    engine::tween::To([t] { return t->LocalPosition().y; },
                      [t](float y) {
                          glm::vec3 p = t->LocalPosition();
                          p.y = y;
                          t->SetLocalPosition(p);
                      },
                      -25.f, kSliceFall)
        .SetEase(engine::tween::Ease::Linear)
        .SetLink(*g);
    engine::tween::To(
        [t] { return glm::degrees(glm::eulerAngles(t->LocalRotation()).z); },
        [t](float z) { t->SetLocalRotation(glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1))); },
        turnDegrees, kSliceFall)
        .SetEase(engine::tween::Ease::Linear)
        .SetLink(*g);
    // The end of the fade switches the piece off; it stays a child of the canvas until the next
    // SetGame.
    if (engine::Image* image = piece->layerImage.Get()) {
        engine::tween::To([image] { return image->GetColor().a; },
                          [image](float a) {
                              engine::Color c = image->GetColor();
                              c.a = a;
                              image->SetColor(c);
                          },
                          0.f, kSliceFall)
            .SetEase(engine::tween::Ease::Linear)
            .SetLink(*g)
            .OnComplete([g] { g->SetActive(false); });
    }
}

void CookieTowerGameController::Drop() {
    if (!isMoving || gameOver_) return;
    CookieLayer* layer = currentLayer.Get();
    if (!layer) return;
    // Stops Update from moving the dropped layer; SpawnLayer opens the gate again for the next
    // one.
    isMoving = false;
    speed = std::abs(speed);
    // The score, the coin's height and the next layer's size are read from rules_ after this call,
    // so it has to come first.
    const CookieTowerRules::Drop d = rules_.DropAt(layer->X());
    if (d.gameOver) {
        GameOver();
        return;
    }
    // The layer's top edge is measured from the base, not from the screen: a centre at 240 gives
    // 300. Once the limit is passed, each further layer that lands sinks the canvas by one layer
    // pitch, which keeps the top of the tower in view.
    if (layer->GetTransform()->LocalPosition().y + CookieTowerField::kLayerHeight * 0.5f >
        CanvasHeight() * 0.5f)
        lowering_.Lower(CookieTowerRules::kLayerPitch);
    minigames::PlaySound(UIAudioType::CookieTowerCorrect);
    if (d.cut) {
        // The overhang falls away as a slice of its own; the layer keeps the rest.
        const float width = layer->Width();
        // The centre of the overhang alone. A 600 wide layer at x = 40 with 40 over on the right
        // gives 40 + 300 - 20 = 320, a slice from 300 to 340.
        const float sliceX = d.overhangOnLeft ? layer->X() - width * 0.5f + d.offset * 0.5f
                                              : layer->X() + width * 0.5f - d.offset * 0.5f;
        CookieLayer* slice = MakeLayer(sliceX, layer->GetTransform()->LocalPosition().y, d.offset);
        if (slice) {
            // MakeLayer gave the slice the picker's next look, so it takes over the sprite of the
            // layer it came from.
            if (engine::Image* from = layer->layerImage.Get()) slice->SetSprite(from->GetSprite());
            Fall(slice, d.overhangOnLeft ? 45.f : -45.f);
        }
        // Last, because the slice's place is worked out from the uncut width and position.
        layer->Cut(d.offset, d.overhangOnLeft);
    } else {
        engine::Transform* t = layer->GetTransform();
        // A landing without a cut keeps its full width and glides to the place the rules give. The
        // next layer does not wait for the glide.
        engine::tween::To([t] { return t->LocalPosition().x; },
                          [t](float x) {
                              glm::vec3 p = t->LocalPosition();
                              p.x = x;
                              t->SetLocalPosition(p);
                          },
                          d.glideToX, kGlide)
            .SetEase(engine::tween::Ease::OutQuad)
            .SetLink(*layer->GetGameObject());
    }
    ShowScore(rules_.ShownScore());
    if (d.coinDue) SpawnCoin();
    AddCoins(1);
    layer->GetCoinAction = nullptr;  // a placed layer catches no more coins
    previousLayer = layer;
    SpawnLayer();
}

void CookieTowerGameController::GameOver() {
    // Blocks further presses; SetGame clears it for a new play. No new layer is spawned from here,
    // so the cycle ends.
    gameOver_ = true;
    SoundManager::StopAllMusic();
    minigames::PlaySound(UIAudioType::MiniGameFailure);
    Fall(currentLayer.Get(), -45.f);
    engine::Ref<CookieTowerGameController> self(this);
    auto showPanel = [self] {
        if (self)
            if (GameObject* panel = self->gameOverPanel.Get()) panel->SetActive(true);
    };
    // The panel is shown by the touch block's callback; without a UIManager, showPanel is called
    // directly below instead.
    if (UIManager::HasInstance())
        UIManager::Instance()->BlockScreenTouchForDuration(kBlockAfterEnd, std::nullopt, showPanel);
    _gameOver = engine::OwnedRoutine::Start(this, [this] { return GameOverFlow(); });
    if (!UIManager::HasInstance()) showPanel();
}

engine::Task<> CookieTowerGameController::GameOverFlow() {
    co_await engine::Seconds(kGameOverDelay);
    if (GameObject* panel = gameOverPanel.Get()) panel->SetActive(false);
    // The score is read after the wait, so rules_ must keep its state until then.
    MiniGameResultFlow::ShowResult(*this, kHighScoreKey, rules_.ShownScore());
}

// Drops a start or a result that is still pending, so neither SetGame nor ShowResult comes after
// the play was stopped.
void CookieTowerGameController::StopPlay() {
    MiniGamePopup::StopPlay();
    _start.Reset();
    _gameOver.Reset();
    isMoving = false;
}

}  // namespace minigames
