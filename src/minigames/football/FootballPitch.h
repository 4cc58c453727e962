#pragma once
#include <array>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace minigames {

class Football;
class FootballAIScript;
class FootballPlayer;
class GoalArea;

// The football field as the game's popup holds it: the pitch (its 2D physics field) with its walls,
// the two goal triggers, the ball and the two footballers, each drawn by its sprites. Field units:
// the pitch is 960 x 1400, its centre the origin, the player's half below the half line (y = 0).
struct FootballPitch {
    static constexpr glm::vec2 kSize{960.f, 1400.f};
    static constexpr float kFootballerRadius = 56.f;
    static constexpr float kBallRadius = 32.f;

    engine::GameObject* field = nullptr;
    FootballPlayer* player = nullptr;
    FootballAIScript* enemy = nullptr;
    Football* ball = nullptr;
    std::array<GoalArea*, 2> goalAreas{};  // 0: the player's goal (below), 1: the computer's

    // Builds it under parent (a UI object), centred at centre of parent.
    static FootballPitch Build(engine::GameObject* parent, glm::vec2 centre = glm::vec2(0.f));
};

}  // namespace minigames
