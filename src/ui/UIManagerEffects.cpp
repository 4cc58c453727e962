// UIManager's money effect and poop-clear burst, and the ready-made effect objects they take.
#include <algorithm>

#include "core/Localize.h"
#include "core/localization/Extend.h"
#include "pet/ParticlePool.h"
#include "pet/VisualController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/tween/Factory.h"
#include "platform/engine/tween/Sequence.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "ui/MoneyParticleWithText.h"
#include "ui/PopupLook.h"
#include "ui/UIManager.h"
#include "ui/UIManagerEffects.h"

using engine::GameObject;
using engine::RectTransform;

namespace {

// Half the amount label's width and a little more.
constexpr float kMoneyLabelMargin = 170.f;

// Builds one coin burst with a label child that holds an icon and an amount. The parts are stored
// in MoneyParticleWithText so that StartMoneyEffect can dress a pooled copy through it.
// RunMoneyEffect finds the label by the name "label", so the two must change together.
GameObject* MakeMoneyEffect(GameObject* parent) {
    auto* root = PopupLook::Node(UIManager::kMoneyEffectName, parent);
    PopupLook::Centre(root->GetComponent<RectTransform>(), {0, 0}, {10, 10});
    auto* ps = root->AddComponent<engine::ParticleSystem>();
    ps->Apply({.duration = 0.25f,
               .lifetime = {1.3f, 1.6f},
               .speed = {260.f, 420.f},
               .size = {54.f, 66.f},
               .shapeRadius = 30.f,
               .sprite = engine::SpriteRegistry::Get("icon_coin")});
    ps->SetAttractorStart(0.35f);
    auto* label = PopupLook::Node("label", root);
    PopupLook::Centre(label->GetComponent<RectTransform>(), {0, 90}, {260, 100});
    auto* icon = PopupLook::Node("icon", label);
    PopupLook::Centre(icon->GetComponent<RectTransform>(), {-62, 0}, {78, 78});
    auto* image = icon->AddComponent<engine::Image>();
    // The coin is just the starting sprite; StartMoneyEffect passes the coin or gem sprite for
    // each play.
    image->SetSprite(engine::SpriteRegistry::Get("icon_coin"));
    image->SetRaycastTarget(false);
    auto* textGo = PopupLook::Node("amount", label);
    PopupLook::Centre(textGo->GetComponent<RectTransform>(), {40, 0}, {160, 90});
    auto* text = textGo->AddComponent<engine::Text>();
    text->SetFontSize(58);
    text->SetBold(true);
    text->SetColor(engine::Color::White());
    text->SetOutline(PopupLook::kBrown, 4.f);
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    text->SetRaycastTarget(false);
    // The label starts at zero scale, so it stays unseen until the tween in RunMoneyEffect grows
    // it.
    label->GetTransform()->SetLocalScale(glm::vec3(0.f));
    auto* view = root->AddComponent<MoneyParticleWithText>();
    view->text.Reset(text);
    view->particleImage.Reset(ps);
    view->imageTextGroup.Reset(label);
    view->image.Reset(image);
    return root;
}

// Builds two bursts: ten puffs on the root at time 0, and five sparkles on a child at 0.05, just
// after them. The root must carry a particle system of its own, because PlayPoopClearEffect starts
// that one and StillPlaying asks it whether the effect is over.
GameObject* MakePoopClear(GameObject* parent) {
    auto* root = PopupLook::Node(UIManager::kPoopClearName, parent);
    PopupLook::Centre(root->GetComponent<RectTransform>(), {0, 0}, {10, 10});
    root->AddComponent<engine::ParticleSystem>()->Apply(
        {.duration = 0.2f,
         .lifetime = {0.5f, 0.8f},
         .speed = {180.f, 360.f},
         .size = {50.f, 90.f},
         .bursts = {{0.f, 10}},
         .shapeRadius = 24.f,
         .sprite = engine::SpriteRegistry::Get("poop_clear_puff")});
    auto* sparkles = PopupLook::Node("sparkles", root);
    PopupLook::Centre(sparkles->GetComponent<RectTransform>(), {0, 0}, {10, 10});
    sparkles->AddComponent<engine::ParticleSystem>()->Apply(
        {.duration = 0.2f,
         .lifetime = {0.6f, 0.9f},
         .speed = {240.f, 420.f},
         .size = {36.f, 56.f},
         .bursts = {{0.05f, 5}},
         .shapeRadius = 20.f,
         .sprite = engine::SpriteRegistry::Get("poop_clear_sparkle")});
    return root;
}

// An effect that was destroyed, or that has no particle system, counts as finished, so the loops
// that wait on this end instead of waiting forever.
bool StillPlaying(const engine::Ref<GameObject>& effect) {
    GameObject* g = effect.Get();
    auto* ps = g ? g->GetComponent<engine::ParticleSystem>() : nullptr;
    return ps && ps->IsAlive();
}

}  // namespace

