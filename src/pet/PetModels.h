#pragma once
#include <glm/glm.hpp>

#include "pet/CharacterManager.h"

namespace pet {

// The shipped pet models: one per species, each a body sprite with the shared face on top, an
// animator with the species' controller, the species script, actions, face, touch particle, voices and
// a collider. This is the models' "editor" content, written next to the code it serves.
class PetModels {
public:
    static CharacterManager::CharDic ShippedModels();
    static engine::GameObject* Build(CharacterType species, engine::GameObject* parent);
    // The controller each species' script drives: "pet_state", "pet_birds" or "pet_cat".
    static const char* ControllerFor(CharacterType species);
    // The particle pools the pet uses ("smell", and the touch burst); registered once.
    static void RegisterParticles();
    static constexpr const char* TouchParticleName = "characterTouch";
    // Where the smell rises on a pet when the room has no smell spot.
    static glm::vec3 SmellLocalPosition() { return {0.3f, 0.95f, -0.05f}; }
    // The eyes' place in the body sprite's space, where things worn over the face sit.
    static glm::vec3 EyesLocalPosition(CharacterType species);
    // The body sprite's object inside a model that Build made; null for anything else.
    static engine::GameObject* BodyOf(engine::GameObject* model);
};

}  // namespace pet
