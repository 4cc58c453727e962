/*
 * Builds the node tree of the matching game's field: the physics rect, one piece template and the
 * coin. Build only assembles the nodes and returns pointers to them; the pieces seen in play are
 * copies of the template that the game sets up later.
 */
#include "minigames/matching/MatchingField.h"

#include <string>
#include <vector>

#include "minigames/FieldLayout.h"
#include "minigames/matching/CoinObject.h"
#include "minigames/matching/PairObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/PopupLook.h"

namespace minigames {

namespace {

using engine::GameObject;

// A tappable picture: the image child takes the hits, the root carries the button.
engine::Image* TapPicture(GameObject* root, const char* sprite, float size) {
    GameObject* g = PlaceNode(root, "Image", {0.f, 0.f}, {size, size});
    auto* image = g->AddComponent<engine::Image>();
    image->SetSprite(engine::SpriteRegistry::Get(sprite));
    image->SetPreserveAspect(true);
    return image;
}

}  // namespace

const char* MatchingField::SpriteName(int value) {
    // Built once and kept for the whole run, so the returned character pointers stay valid. Value
    // 3 gives matching_piece_3.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (int i = 0; i < kPictureCount; ++i) out.push_back("matching_piece_" + std::to_string(i));
        return out;
    }();
    // A value outside 0 to 47 falls back to picture 0.
    return names[static_cast<size_t>(value < 0 || value >= kPictureCount ? 0 : value)].c_str();
}

MatchingField MatchingField::Build(GameObject* parent, glm::vec2 centre, glm::vec2 size) {
    MatchingField f;
    f.playScreen = PlaceNode(parent, "PlayScreen", centre, size);
    f.playScreen->AddComponent<engine::PhysicsWorld2D>();

    GameObject* piece = PlaceNode(f.playScreen, "PairObject", {0.f, 0.f}, {kPieceSize, kPieceSize});
    auto* body = piece->AddComponent<engine::Rigidbody2D>();
    // Pieces do not fall, drag slows them down, and collisions cannot turn them, which leaves the
    // rotation to the match animation.
    body->SetLinearDrag(6.f);
    body->SetFreezeRotation(true);
    body->SetGravityScale(0.f);
    auto* shape = piece->AddComponent<engine::CircleCollider2D>();
    // The circle is smaller than the picture: two touching pieces have centres 108 apart, so their
    // 120-wide pictures can overlap by 12.
    shape->SetRadius(kPieceRadius);
    shape->SetFriction(0.1f);
    GameObject* ring = PlaceNode(piece, "RotateEffect", {0.f, 0.f}, {170.f, 170.f});
    auto* ringImage = ring->AddComponent<engine::Image>();
    ringImage->SetSprite(engine::SpriteRegistry::Get("matching_hint_ring"));
    // The ring is wider than the picture, so as a raycast target it would catch taps beside the
    // piece.
    ringImage->SetRaycastTarget(false);
    ring->SetActive(false);
    // Picture 0 is a placeholder here; a piece gets its own picture when it is dealt.
    TapPicture(piece, SpriteName(0), kPieceSize);
    GameObject* sparkle = PlaceNode(piece, "Particle", {0.f, 0.f}, {10.f, 10.f});
    sparkle->AddComponent<engine::ParticleSystem>()->Apply(
        {.duration = 0.2f,
         .lifetime = {0.35f, 0.5f},
         .speed = {180.f, 320.f},
         .size = {18.f, 30.f},
         .bursts = {{0.f, 12}},
         .shapeRadius = 20.f,
         .sprite = engine::SpriteRegistry::Get("matching_sparkle")});
    sparkle->SetActive(false);
    piece->AddComponent<engine::Button>();
    piece->AddComponent<PairObject>();
    // The template is switched off so that it does not appear as a piece itself.
    piece->SetActive(false);
    f.pieceTemplate = piece;

    GameObject* coin = PlaceNode(f.playScreen, "CoinObject", {0.f, 0.f}, {110.f, 110.f});
    TapPicture(coin, "matching_coin", 110.f);
    coin->AddComponent<engine::Button>();
    f.coin = coin->AddComponent<CoinObject>();
    coin->SetActive(false);
    return f;
}

}  // namespace minigames