namespace ui {

// May be called again: both templates are registered together, so finding the money effect's name
// is enough to skip both.
void RegisterEffectParticles() {
    for (const auto& e : ParticlePool::Templates())
        if (e.name == UIManager::kMoneyEffectName) return;
    ParticlePool::RegisterTemplate({UIManager::kMoneyEffectName, MakeMoneyEffect, 12});
    ParticlePool::RegisterTemplate({UIManager::kPoopClearName, MakePoopClear, 6});
}

}  // namespace ui

// Turns a point into the particle view's local coordinates. A point from an overlay canvas is
// taken as a screen point already; any other point is projected through the main camera. Without a
// camera a world point becomes screen (0, 0), and without a particle view the screen coordinates
// come back unchanged.
glm::vec2 UIManager::ToParticleViewPoint(glm::vec3 point, bool isInOverlayCanvasObject) const {
    glm::vec3 screen = point;
    if (!isInOverlayCanvasObject) {
        engine::Camera* cam = MainCamera();
        screen = cam ? cam->WorldToScreenPoint(point) : glm::vec3(0.f);
    }
    RectTransform* view = ParticleViewInstance.Get();
    if (!view) return {screen.x, screen.y};
    // Depth is set to zero, since only the place on the screen matters here and a projected point
    // may carry a distance from the camera.
    const glm::vec3 local = view->InverseTransformPoint({screen.x, screen.y, 0.f});
    return {local.x, local.y};
}

// Plays one effect at a world or overlay point. The empty callback means it takes no part in the
// stacking of PlayMoneyEffectInCanvas, so two effects at one point start at the same height.
// Without a pool or a free effect nothing is shown.
void UIManager::PlayMoneyEffect(glm::vec3 worldPos, int amount, bool isInOverlayCanvasObject,
                                engine::Transform* attractorTarget, Data::MoneyType moneyType) {
    const glm::vec2 at = ToParticleViewPoint(worldPos, isInOverlayCanvasObject);
    ParticlePool* pool = ParticlePool::Instance();
    GameObject* effect = pool ? pool->GetParticle(kMoneyEffectName) : nullptr;
    if (!effect) return;
    StartMoneyEffect(effect, at, amount, attractorTarget, moneyType, {});
}

// Stacks effects that start at the same point. positionCounters holds how many are running there,
// and each new one is raised by that many steps: three quick calls at (0, 0) get n = 0, 1 and 2
// and leave the count at 3. The key is the exact pair of floats, so points that differ slightly do
// not stack.
void UIManager::PlayMoneyEffectInCanvas(glm::vec2 localPositionInCanvas, int amount,
                                        engine::Transform* attractorTarget, Data::MoneyType moneyType) {
    // Taken first: an effect that cannot play must not lift the ones after it.
    ParticlePool* pool = ParticlePool::Instance();
    GameObject* effect = pool ? pool->GetParticle(kMoneyEffectName) : nullptr;
    if (!effect) return;
    const std::pair<float, float> key{localPositionInCanvas.x, localPositionInCanvas.y};
    const int n = positionCounters[key]++;
    const glm::vec2 at = localPositionInCanvas + glm::vec2(0.f, kMoneyStackStep * static_cast<float>(n));
    // Undoes the increment above once the effect has ended. The entry is erased at zero, so the
    // next effect starts at the unraised point again and the map does not keep old positions.
    StartMoneyEffect(effect, at, amount, attractorTarget, moneyType, [this, key] {
        auto it = positionCounters.find(key);
        if (it != positionCounters.end() && --it->second <= 0) positionCounters.erase(it);
    });
}

