/*
 * Assembles the football scene as a tree of nodes: a field node that carries the physics world
 * and, below it, walls, goal triggers, a ball and two footballers. Build creates the parts in one
 * pass and returns plain pointers to those a caller works with. The goal areas come back with
 * their index and action still at their defaults, so they report nothing until both are set. Both
 * half nodes sit at the origin, because FootballPlayer takes its half line from its parent's
 * position.
 */
#include "minigames/football/FootballPitch.h"

#include <string>

#include "minigames/FieldLayout.h"
#include "minigames/football/Football.h"
#include "minigames/football/FootballAIScript.h"
#include "minigames/football/FootballPlayer.h"
#include "minigames/football/GoalArea.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/PopupLook.h"
#include "ui/SpriteAnimator.h"

namespace minigames {

namespace {

using engine::GameObject;

void Wall(GameObject* field, const std::string& name, glm::vec2 centre, glm::vec2 size) {
    GameObject* g = PlaceNode(field, name, centre, size);
    g->AddComponent<engine::BoxCollider2D>()->SetSize(size);
}

template <class Actor>
Actor* Footballer(GameObject* half, const std::string& name, glm::vec2 at, const char* frame0,
                  const char* frame1) {
    GameObject* g = PlaceNode(half, name, at, {140.f, 140.f});
    // The ball has the same layer, which FootballPlayer::Want masks out, so neither the
    // footballer's own circle nor the ball stops its ray.
    g->SetLayer(FootballPlayer::kObjectLayer);
    auto* body = g->AddComponent<engine::Rigidbody2D>();
    // A kinematic body isn't pushed back by the ball and moves only as its script tells it. Walls
    // don't stop it either, so keeping clear of them is left to the ray in FootballPlayer::Want.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    g->AddComponent<engine::CircleCollider2D>()->SetRadius(FootballPitch::kFootballerRadius);
    engine::Image* image = PopupLook::Picture(g, "Image", frame0, {0.f, 0.f}, {140.f, 140.f});
    auto* run = g->AddComponent<SpriteAnimator>();
    run->animationFrames = {engine::SpriteRegistry::Get(frame0), engine::SpriteRegistry::Get(frame1)};
    run->frameDuration = 0.15f;
    run->imageRenderer = image;
    // Added last, so the body that the actor's methods read without a null check is already there.
    return g->AddComponent<Actor>();
}

}  // namespace

FootballPitch FootballPitch::Build(GameObject* parent, glm::vec2 centre) {
    FootballPitch p;
    p.field = PlaceNode(parent, "Pitch", centre, kSize);
    p.field->AddComponent<engine::PhysicsWorld2D>();
    PopupLook::Picture(p.field, "PitchImage", "football_pitch", {0.f, 0.f}, kSize);

    // Walls just outside the pitch's lines; the goals lie inside them.
    const float halfW = 440.f, halfH = 660.f, t = 60.f;
    // The inner faces lie at x = ±440 and y = ±660. The left wall, for example, is centred at -470
    // and spans -500 to -440. Each wall runs past the pitch by its thickness at both ends, so the
    // corners overlap and leave no gap for the ball.
    Wall(p.field, "WallLeft", {-halfW - t / 2, 0.f}, {t, kSize.y + 2 * t});
    Wall(p.field, "WallRight", {halfW + t / 2, 0.f}, {t, kSize.y + 2 * t});
    Wall(p.field, "WallBottom", {0.f, -halfH - t / 2}, {kSize.x + 2 * t, t});
    Wall(p.field, "WallTop", {0.f, halfH + t / 2}, {kSize.x + 2 * t, t});

    for (int i = 0; i < 2; ++i) {
        // Index 0 is the lower goal, 1 the upper. Each box is 60 high, so it covers 600 to 660 on
        // its side and ends flush with the wall's inner face.
        const float y = i == 0 ? -630.f : 630.f;
        GameObject* g = PlaceNode(p.field, i == 0 ? "PlayerGoal" : "EnemyGoal", {0.f, y}, {320.f, 60.f});
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        box->SetSize({320.f, 60.f});
        box->SetIsTrigger(true);
        p.goalAreas[static_cast<size_t>(i)] = g->AddComponent<GoalArea>();
    }
    // Posts are bare marker positions without size or collider. The player's lies inside its goal
    // trigger, the enemy's at 560, in front of the trigger that begins at 600.
    GameObject* playerGoalPost = PlaceNode(p.field, "PlayerGoalPost", {0.f, -640.f}, {0.f, 0.f});
    GameObject* enemyGoalPost = PlaceNode(p.field, "EnemyGoalPost", {0.f, 560.f}, {0.f, 0.f});

    GameObject* ball = PlaceNode(p.field, Football::kName, {0.f, -120.f}, {72.f, 72.f});
    ball->SetLayer(FootballPlayer::kObjectLayer);
    auto* ballBody = ball->AddComponent<engine::Rigidbody2D>();
    ballBody->SetLinearDrag(0.35f);
    ballBody->SetAngularDrag(1.f);
    // Kicks can make the ball fast; continuous detection keeps it from jumping through a wall
    // between two physics steps.
    ballBody->SetCollisionDetection(engine::CollisionDetectionMode2D::Continuous);
    auto* ballShape = ball->AddComponent<engine::CircleCollider2D>();
    ballShape->SetRadius(kBallRadius);
    ballShape->SetBounciness(0.7f);
    ballShape->SetFriction(0.2f);
    PopupLook::Picture(ball, "Image", "football_ball", {0.f, 0.f}, {72.f, 72.f});
    p.ball = ball->AddComponent<Football>();

    GameObject* playerHalf = PlaceNode(p.field, "PlayerHalf", {0.f, 0.f}, {0.f, 0.f});
    GameObject* enemyHalf = PlaceNode(p.field, "EnemyHalf", {0.f, 0.f}, {0.f, 0.f});
    p.player = Footballer<FootballPlayer>(playerHalf, "Player", {0.f, -420.f}, "football_player_0",
                                          "football_player_1");
    p.enemy = Footballer<FootballAIScript>(enemyHalf, "Enemy", {0.f, 420.f}, "football_enemy_0",
                                           "football_enemy_1");
    // Named from the computer's side: its own post is the upper one, and enemyGoalPost is the
    // player's.
    p.enemy->ownGoalPost = enemyGoalPost->GetTransform();
    p.enemy->enemyGoalPost = playerGoalPost->GetTransform();
    p.enemy->ball = ball;
    // The ball draws over the footballers when they meet.
    ball->SetAsLastSibling();
    return p;
}

}  // namespace minigames
