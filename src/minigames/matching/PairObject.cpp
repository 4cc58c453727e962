/*
 * Runs one tappable piece: its picture, its button, its effects and the steady pull on its body.
 * Init has to run first, because it looks up the parts that the other methods use and ties the
 * piece to two flags shared by the whole game. After that Setup can be called again and again to
 * give the same piece a new picture. Each method checks its part before use, so a prefab without a
 * ring or a particle system still works.
 */
#include "minigames/matching/PairObject.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics2d/Math2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace minigames {

namespace {
const engine::Color kGrey(0.55f, 0.55f, 0.55f, 1.f);
}

void PairObject::Init(std::function<void(PairObject&)> onClick,
                      const engine::rx::ReactiveProperty<bool>& matchPlaying,
                      const engine::rx::ReactiveProperty<bool>& hintOn) {
    engine::GameObject* g = GetGameObject();
    if (engine::GameObject* picture = g->Find("Image")) {
        image_ = picture->GetComponent<engine::Image>();
        if (engine::Image* image = image_.Get()) image->SetAlphaHitTestMinimumThreshold(kHitAlpha);
    }
    if (engine::GameObject* ring = g->Find("RotateEffect")) rotateEffectObj_ = ring;
    particle_ = g->GetComponentInChildren<engine::ParticleSystem>(true);
    button_ = g->GetComponent<engine::Button>();
    body_ = g->GetComponent<engine::Rigidbody2D>();
    // The listener holds a Ref and not a bare pointer, and reports nothing once the Ref comes back
    // empty. Without a button on the object, onClick is never called.
    if (engine::Button* button = button_.Get()) {
        engine::Ref<PairObject> self(this);
        button->onClick().AddListener(engine::Delegate<void()>([self, onClick = std::move(onClick)] {
            if (PairObject* piece = self.Get(); piece && onClick) onClick(*piece);
        }));
    }
    // Both subscriptions capture this, so AddTo binds them to the piece's own lifetime.
    matchPlaying.Subscribe([this](const bool& playing) { isStopFixedUpdate = playing; }).AddTo(*this);
    hintOn.Subscribe([this](const bool& on) { SetActiveButton(!on); }).AddTo(*this);
}

void PairObject::Setup(int value, std::shared_ptr<engine::Sprite> sprite) {
    idx = value;
    // A reused piece may still carry the ring or the grey of an earlier hint, so both are cleared
    // here. The local scale is left as it is.
    SetActiveRotateEffect(false);
    SetActiveButton(true);
    if (engine::Image* image = image_.Get()) image->SetSprite(std::move(sprite));
    SetActiveImage(true);
}

void PairObject::SetActiveButton(bool active) {
    // The flag is stored even when there is no button, so IsButtonActive reports the last request.
    buttonActive_ = active;
    if (engine::Button* button = button_.Get()) button->SetInteractable(active);
    if (engine::Image* image = image_.Get()) image->SetColor(active ? engine::Color::White() : kGrey);
}

void PairObject::SetActiveImage(bool active) {
    // Switches only the child that holds the picture; the piece's own object, with its body and
    // button, stays active.
    if (engine::Image* image = image_.Get()) image->GetGameObject()->SetActive(active);
}

void PairObject::SetActiveRotateEffect(bool active) {
    if (engine::GameObject* ring = rotateEffectObj_.Get()) ring->SetActive(active);
}

void PairObject::PlayMatchingParticle() {
    if (engine::ParticleSystem* p = particle_.Get()) {
        p->GetGameObject()->SetActive(true);
        p->Play();
    }
}

void PairObject::PlayHintAnimation() {
    // The hint flag greys every subscribed piece, this one too, so this call must come after the
    // flag is raised for the hinted piece to stay bright and tappable.
    SetActiveButton(true);
    GetTransform()->SetLocalScale({kHintScale, kHintScale, 1.f});
    SetActiveRotateEffect(true);
}

void PairObject::FixedUpdate() {
    if (isStopFixedUpdate) return;
    // The pull has the same strength at any distance, since only the direction is taken from the
    // position: a body at (3, 4) gets (-0.6, -0.8) * 6000 = (-3600, -4800).
    engine::Rigidbody2D* body = body_.Get();
    if (!body) return;
    // Towards the field's centre, the local origin; a piece right on it is pulled nowhere.
    body->AddForce(engine::SafeNormalize(-body->Position()) * attractForce);
}

}  // namespace minigames