// Prepares a pooled effect and starts its routine. The object may still carry the state of an
// earlier play, so parent, anchors, transform, icon, amount, label scale and attractor are all set
// again here. onEnded may be empty; RunMoneyEffect calls it when the play is over.
void UIManager::StartMoneyEffect(GameObject* effect, glm::vec2 at, int amount,
                                 engine::Transform* attractorTarget, Data::MoneyType moneyType,
                                 std::function<void()> onEnded) {
    if (RectTransform* view = ParticleViewInstance.Get()) {
        effect->SetParent(view->GetGameObject(), false);
        // The amount stays readable next to a screen edge.
        const engine::Rect r = view->Rect();
        // std::clamp needs its low bound not to exceed its high one, so a view no wider than 340
        // is left unclamped. In a view from -540 to 540, an x of 500 becomes 370.
        if (r.width > 2.f * kMoneyLabelMargin)
            at.x = std::clamp(at.x, r.x + kMoneyLabelMargin, r.XMax() - kMoneyLabelMargin);
    }
    RectTransform* rt = RectTransform::Ensure(effect);
    // With both anchors in the middle, the anchored position is measured from the parent's centre.
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetAnchoredPosition(at);
    rt->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    rt->SetLocalScale(glm::vec3(1.f));
    const auto sprite =
        engine::SpriteRegistry::Get(moneyType == Data::MoneyType::Gem ? "icon_gem" : "icon_coin");
    if (auto* moneyView = effect->GetComponent<MoneyParticleWithText>()) {
        moneyView->SetIcon(sprite);
        moneyView->SetMoneyAmount(amount);
        if (GameObject* group = moneyView->imageTextGroup.Get())
            group->GetTransform()->SetLocalScale(glm::vec3(0.f));
    }
    if (auto* ps = effect->GetComponent<engine::ParticleSystem>()) {
        // The caller's target comes first, then the top bar's icon for this kind of money, and
        // otherwise none. The last case clears the attractor, or a reused effect could still fly
        // to the target of its earlier play.
        engine::Transform* target = attractorTarget;
        if (!target)
            if (TopView* top = TopViewInstance.Get()) {
                UIItem* item = moneyType == Data::MoneyType::Gem ? top->Gem.Get() : top->Coin.Get();
                if (item && item->images.count("icon"))
                    if (engine::Image* icon = item->GetImage("icon")) target = icon->GetTransform();
            }
        if (target)
            ps->SetAttractorTarget(target);
        else
            ps->ClearAttractor();
    }
    // The routine holds a Ref instead of the raw pointer because the effect can be destroyed while
    // it waits. The lambda is mutable so that it can move onEnded into the task, which means it
    // can hand the callback over just once.
    StartRoutine([this, ref = engine::Ref<GameObject>(effect), onEnded = std::move(onEnded)]() mutable {
        return RunMoneyEffect(ref, std::move(onEnded));
    });
}

