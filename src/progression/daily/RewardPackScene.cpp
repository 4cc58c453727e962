/*
 * Builds the reward packs as a small tree of objects under the living room and hands them to a
 * RewardPackController on its root. The helpers create nodes and sprites, GiftBox and Bag assemble
 * one pack each, and BuildRewardPacks adds the spawn points and fills the controller's map by pack
 * type. Each pack is left inactive. Init is not called here, so the returned controller has not
 * started its spawn routine yet.
 */
#include "progression/daily/RewardPackScene.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/SpriteRenderer.h"
#include "progression/daily/GiftBoxController.h"
#include "progression/daily/RewardPackController.h"
#include "progression/daily/RewardPackObject.h"

using engine::GameObject;

namespace progression {

namespace {
// In front of the poops on the floor, under the bubbles.
constexpr int kPackOrder = 22;
// Higher than kPackOrder, so the bubble is drawn over the bag it belongs to.
constexpr int kBubbleOrder = 26;

// The position is local to the parent, so moving a pack's root carries its sprite, bubble and text
// along.
GameObject* Node(const std::string& name, GameObject* parent, glm::vec3 at = glm::vec3(0.f)) {
    auto* g = GameObject::Create(name, parent);
    g->GetTransform()->SetLocalPosition(at);
    return g;
}

// Scales the node itself, which also scales whatever is put under it; Bag has to undo this for the
// bubble's text.
void Sprite(GameObject* g, const std::string& sprite, int order, float scale) {
    g->GetTransform()->SetLocalScale({scale, scale, 1.f});
    auto* sr = g->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(engine::SpriteRegistry::Get(sprite));
    sr->SetSortingOrder(order);
}

GameObject* GiftBox(GameObject* parent) {
    auto* box = Node("GiftBox", parent);
    // The sprite sits on a child of its own, so its 0.55 scale does not shrink the collider on the
    // box's root.
    Sprite(Node("Box", box, {0.f, 0.25f, 0.f}), "giftbox", kPackOrder, 0.55f);
    auto* boxCollider = box->AddComponent<engine::BoxCollider>();
    boxCollider->SetSize({0.8f, 0.9f, 0.4f});
    boxCollider->SetCenter({0.f, 0.25f, 0.f});
    auto* animator = box->AddComponent<engine::Animator>();
    animator->LoadController("giftbox");
    auto* controller = box->AddComponent<GiftBoxController>();
    controller->_animator.Reset(animator);
    box->SetActive(false);
    return box;
}

GameObject* Bag(GameObject* parent, const std::string& name, RewardPackType type, const std::string& sprite) {
    auto* bag = Node(name, parent);
    Sprite(Node("Bag", bag, {0.f, 0.22f, 0.f}), sprite, kPackOrder, 0.5f);
    // The bag and its bubble take the tap.
    auto* bagCollider = bag->AddComponent<engine::BoxCollider>();
    // Centred at 0.65 with a height of 1.8, the collider reaches from -0.25 to 1.55, which takes
    // in the bubble's centre at 1.05.
    bagCollider->SetSize({0.9f, 1.8f, 0.4f});
    bagCollider->SetCenter({0.f, 0.65f, 0.f});
    auto* pack = bag->AddComponent<RewardPackObject>();
    pack->rewardPackType = type;
    // The bubble above the bag, with its text on a small world-space canvas.
    auto* talk = Node("Talk", bag, {0.f, 1.05f, -0.05f});
    Sprite(talk, "bubble", kBubbleOrder, 0.62f);
    auto* label = Node("Text", talk, {0.f, 0.05f, -0.01f});
    label->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
    auto* rt = engine::RectTransform::Of(label);
    // Sizes here are canvas units. The scale below divides by 0.62 to cancel the bubble's own
    // scale, so one unit is 0.0058 in the bag's space and 150 units come to 0.87.
    rt->SetSizeDelta({150.f, 100.f});
    // 150 canvas units across the bubble's 0.9 world units.
    label->GetTransform()->SetLocalScale(glm::vec3(0.0058f / 0.62f));
    auto* text = label->AddComponent<engine::Text>();
    text->SetFontSize(32);
    text->SetBold(true);
    text->SetColor(engine::Color::FromHex(0x5A4636));
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    // RewardPackObject reaches its bubble and label only through these two references.
    pack->talkObj.Reset(talk);
    pack->rewardText.Reset(text);
    bag->SetActive(false);
    return bag;
}
}  // namespace

RewardPackController* BuildRewardPacks(GameObject& livingRoom) {
    auto* root = Node("RewardPacks", &livingRoom);
    auto* controller = root->AddComponent<RewardPackController>();
    // On the floor to either side of the pet, clear of the sofa's seat and the two poop spots.
    for (glm::vec3 at : {glm::vec3(1.1f, -3.25f, -2.3f), glm::vec3(-1.2f, -3.25f, -2.3f)})
        controller->giftboxSpawnPoints.emplace_back(Node("GiftBoxPoint", root, at));
    // The bag points lie 0.1 further out than the gift box points on both sides, at the same
    // height and depth.
    for (glm::vec3 at : {glm::vec3(1.2f, -3.25f, -2.3f), glm::vec3(-1.3f, -3.25f, -2.3f)})
        controller->rewardbagSpawnPoints.emplace_back(Node("BagPoint", root, at));
    // Indexing the map creates the entry, and Reset then points it at the new pack.
    controller->rewardPackObjsDict[RewardPackType::GiftBox].Reset(GiftBox(root));
    controller->rewardPackObjsDict[RewardPackType::CoinPack].Reset(
        Bag(root, "CoinBag", RewardPackType::CoinPack, "bag_coin"));
    controller->rewardPackObjsDict[RewardPackType::GemPack].Reset(
        Bag(root, "GemBag", RewardPackType::GemPack, "bag_gem"));
    return controller;
}

}  // namespace progression
