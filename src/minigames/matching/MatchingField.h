#pragma once
#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace minigames {

class CoinObject;

// The matching game's playfield as its popup holds it: a rect whose centre is the origin of a 2D
// physics field, the template of a piece (inactive; the game makes its pool from it) and the one
// bonus coin. The field is scaled to zoom; the physics keeps the field's own units.
struct MatchingField {
    static constexpr int kPictureCount = 48;  // the largest field holds 48 pieces, one or two pairs
    static constexpr float kPieceSize = 120.f;
    static constexpr float kPieceRadius = 54.f;

    engine::GameObject* playScreen = nullptr;
    engine::GameObject* pieceTemplate = nullptr;
    CoinObject* coin = nullptr;

    static MatchingField Build(engine::GameObject* parent, glm::vec2 centre, glm::vec2 size);
    // The picture of value v.
    static const char* SpriteName(int value);
};

}  // namespace minigames
