/*
 * Sizes, moves and cuts a tower layer, and animates the bonus coin. A layer's width is that of its
 * own RectTransform, and its place is the local x of its centre; Cut changes both together. The
 * coin's motion is computed from the absolute game time, so nothing adds up from frame to frame.
 */
#include "minigames/cookietower/CookieLayer.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "minigames/cookietower/CookieTowerRules.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace minigames {

float CookieLayer::Width() const {
    const auto* rt = engine::RectTransform::Of(GetGameObject());
    return rt ? rt->SizeDelta().x : 0.f;
}

// The layer, its picture and its trigger change together, or the trigger would catch coins where
// no cookie is drawn.
void CookieLayer::SetWidth(float width) {
    if (auto* rt = engine::RectTransform::Of(GetGameObject())) rt->SetSizeDelta({width, rt->SizeDelta().y});
    if (engine::Image* image = layerImage.Get())
        if (auto* irt = engine::RectTransform::Of(image->GetGameObject()))
            irt->SetSizeDelta({width, irt->SizeDelta().y});
    if (auto* box = GetComponent<engine::BoxCollider2D>())
        box->SetSize({width, CookieTowerRules::kColliderHeight});
}

void CookieLayer::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::Image* image = layerImage.Get()) image->SetSprite(std::move(sprite));
}

float CookieLayer::X() const {
    return GetTransform()->LocalPosition().x;
}

void CookieLayer::SetX(float x) {
    glm::vec3 p = GetTransform()->LocalPosition();
    p.x = x;
    GetTransform()->SetLocalPosition(p);
}

// The width shrinks about the centre, so the centre moves half the offset away from the overhang.
// A 600 wide layer at x = 40 with 40 over on the right becomes 560 wide at x = 20, and still
// starts at -260.
void CookieLayer::Cut(float offset, bool overhangOnLeft) {
    const float width = Width();
    SetWidth(width - offset);
    SetX(X() + (overhangOnLeft ? offset * 0.5f : -offset * 0.5f));
}

void CookieLayer::OnTriggerEnter2D(engine::Collider2D& other) {
    const std::function<void()>& action = GetCoinAction;
    // Without an action the coin is left standing. The active test keeps a coin that was already
    // taken from paying twice.
    if (!action || other.GetGameObject()->Tag() != kCoinTag || !other.GetGameObject()->ActiveSelf()) return;
    other.GetGameObject()->SetActive(false);
    action();
}

void CookieTowerCoin::Place(glm::vec2 at) {
    GetTransform()->SetLocalPosition({at, 0.f});
    GetGameObject()->SetActive(true);
}

void CookieTowerCoin::Update() {
    // The picture moves; the coin's collider stays where it was put.
    engine::GameObject* picture = GetGameObject()->Find("Image");
    if (!picture) return;
    const float t = static_cast<float>(engine::Time::time());
    picture->GetTransform()->SetLocalPosition({0.f, floatAmplitude * std::sin(t * floatFrequency), 0.f});
    // An in-out sine from 1 to -1 and back, each way taking duration.
    const float flip = duration > 0 ? std::cos(glm::pi<float>() * t / duration) : 1.f;
    // A negative x scale mirrors the picture. With duration 0.75 it is full at 0 s, edge-on at
    // 0.375 s and mirrored at 0.75 s.
    picture->GetTransform()->SetLocalScale({flip, 1.f, 1.f});
}

}  // namespace minigames
