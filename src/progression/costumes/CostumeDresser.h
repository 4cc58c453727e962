#pragma once
#include "core/data/tables/CharacterType.h"

namespace engine {
class GameObject;
}

namespace CharacterCustomizing {

class CharCustomizingObject;

// Puts the costume component, with sockets fitted to the species' body, on a pet model.
class CostumeDresser {
public:
    // The model must be one the pet layer built; null when it has no body to dress.
    static CharCustomizingObject* Dress(engine::GameObject* model, CharacterType species);
    // Dresses every pet model the character manager makes from now on.
    static void DressEveryPet();
};

}  // namespace CharacterCustomizing
