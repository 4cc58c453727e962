#include "progression/rooms/HomeScene.h"

#include <string>

#include "pet/LampAffordance.h"
#include "pet/Poop.h"
#include "pet/ResolutionIndependentCamera.h"
#include "pet/VisualCollection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/Camera.h"
#include "platform/world/Light.h"
#include "platform/world/SpriteRenderer.h"
#include "progression/InGameInitializer.h"
#include "progression/daily/RewardPackController.h"
#include "progression/daily/RewardPackScene.h"
#include "progression/rooms/RoomDecorator.h"
#include "progression/rooms/RoomObjects.h"
#include "ui/CameraShake.h"

using engine::GameObject;
using Rooms::Data::RoomItemCategory;

namespace Rooms {

namespace {

// The rooms stand side by side; the camera jumps between them.
constexpr float kRoomSpacing = 10.f;
constexpr float kCameraDistance = -10.f;
constexpr float kRoomPetScale = 1.4f;
constexpr float kPoopScalePerDistance = 0.05f;
// How far below the wall's middle each room view looks: far enough to lift its furniture above the
// bars (the kitchen's table and the bedroom's bed stand lowest), and the bathroom's tub and toilet high
// enough to leave a strip of floor before them for the poops.
constexpr float kMainroomCameraY = -1.3f;
constexpr float kKitchenCameraY = -2.5f;
constexpr float kBedroomCameraY = -2.2f;
constexpr float kBathroomCameraY = -2.85f;

GameObject* Node(const std::string& name, GameObject* parent, glm::vec3 at = glm::vec3(0.f)) {
    auto* g = GameObject::Create(name, parent);
    g->GetTransform()->SetLocalPosition(at);
    return g;
}

void Prop(const std::string& sprite, GameObject* parent, glm::vec3 at, float scale = 1.f, int order = 0) {
    auto* g = Node(sprite, parent, at);
    g->GetTransform()->SetLocalScale({scale, scale, 1.f});
    auto* sr = g->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(engine::SpriteRegistry::Get(sprite));
    sr->SetSortingOrder(order);
}

void Slot(GameObject* room, RoomItemCategory category, const char* name) {
    Node(name, room)->AddComponent<RoomCategoryObject>()->roomItemCategory = category;
}

GameObject* Room(GameObject* root, RoomDecorator* decorator, RoomType type, const char* name, int index) {
    auto* room = Node(name, root, {kRoomSpacing * static_cast<float>(index), 0.f, 0.f});
    decorator->rooms[type] = room->AddComponent<RoomObject>();
    return room;
}

// One poop spot on a room's floor, hidden until the generator shows it.
engine::Ref<Poop> PoopSpot(GameObject* room, const char* name, glm::vec3 at) {
    auto* g = Node(name, room, at);
    // Nearer the camera than the pet, and scaled with its distance from the room's camera so that every
    // spot is drawn the same size there, smaller than the pet.
    const float scale = kPoopScalePerDistance * (at.z - kCameraDistance);
    g->GetTransform()->SetLocalScale({scale, scale, 1.f});
    auto* sr = g->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(engine::SpriteRegistry::Get("poop"));
    // On the floor in front of the furniture, under the pet's bubbles.
    sr->SetSortingOrder(20);
    auto* collider = g->AddComponent<engine::BoxCollider>();
    // Wider than the drawing, so the tap reaches the small poop as easily as before.
    collider->SetSize({1.7f, 1.7f, 0.3f});
    return engine::Ref<Poop>(g->AddComponent<Poop>());
}

void Waypoint(VisualCollection::WaypointDictionary& dict, GameObject* parent, IngameWaypoint waypoint,
              const char* name, glm::vec3 at) {
    dict[waypoint] = Node(name, parent, at);
}

}  // namespace

void BuildHome(GameObject& worldRoot) {
    auto* home = Node("Home", &worldRoot);
    auto* decorator = Node("RoomDecorator", home)->AddComponent<RoomDecorator>();

    auto* living = Room(home, decorator, RoomType::LivingRoom, "LivingRoom", 0);
    Slot(living, RoomItemCategory::Wall, "Wall");
    Slot(living, RoomItemCategory::Floor, "Floor");
    // Beside the window, clear of its curtain and of the corner buttons.
    Prop("frame_pet", living, {1.9f, -0.3f, 0.25f}, 0.75f);
    Prop("sofa", living, {0.45f, -2.15f, -0.3f});
    Slot(living, RoomItemCategory::Cushion, "Cushion");
    Slot(living, RoomItemCategory::Props, "Props");

    auto* kitchen = Room(home, decorator, RoomType::Kitchen, "Kitchen", 1);
    Slot(kitchen, RoomItemCategory::WallNFloor, "WallNFloor");
    Prop("wall_shelf_kitchen", kitchen, {1.2f, 1.1f, 0.25f});
    Slot(kitchen, RoomItemCategory::Refrigerator, "Refrigerator");
    Slot(kitchen, RoomItemCategory::Sink, "Sink");
    Slot(kitchen, RoomItemCategory::DiningTable, "DiningTable");

    auto* bedroom = Room(home, decorator, RoomType::Bedroom, "Bedroom", 2);
    Slot(bedroom, RoomItemCategory::WallNFloor, "WallNFloor");
    Prop("frame_pet", bedroom, {1.9f, -1.1f, 0.25f}, 0.7f);
    Slot(bedroom, RoomItemCategory::Bed, "Bed");
    Prop("nightstand", bedroom, {-1.2f, -3.0f, -0.2f}, 0.9f);
    Slot(bedroom, RoomItemCategory::Lamp, "Lamp");
    bedroom->Find("Lamp")->AddComponent<LampAffordance>();

    auto* bathroom = Room(home, decorator, RoomType::Bathroom, "Bathroom", 3);
    Slot(bathroom, RoomItemCategory::WallNFloor, "WallNFloor");
    Prop("mirror", bathroom, {1.95f, 0.3f, 0.25f});
    Prop("towel_rail", bathroom, {-2.35f, 0.2f, 0.25f});
    Slot(bathroom, RoomItemCategory::Bathtub, "Bathtub");
    Slot(bathroom, RoomItemCategory::Toilet, "Toilet");

    // Four poop spots on the bathroom's floor and two in the living room; the generator draws from them.
    // They sit on the floor in front, where the room views show them above the bars. The tub and the
    // toilet fill the bathroom's back, so its spots lie in a row before their feet, far enough in front
    // that the close views of the tub and the toilet, which stand nearer, look over them: none lies on
    // the tub or the toilet in any of the bathroom's views.
    PoopGenerator poops;
    poops.bathRoomPoopList = {PoopSpot(bathroom, "Poop1", {-1.16f, -3.92f, -5.2f}),
                              PoopSpot(bathroom, "Poop2", {-0.48f, -3.95f, -5.3f}),
                              PoopSpot(bathroom, "Poop3", {0.48f, -3.95f, -5.25f}),
                              PoopSpot(bathroom, "Poop4", {1.16f, -3.92f, -5.2f})};
    poops.livingRoomPoopList = {PoopSpot(living, "Poop1", {1.75f, -2.7f, -1.6f}),
                                PoopSpot(living, "Poop2", {-2.05f, -2.75f, -1.7f})};
    auto* poopGenerator = Node("PoopGenerator", home)->AddComponent<PoopGenerator>(poops);

    // The camera and the references the home view works on.
    auto* cameraObject = Node("Main Camera", home, {0.f, 0.f, kCameraDistance});
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<CameraShake>();
    auto* fit = cameraObject->AddComponent<ResolutionIndependentCamera>();
    // Authored for the portrait phone shape: 60 degrees there, narrower on wider screens.
    fit->targetAspectWidth = 9.f;
    fit->targetAspectHeight = 16.f;
    fit->targetVerticalFOV = 60.f;
    fit->minVerticalFOV = 30.f;

    auto* collection = Node("VisualCollection", home)->AddComponent<VisualCollection>();
    auto* cams = Node("CameraWaypoints", home);
    const float bath = 3.f * kRoomSpacing;
    // The room views look down from below the middle of the wall, so the floor line, the pet and what it
    // uses stand in the band between the top bar and the evolution bar; the floor runs on under the bars.
    Waypoint(collection->cameraWaypoints, cams, IngameWaypoint::Mainroom, "Mainroom",
             {0.f, kMainroomCameraY, kCameraDistance});
    Waypoint(collection->cameraWaypoints, cams, IngameWaypoint::Kitchen, "Kitchen",
             {kRoomSpacing, kKitchenCameraY, kCameraDistance});
    Waypoint(collection->cameraWaypoints, cams, IngameWaypoint::Bedroom, "Bedroom",
             {2.f * kRoomSpacing, kBedroomCameraY, kCameraDistance});
    Waypoint(collection->cameraWaypoints, cams, IngameWaypoint::Bathroom, "Bathroom",
             {bath, kBathroomCameraY, kCameraDistance});
    // The close views stand back far enough that the whole toilet, or the whole tub under the shower
    // head, fits above the evolution bar.
    Waypoint(collection->cameraWaypoints, cams, IngameWaypoint::Toilets, "Toilets",
             {bath + 1.5f, -2.85f, -5.9f});
    Waypoint(collection->cameraWaypoints, cams, IngameWaypoint::Bathtub, "Bathtub",
             {bath - 0.9f, -3.05f, -6.3f});
    // The pet stands on the floor line, which the views above keep clear of the bars.
    auto* stands = Node("CharacterWaypoints", home);
    Waypoint(collection->characterWaypoints, stands, IngameWaypoint::Mainroom, "Mainroom",
             {-0.4f, -2.7f, -1.2f});
    Waypoint(collection->characterWaypoints, stands, IngameWaypoint::Kitchen, "Kitchen",
             {kRoomSpacing - 1.2f, -3.f, -1.4f});
    // In the bed, between the bed and its blanket, which lies well in front: awake or asleep the pet is
    // tucked in, with its face above the blanket.
    Waypoint(collection->characterWaypoints, stands, IngameWaypoint::Bedroom, "Bedroom",
             {2.f * kRoomSpacing + 0.9f, -3.4f, -0.55f});
    Waypoint(collection->characterWaypoints, stands, IngameWaypoint::Bathroom, "Bathroom",
             {bath + 0.2f, -3.05f, -1.2f});
    Waypoint(collection->characterWaypoints, stands, IngameWaypoint::Toilets, "Toilets",
             {bath + 2.f, -3.1f, -0.6f});
    // In the tub: just behind its front, so the tub hides the pet's lower half and its eyes clear the rim.
    Waypoint(collection->characterWaypoints, stands, IngameWaypoint::Bathtub, "Bathtub",
             {bath - 1.05f, -2.25f, -0.3f});
    // Seen from the room's far camera the pet reads too small beside the furniture; the close-ups
    // (toilet, bathtub) keep its own size.
    for (IngameWaypoint room : {IngameWaypoint::Mainroom, IngameWaypoint::Kitchen, IngameWaypoint::Bedroom,
                                IngameWaypoint::Bathroom})
        collection->characterWaypoints[room].Get()->GetTransform()->SetLocalScale(glm::vec3(kRoomPetScale));
    auto* smells = Node("SmellVfxWaypoints", home);
    for (const auto& [waypoint, stand] : collection->characterWaypoints)
        collection->smellVfxWaypoints[waypoint] =
            Node("Smell", smells, stand.Get()->GetTransform()->LocalPosition() + glm::vec3(0.f, 1.2f, -0.1f));

    auto* mainLight = Node("Main Light", home)->AddComponent<engine::Light>();
    mainLight->SetType(engine::Light::Type::Directional);
    collection->mainLight = mainLight;
    auto* lampObject = Node("Lamp Light", home, {2.f * kRoomSpacing - 2.05f, -0.75f, -0.6f});
    auto* lampLight = lampObject->AddComponent<engine::Light>();
    lampLight->SetType(engine::Light::Type::Point);
    lampLight->SetColor(engine::Color{1.f, 0.78f, 0.45f, 1.f});
    lampLight->SetIntensity(0.9f);
    lampLight->SetRange(4.5f);
    // The warm glow, lit by the lamp itself, lies over the room and under the lamp's shade.
    Prop("lamp_glow", lampObject, {0.f, 0.f, 0.12f}, 3.2f);
    lampObject->SetActive(false);
    collection->lampLight = lampLight;

    auto* initializer = Node("InGameInitializer", home)->AddComponent<InGameInitializer>();
    initializer->roomDecorator = decorator;
    initializer->visualCollection = collection;
    initializer->poopGenerator = poopGenerator;
    initializer->rewardPackController = progression::BuildRewardPacks(*living);
}

}  // namespace Rooms
