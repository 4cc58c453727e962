#include "pet/SpinTrail.h"

#include <algorithm>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/world/SpriteRenderer.h"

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
    auto sprite = engine::SpriteRegistry::Get("evo_whirl");
    sr->SetSprite(sprite);
    // Behind the body, at its middle.
    _centre = (body ? body->GetTransform()->LocalPosition() : glm::vec3(0.f, 0.45f, 0.f)) +
              glm::vec3(0.f, 0.f, 0.06f);
    whirl->GetTransform()->SetLocalPosition(model->LocalPosition() + _centre * model->LocalScale());
    if (sprite && sprite->Width() > 0) sr->SetPixelsPerUnit(static_cast<float>(sprite->Width()) / kWhirlSize);
    sr->SetColor(engine::Color::White().WithAlpha(0.f));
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
        t->SetLocalScale(model->LocalScale());
        t->SetLocalRotation(glm::angleAxis(glm::radians(behind), glm::vec3(0, 1, 0)));
        if (engine::GameObject* copy = ghost->ChildCount() ? ghost->GetChild(0) : nullptr)
            if (auto* sr = copy->GetComponent<engine::SpriteRenderer>())
                sr->SetColor(kGhostTint.WithAlpha(kGhostAlpha[i] * strength));
    }
    if (engine::GameObject* whirl = _whirl.Get()) {
        _whirlAngle -= 360.f * kWhirlTurnsPerSecond * strength * engine::Time::deltaTime();
        whirl->GetTransform()->SetLocalRotation(
            glm::angleAxis(glm::radians(_whirlAngle), glm::vec3(0, 0, 1)));
        whirl->GetTransform()->SetLocalPosition(model->LocalPosition() + _centre * model->LocalScale());
        whirl->GetTransform()->SetLocalScale(model->LocalScale() * (0.85f + 0.15f * strength));
        if (auto* sr = whirl->GetComponent<engine::SpriteRenderer>())
            sr->SetColor(engine::Color::White().WithAlpha(0.85f * strength));
    }
}

void SpinTrail::End() {
    for (auto& ghost : _ghosts)
        if (engine::GameObject* g = ghost.Get()) engine::Destroy(g);
    _ghosts.clear();
    if (engine::GameObject* w = _whirl.Get()) engine::Destroy(w);
    _whirl.Reset();
    _model.Reset();
}
