/*
 * Gives a pet model its costume component, along with four socket objects placed under its body.
 * DressEveryPet hooks into the character manager's model-created event, and the handler there
 * passes each new model to Dress. Dress builds the sockets from the species' eye position and
 * hands them to the component.
 */
#include "progression/costumes/CostumeDresser.h"

#include <algorithm>

#include "pet/CharacterManager.h"
#include "pet/PetModels.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "progression/costumes/CharCustomizingObject.h"

using engine::GameObject;

namespace CharacterCustomizing {

namespace {

// Where each slot sits on the body sprite (one unit wide, centred), slightly in front of it.
CustomizingSocket MakeSockets(GameObject* body, CharacterType species) {
    const glm::vec3 eyes = pet::PetModels::EyesLocalPosition(species);
    struct Spot {
        EquipType slot;
        const char* name;
        glm::vec3 at;
    };
    // Head and accessory follow the eyes, and legs stay at a fixed height. The body socket sits
    // 0.24 below the eyes but no higher than -0.27: eyes at 0.05 give -0.27, eyes at -0.1 give
    // -0.34.
    const Spot spots[] = {
        {EquipType::Head, "socket_head", {0.f, eyes.y + 0.36f, -0.03f}},
        {EquipType::Body, "socket_body", {0.f, std::min(eyes.y - 0.24f, -0.27f), -0.07f}},
        {EquipType::Leg, "socket_leg", {0.f, -0.43f, -0.075f}},
        {EquipType::Accessory, "socket_accessory", {0.f, eyes.y, -0.08f}},
    };
    CustomizingSocket sockets;
    for (const Spot& s : spots) {
        GameObject* go = GameObject::Create(s.name, body);
        go->GetTransform()->SetLocalPosition(s.at);
        sockets[s.slot] = engine::Ref<engine::Transform>(go->GetTransform());
    }
    return sockets;
}

void OnPetModelCreated(GameObject* model, CharacterType species) {
    CostumeDresser::Dress(model, species);
}

}  // namespace

CharCustomizingObject* CostumeDresser::Dress(GameObject* model, CharacterType species) {
    GameObject* body = pet::PetModels::BodyOf(model);
    if (!body) return nullptr;
    // Checked before MakeSockets runs, so dressing a model twice adds no second set of sockets.
    if (auto* dressed = model->GetComponent<CharCustomizingObject>()) return dressed;
    return model->AddComponent<CharCustomizingObject>(MakeSockets(body, species), species);
}

void CostumeDresser::DressEveryPet() {
    CharacterManager::OnCharacterModelCreated().AddUnique(&OnPetModelCreated);
}

}  // namespace CharacterCustomizing