// Starts the label tween and the particles after one frame, waits for the particles to die, then
// reports the end and gives the object back to the pool. The parameters are taken by value so that
// they live in the coroutine across its waits.
engine::Task<> UIManager::RunMoneyEffect(engine::Ref<GameObject> effect, std::function<void()> onEnded) {
    co_await engine::NextFrame();
    engine::tween::Sequence labelSequence;
    if (GameObject* g = effect.Get()) {
        if (GameObject* label = g->Find("label")) {
            engine::Ref<engine::Transform> target(label->GetTransform());
            // Both accessors check the Ref on each call, so a tween step after the label is
            // destroyed reads zero and writes nothing.
            auto get = [target] { return target ? target->LocalScale() : glm::vec3(0.f); };
            auto set = [target](glm::vec3 s) {
                if (target) target->SetLocalScale(s);
            };
            // The label grows to 1.5 in 0.25, holds for 1 and shrinks in 0.25, 1.5 in all, which
            // is close to the coins' lifetime of 1.3 to 1.6. The sequence is linked to the effect
            // object.
            labelSequence.Append(engine::tween::To(get, set, glm::vec3(1.5f), 0.25f))
                .AppendInterval(1.f)
                .Append(engine::tween::To(get, set, glm::vec3(0.f), 0.25f))
                .SetLink(*g);
        }
        if (auto* ps = g->GetComponent<engine::ParticleSystem>()) ps->Play();
    }
    // A plain frame loop: g++ 12 destroys a capturing temporary inside a co_await twice.
    while (StillPlaying(effect)) co_await engine::NextFrame();
    // Called even when the effect was destroyed during the wait; otherwise the count in
    // positionCounters would stay raised and later effects at that point would start too high.
    if (onEnded) onEnded();
    if (GameObject* g = effect.Get())
        if (ParticlePool* pool = ParticlePool::Instance()) pool->ReturnParticle(kMoneyEffectName, g);
}

// Plays the burst at once and lists it as playing, so that ReturnPlayingPoopParticles can take it
// back before it ends.
void UIManager::PlayPoopClearEffect(glm::vec3 worldPos, bool isInOverlayCanvasObject) {
    const glm::vec2 at = ToParticleViewPoint(worldPos, isInOverlayCanvasObject);
    ParticlePool* pool = ParticlePool::Instance();
    GameObject* effect = pool ? pool->GetParticle(kPoopClearName) : nullptr;
    if (!effect) return;
    if (RectTransform* parent = UIObjectPool.Get()) effect->SetParent(parent->GetGameObject(), false);
    RectTransform* rt = RectTransform::Ensure(effect);
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetAnchoredPosition(at);
    rt->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    rt->SetLocalScale(glm::vec3(1.f));
    if (auto* ps = effect->GetComponent<engine::ParticleSystem>()) ps->Play();
    // Listed before the routine starts, because RunPoopClearEffect takes a missing entry to mean
    // that the effect has already been returned.
    playingPoopParticleList.emplace_back(effect);
    StartRoutine([this, ref = engine::Ref<GameObject>(effect)] { return RunPoopClearEffect(ref); });
}

engine::Task<> UIManager::RunPoopClearEffect(engine::Ref<GameObject> effect) {
    while (StillPlaying(effect)) co_await engine::NextFrame();
    // A room change may have taken it back already.
    auto it = std::find(playingPoopParticleList.begin(), playingPoopParticleList.end(), effect);
    if (it == playingPoopParticleList.end()) co_return;
    // Whoever removes the entry returns the object, which keeps one play from being returned
    // twice.
    playingPoopParticleList.erase(it);
    if (GameObject* g = effect.Get())
        if (ParticlePool* pool = ParticlePool::Instance()) pool->ReturnParticle(kPoopClearName, g);
}

void UIManager::ReturnPlayingPoopParticles() {
    std::deque<engine::Ref<GameObject>> playing;
    // Emptying the member first makes each waiting RunPoopClearEffect find no entry and leave
    // without returning its effect again.
    playing.swap(playingPoopParticleList);
    ParticlePool* pool = ParticlePool::Instance();
    for (auto& r : playing)
        if (GameObject* g = r.Get(); g && pool) {
            // Particles still in flight are dropped, so the object does not go back to the pool in
            // the middle of a burst.
            if (auto* ps = g->GetComponent<engine::ParticleSystem>()) ps->Clear();
            pool->ReturnParticle(kPoopClearName, g);
        }
}
