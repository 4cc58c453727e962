#include "pet/SpinTrail.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/world/SpriteRenderer.h"
#include "platform/world/WorldPainter.h"

namespace {

engine::GameObject* FindChild(engine::GameObject* parent, const char* name) {
    for (size_t i = 0; i < parent->ChildCount(); ++i)
        if (engine::GameObject* c = parent->GetChild(i); c->Name() == name) return c;
    return nullptr;
}

// A lavender tint, so the copies read as motion rather than as more pets.
constexpr engine::Color kGhostTint{0.8f, 0.72f, 1.f, 1.f};
constexpr float kGhostAlpha[SpinTrail::GhostCount] = {0.6f, 0.6f, 0.3f};
// How far to the side (model units) the copies stand at full speed.
constexpr float kGhostSpread = 0.11f;
// The speed lines' size in model units (the pet is about one unit tall) and their own turning speed.
constexpr float kWhirlSize = 1.7f;
constexpr float kWhirlTurnsPerSecond = 2.5f;

}  // namespace

void SpinTrail::Begin(engine::Transform* model) {
    End();
    if (!model) return;
    _model.Reset(model);
    engine::GameObject* holder = model->GetGameObject()->Parent();
    if (!holder) holder = model->GetGameObject();
    engine::GameObject* body = FindChild(model->GetGameObject(), "Body");
    auto* bodySprite = body ? body->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (bodySprite) {
        for (int i = 0; i < GhostCount; ++i) {
            auto* ghost = engine::GameObject::Create(std::string(GhostName) + std::to_string(i), holder);
            auto* copy = engine::GameObject::Create("Body", ghost);
            // Each copy a little further back, so the body itself stays in front.
            copy->GetTransform()->SetLocalPosition(body->GetTransform()->LocalPosition() +
                                                   glm::vec3(0.f, 0.f, 0.015f * static_cast<float>(i + 1)));
            auto* sr = copy->AddComponent<engine::SpriteRenderer>();
            sr->SetSprite(bodySprite->GetSprite());
            sr->SetPixelsPerUnit(bodySprite->PixelsPerUnit());
            sr->SetColor(kGhostTint.WithAlpha(0.f));
            _ghosts.emplace_back(ghost);
        }
    }
    auto* whirl = engine::GameObject::Create(WhirlName, holder);
    auto* sr = whirl->AddComponent<engine::SpriteRenderer>();
    _whirlFrames.clear();
    for (int i = 0; i < kWhirlFrames; ++i)
        _whirlFrames.push_back(engine::SpriteRegistry::Get("evo_whirl_" + std::to_string(i)));
    auto sprite = _whirlFrames.front();
    sr->SetSprite(sprite);
    // Behind the body, at its middle.
    _centre = (body ? body->GetTransform()->LocalPosition() : glm::vec3(0.f, 0.45f, 0.f)) +
              glm::vec3(0.f, 0.f, 0.06f);
    whirl->GetTransform()->SetLocalPosition(model->LocalPosition() + _centre * model->LocalScale());
    // One size throughout: each new drawn size of the lines would be drawn afresh, in the frame.
    _whirlScale = model->LocalScale();
    whirl->GetTransform()->SetLocalScale(_whirlScale);
    if (sprite && sprite->Width() > 0) sr->SetPixelsPerUnit(static_cast<float>(sprite->Width()) / kWhirlSize);
    sr->SetColor(engine::Color::White().WithAlpha(0.f));
    // Every frame of the turn is drawn by the workers now, not met one by one while it spins.
    engine::WorldPainter::PrefetchSprites(*sr, _whirlFrames);
    _whirl.Reset(whirl);
    _whirlAngle = 0.f;
}

void SpinTrail::Update(float yaw, float speed, float strength) {
    engine::Transform* model = _model.Get();
    if (!model) return;
    strength = std::clamp(strength, 0.f, 1.f);
    for (int i = 0; i < static_cast<int>(_ghosts.size()); ++i) {
        engine::GameObject* ghost = _ghosts[static_cast<size_t>(i)].Get();
        if (!ghost) continue;
        engine::Transform* t = ghost->GetTransform();
        const float behind = yaw - speed * GhostLagSeconds * static_cast<float>(i + 1);
        // The copies fan out to both sides, as a cartoon blurs a fast turn.
        const float side =
            (i % 2 == 0 ? -1.f : 1.f) * kGhostSpread * static_cast<float>(i / 2 + 1) * strength;
        t->SetLocalPosition(model->LocalPosition() + glm::vec3(side, 0.f, 0.f) * model->LocalScale());
        // A flat body turned about its upright axis is the body narrowed (a faint copy's back looks as
        // its front): drawn so, a copy is a plain rectangle, which the software renderer copies many
        // times faster than a turned or mirrored quad.
        glm::vec3 scale = model->LocalScale();
        scale.x *= std::abs(std::cos(glm::radians(behind)));
        t->SetLocalScale(scale);
        t->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        if (engine::GameObject* copy = ghost->ChildCount() ? ghost->GetChild(0) : nullptr)
            if (auto* sr = copy->GetComponent<engine::SpriteRenderer>())
                sr->SetColor(kGhostTint.WithAlpha(kGhostAlpha[i] * strength));
    }
    if (engine::GameObject* whirl = _whirl.Get()) {
        _whirlAngle -= 360.f * kWhirlTurnsPerSecond * strength * engine::Time::deltaTime();
        // The lines repeat every quarter turn: the turn is shown by frames drawn ahead, turned a step
        // each, rather than by turning one picture every frame.
        const float quarter = std::fmod(std::fmod(-_whirlAngle, 90.f) + 90.f, 90.f);
        const int frame = std::clamp(static_cast<int>(quarter / (90.f / kWhirlFrames)), 0, kWhirlFrames - 1);
        whirl->GetTransform()->SetLocalPosition(model->LocalPosition() + _centre * model->LocalScale());
        if (auto* sr = whirl->GetComponent<engine::SpriteRenderer>()) {
            if (frame < static_cast<int>(_whirlFrames.size()) && _whirlFrames[frame])
                sr->SetSprite(_whirlFrames[frame]);
            sr->SetColor(engine::Color::White().WithAlpha(0.85f * strength));
        }
    }
}

void SpinTrail::End() {
    for (auto& ghost : _ghosts)
        if (engine::GameObject* g = ghost.Get()) engine::Destroy(g);
    _ghosts.clear();
    if (engine::GameObject* w = _whirl.Get()) engine::Destroy(w);
    _whirl.Reset();
    _whirlFrames.clear();
    _model.Reset();
}
