/*
 * Assembles the island minigame from code: BuildIslandWorld makes the landscape, camera,
 * landmarks, pets, hiding places and managers, and BuildIslandUi adds the screen parts that those
 * managers use. The world has to come first, because it resets and fills the shared links from
 * which the UI build takes the managers, the camera and the capture event. Components are
 * connected by giving them the same event object or a reference to each other, so a missed
 * assignment leaves a part unconnected without any compile error. Positions, opening levels and
 * sprite names come from the two tables at the top.
 */
#include "minigames/island/IslandScene.h"

#include <memory>
#include <string>

#include "core/data/tables/CharacterType.h"
#include "core/localization/Extend.h"
#include "minigames/island/CameraImporter.h"
#include "minigames/island/ClMiniGames.h"
#include "minigames/island/CollectibleItemClickEvent.h"
#include "minigames/island/Collectibles.h"
#include "minigames/island/EscapeKeyEventDetector.h"
#include "minigames/island/FocusState.h"
#include "minigames/island/HideNSeekManager.h"
#include "minigames/island/IslandPopups.h"
#include "minigames/island/LandChar.h"
#include "minigames/island/LandCharacterManager.h"
#include "minigames/island/ScreenShotController.h"
#include "minigames/island/SequenceManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteRenderer.h"
#include "ui/ButtonAnimator.h"
#include "ui/PopupLook.h"
#include "ui/UIItem.h"
#include "ui/UIManager.h"
#include "ui/UITextureLoader.h"

namespace CollectiblesLand::Scripts {

using engine::GameObject;
using engine::RectTransform;
using namespace PopupLook;

namespace {

// The island lies in the plane z = 10, the camera looks at it from the front, a little from above.
constexpr float kIslandZ = 10.f;
// The camera hangs below this rig and is given no offset of its own, so this is where it starts,
// ten units in front of the island's plane.
constexpr glm::vec3 kRigPosition{0.f, 10.f, 0.f};
// Where the pet waits in the main state, in sight of the first view.
constexpr glm::vec3 kPetStand{1.2f, -2.2f, kIslandZ - 0.4f};

// Sorting orders, back to front.
enum Order { kSea = 0, kLand = 1, kLandmark = 5, kPet = 7, kCover = 8 };

// Each row holds the key, the opening level and the x and y position. The key is also the art's
// sprite name and the text key of the title, the landmark page looks up its photographs by it, and
// the thumbnail is the key plus "_thumb", so renaming one touches all of these.
constexpr LandmarkDef kLandmarks[] = {
    {"landmark_beach", 1, 3.5f, -5.f},    {"landmark_hut", 1, -4.5f, -1.5f},
    {"landmark_moai", 3, 6.5f, 2.5f},     {"landmark_fountain", 5, -1.f, 4.f},
    {"landmark_volcano", 8, -10.f, 6.f},  {"landmark_castle", 12, 6.f, 10.f},
    {"landmark_ferris", 16, -5.f, 11.f},  {"landmark_ship", 20, 10.f, -7.f},
    {"landmark_shrine", 25, -12.f, -4.f}, {"landmark_tower", 30, 0.5f, 15.f},
};

// Where the pet may hide; the number in parentheses is the level the place opens at.
struct HidingPlaceDef {
    // More than a label: OpenLevelOf reads the opening level from the parentheses.
    const char* name;
    const char* sprite;
    float x, y;
};
// The first places lie in the first view of the island, clear of its landmarks.
constexpr HidingPlaceDef kHides[] = {
    {"Palm (0)", "hide_palm", -3.7f, -8.2f},       {"Rock (0)", "hide_rock", 0.f, -9.4f},
    {"Flowers (1)", "hide_flowers", 2.9f, -7.7f},  {"Tree (3)", "hide_tree", 1.6f, 5.3f},
    {"Mushroom (6)", "hide_mushroom", -7.5f, 8.f}, {"Cactus (10)", "hide_cactus", 11.f, 5.f},
    {"Shell (15)", "hide_shell", -13.f, 1.f},      {"Tree (20)", "hide_tree", 3.f, 13.f},
};

// The position is relative to the parent. A pet's eyes, 0.12 above a body that is itself 0.8 above
// the pet's origin, end up at 0.92.
GameObject* WorldNode(const std::string& name, GameObject* parent, glm::vec3 position) {
    auto* go = GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(position);
    return go;
}

// The world size is the pixel size divided by ppu: a picture 320 pixels wide covers 2 units at 160
// and 16 units at 20. A higher order is drawn over a lower one.
engine::SpriteRenderer* Sprite(GameObject* go, const std::string& sprite, float ppu, int order) {
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(engine::SpriteRegistry::Get(sprite));
    r->SetPixelsPerUnit(ppu);
    r->SetSortingOrder(order);
    return r;
}

// The scene's shared pieces between the world and its screen parts.
struct IslandLinks {
    // These references do not own their objects, so they can be empty when read; BuildIslandUi
    // tests the managers before it uses them.
    engine::Ref<Character::LandCharacterManager> characters;
    engine::Ref<ScreenCapture::ScreenShotController> shots;
    engine::Ref<HideNSeek::HideNSeekManager> hideNSeek;
    engine::Ref<ClMiniGames> games;
    engine::Ref<engine::Camera> camera;
    // Shared pointers, so the links keep these events alive alongside the components that hold
    // them until the next build resets the struct.
    std::shared_ptr<AbstractGameEvent> captureEvent, hideNSeekEvent, continueEvent;
};
// The static outlives any single scene, which is why a new world build has to clear it first.
IslandLinks& Links() {
    static IslandLinks links;
    return links;
}

// The usual face comes first and the tired one second.
CharThumbnail FacesOf(CharacterType type) {
    return {engine::SpriteRegistry::Get(UITextureLoader::ThumbnailSpriteName(type)),
            engine::SpriteRegistry::Get(UITextureLoader::TiredThumbnailSpriteName(type))};
}

// Every pet is built at the same stand and left inactive, so they do not appear on top of each
// other; the caller keeps the returned component by type.
Character::LandChar* BuildPet(CharacterType type, GameObject* parent) {
    auto* go = WorldNode(std::string("LandChar_") + std::string(CharacterTypeName(type)), parent, kPetStand);
    auto* model = go->AddComponent<Character::LandChar>();
    const std::string name(CharacterTypeName(type));
    // Eyes and mouth hang from the body and move along with it. The shadow hangs from the pet
    // itself, so it stays on the ground when only the body moves.
    auto* body = WorldNode("Body", go, {0.f, 0.8f, 0.f});
    Sprite(body, "pet_body_" + name, 160.f, kPet);
    // The eyes share the body's sorting order; the -0.01 puts them slightly nearer to the camera,
    // in front of it.
    auto* eyes = WorldNode("Eyes", body, {0.f, 0.12f, -0.01f});
    Sprite(eyes, "pet_eyes_open", 160.f, kPet);
    auto* mouth = WorldNode("Mouth", body, {0.f, -0.2f, -0.01f});
    Sprite(mouth, "pet_mouth_smile", 160.f, kPet);
    auto* shadow = WorldNode("Shadow", go, {0.f, 0.02f, 0.05f});
    // One below the pet, that is 6: over the landmarks at 5 and under the body at 7.
    Sprite(shadow, "pet_shadow", 160.f, kPet - 1);
    auto* box = go->AddComponent<engine::BoxCollider>();
    // The box is centred on the body and not on the feet, so it spans heights -0.05 to 1.65.
    box->SetCenter({0.f, 0.8f, 0.f});
    box->SetSize({1.9f, 1.7f, 0.6f});
    go->SetActive(false);
    return model;
}

// Makes the landmark's scene object with the spots for a photograph, then adds the matching entry
// to the list. The entry points back to the object through levelObject.
void BuildLandmark(const LandmarkDef& landmark, GameObject* parent, Collectibles& list) {
    auto* go = WorldNode(landmark.key, parent, {landmark.x, landmark.y, kIslandZ - 0.2f});
    auto* level = go->AddComponent<Item::CollectiblesLevel>();
    level->key = landmark.key;
    auto* art = WorldNode("Art", go, {0.f, 1.6f, 0.f});
    Sprite(art, landmark.key, 60.f, kLandmark);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetCenter({0.f, 1.6f, 0.f});
    box->SetSize({3.6f, 3.6f, 0.5f});
    // The pet poses on the landmark's right, the camera looks from a little below and in front.
    auto* charSpot = WorldNode("CharSpot", go, {2.2f, -0.3f, -0.2f});
    // One unit straight below the place of the pet, so the button does not cover it.
    auto* captureSpot = WorldNode("CaptureButtonSpot", go, {2.2f, -1.3f, -0.2f});
    // The table position is taken as a world position here, which holds only while the parents of
    // the landmark stay at the origin.
    const glm::vec3 world{landmark.x, landmark.y, kIslandZ};
    // The aim lies between the landmark and the pet 2.2 to its right, so both are in view. For the
    // beach at (3.5, -5) it is (4.5, -5.6, 10), and the camera stands at (4.5, -8.2, 1).
    const glm::vec3 look = world + glm::vec3(1.f, -0.6f, 0.f);
    const glm::vec3 from = look + glm::vec3(0.f, -2.6f, -9.f);
    auto* cameraSpot = GameObject::Create("CameraSpot", go);
    // World position, unlike the other spots, because the point was worked out in world
    // coordinates while the node hangs below the landmark.
    cameraSpot->GetTransform()->SetPosition(from);
    // The direction is always (0, 2.6, 9), so every landmark is seen from the same slightly rising
    // angle.
    cameraSpot->GetTransform()->SetRotation(Events::State::FocusState::LookAlong(look - from));
    level->charSpot.Reset(charSpot->GetTransform());
    level->cameraSpot.Reset(cameraSpot->GetTransform());
    level->captureButtonSpot.Reset(captureSpot->GetTransform());
    Item::CollectiblesItem item;
    item.key = landmark.key;
    // Only the sprite's name is stored; the list popup looks the picture up when it fills a row.
    item.thumbnail = std::string(landmark.key) + "_thumb";
    item.openLevel = landmark.openLevel;
    item.levelObject.Reset(level);
    list.collectiblesItems.push_back(item);
}

// For "Tree (20)" the parentheses are at 5 and 8, so two characters from position 6 are read,
// giving 20. The name must hold a number in parentheses; std::stoi throws if it finds no digits.
int OpenLevelOf(const std::string& name) {
    const auto open = name.find('('), close = name.find(')');
    return std::stoi(name.substr(open + 1, close - open - 1));
}

}  // namespace

// The table has static lifetime, so the pointer stays valid and must not be freed. Pass null for
// count if the length is not needed.
const LandmarkDef* ShippedLandmarks(int* count) {
    if (count) *count = static_cast<int>(std::size(kLandmarks));
    return kLandmarks;
}

void BuildIslandWorld(GameObject& worldRoot) {
    IslandLinks& links = Links();
    // Clears what an earlier build left behind, so that no reference to an old scene survives in a
    // field this build does not reach.
    links = IslandLinks{};
    auto* island = GameObject::Create("CollectiblesLand", &worldRoot);

    // Depth follows the sorting orders: the sea lies at z = 10.5, the land at 10.3, the landmarks
    // at 9.8 and the waiting pet at 9.6, nearest to the camera.
    auto* sea = WorldNode("Sea", island, {-2.f, 4.f, kIslandZ + 0.5f});
    Sprite(sea, "island_sea", 20.f, kSea);
    auto* land = WorldNode("Land", island, {-1.f, 4.f, kIslandZ + 0.3f});
    Sprite(land, "island_land", 20.f, kLand);

    auto* rig = WorldNode("CameraRig", island, kRigPosition);
    auto* cameraGo = GameObject::Create("Island Camera", rig);
    cameraGo->SetTag(engine::Camera::kMainCameraTag);
    auto* camera = cameraGo->AddComponent<engine::Camera>();
    camera->SetFieldOfView(60.f);
    camera->SetFarClipPlane(100.f);
    links.camera.Reset(camera);

    auto* systems = GameObject::Create("IslandSystems", island);
    // One continue event serves the screenshot controller, the end of hide and seek, the popups
    // and the sequence manager, so each of them can move the same sequence on. The other events
    // likewise join exactly the components that are given the same object below.
    auto continueEvent = std::make_shared<Events::IslandEvent>();
    auto escapeEvent = std::make_shared<Events::IslandEvent>();
    auto bubbleEvent = std::make_shared<Events::IslandEvent>();
    auto captureEvent = std::make_shared<Events::IslandEvent>();
    auto itemClick = std::make_shared<Events::CollectibleItemClickEvent>();
    links.captureEvent = captureEvent;
    links.hideNSeekEvent = bubbleEvent;
    links.continueEvent = continueEvent;

    auto* importer = systems->AddComponent<Camera::CameraImporter>();
    importer->mainCamera.Reset(camera);

    auto* landmarks = GameObject::Create("Landmarks", island);
    auto* collectibles = systems->AddComponent<Collectibles>();
    collectibles->itemClickEvent = itemClick;
    for (const LandmarkDef& landmark : kLandmarks) BuildLandmark(landmark, landmarks, *collectibles);

    auto* games = systems->AddComponent<ClMiniGames>();
    // Filled for every type before the managers below receive their reference to it.
    for (int i = 0; i < kCharacterTypeCount; ++i)
        games->charThumbnails[static_cast<CharacterType>(i)] = FacesOf(static_cast<CharacterType>(i));
    links.games.Reset(games);

    auto* pets = GameObject::Create("LandCharacters", island);
    auto* characters = systems->AddComponent<Character::LandCharacterManager>();
    for (int i = 0; i < kCharacterTypeCount; ++i) {
        const auto type = static_cast<CharacterType>(i);
        // The dictionary gets an entry for every type, so a lookup by type finds a pet whichever
        // one is chosen.
        characters->characterDictionary[type].Reset(BuildPet(type, pets));
    }
    characters->hideNSeekEvent = bubbleEvent;
    characters->clMiniGames.Reset(games);
    characters->islandCamera.Reset(camera);
    links.characters.Reset(characters);

    auto* shots = systems->AddComponent<ScreenCapture::ScreenShotController>();
    shots->landCharacterManager.Reset(characters);
    shots->cameraImporter.Reset(importer);
    shots->continueEvent = continueEvent;
    shots->captureEvent = captureEvent;
    links.shots.Reset(shots);

    auto* hides = GameObject::Create("HideSpots", island);
    auto* hideNSeek = systems->AddComponent<HideNSeek::HideNSeekManager>();
    // The end of the game is the continue event itself, so finishing it advances the sequence
    // without a separate listener.
    hideNSeek->gameEndEvent = continueEvent;
    hideNSeek->clMiniGames.Reset(games);
    for (const HidingPlaceDef& hide : kHides) {
        auto* place = WorldNode(hide.name, hides, {hide.x, hide.y, kIslandZ - 0.3f});
        // The cover is shifted 0.35 to the right and the pet's spot 0.3 to the left, 0.65 apart,
        // and the cover's sorting order of 8 hides the overlapping part of the pet.
        auto* cover = WorldNode("Cover", place, {0.35f, 0.6f, -0.1f});
        Sprite(cover, hide.sprite, 60.f, kCover);
        // The pet crouches behind the cover, a little to its side so that a keen eye sees it.
        auto* spot = WorldNode("Spot", place, {-0.3f, 0.1f, 0.f});
        hideNSeek->hideSpots.push_back(
            {OpenLevelOf(hide.name), engine::Ref<engine::Transform>(spot->GetTransform())});
    }
    links.hideNSeek.Reset(hideNSeek);

    auto* sequence = systems->AddComponent<Events::SequenceManager>();
    sequence->escapeKeyEvent = escapeEvent;
    sequence->continueEvent = continueEvent;
    sequence->hideNSeekBubbleClickEvent = bubbleEvent;
    sequence->itemClickEvent = itemClick;
    // This event belongs to UIManager, unlike the ones made above. Without a UIManager the field
    // is left as it was.
    if (UIManager* ui = UIManager::Instance()) sequence->miniGameClickEvent = ui->miniGameClickEvent;
    sequence->cameraImporter.Reset(importer);
    sequence->screenShotController.Reset(shots);
    sequence->landCharacterManager.Reset(characters);
    sequence->collectibles.Reset(collectibles);
    sequence->hideNSeekManager.Reset(hideNSeek);
    // Points into the scene and a little upwards: normalised it is about (0, 0.305, 0.952), a rise
    // of nearly 18 degrees.
    sequence->focusDirection = glm::normalize(glm::vec3(0.f, 0.32f, 1.f));
    // The two managers refer to each other, so this half of the link has to wait until the
    // sequence exists.
    characters->sequenceManager.Reset(sequence);

    auto* escape = systems->AddComponent<Events::EscapeKeyEventDetector>();
    escape->escapeKeyEvent = escapeEvent;
    auto* initializer = systems->AddComponent<Events::CollectiblesLandInitializer>();
    initializer->sequenceManager.Reset(sequence);
    // Replaces the event of an earlier build, so popups shown from now on continue this island's
    // sequence.
    UI::IslandPopupOwner::SetContinueEvent(continueEvent);
}

namespace {

UIItem* RoundButton(GameObject* parent, const std::string& name, glm::vec2 centre, float size,
                    const std::string& icon, const engine::Color& ring) {
    auto* go = Node(name, parent);
    Centre(go->GetComponent<RectTransform>(), centre, {size, size});
    Circle(go, size, engine::Color::White(), ring, true);
    go->AddComponent<ButtonAnimator>();
    auto* item = go->AddComponent<UIItem>();
    // The icon takes 62 percent of the button, about 81 for the pause button of 130, which leaves
    // the ring clear.
    item->images["icon"].Reset(Picture(go, "icon", icon, {0, 0}, {size * 0.62f, size * 0.62f}));
    return item;
}

HideNSeek::View::HideNSeekView* View(GameObject* parent, const std::string& name) {
    auto* go = Node(name, parent);
    Stretch(go->GetComponent<RectTransform>());
    auto* view = go->AddComponent<HideNSeek::View::HideNSeekView>();
    // The group sits on the root of the view, so it acts on the view as a whole and not on single
    // parts.
    view->_CanvasGroup.Reset(go->AddComponent<engine::CanvasGroup>());
    return view;
}

// The picture has no sprite yet; it is reached later through the "thumbnail" key. Neither disc nor
// picture takes touches, so a face never blocks what lies under it.
UIItem* Face(GameObject* parent, const std::string& name, glm::vec2 centre, float size) {
    auto* go = Node(name, parent);
    Centre(go->GetComponent<RectTransform>(), centre, {size, size});
    Circle(go, size, kCream, kPanelOutline, true)->SetRaycastTarget(false);
    auto* item = go->AddComponent<UIItem>();
    auto* face = Node("thumbnail", go);
    Centre(face->GetComponent<RectTransform>(), {0, 0}, {size * 0.86f, size * 0.86f});
    auto* image = face->AddComponent<engine::Image>();
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    item->images["thumbnail"].Reset(image);
    return item;
}

// The key names both the label's node and its entry in texts, so code that changes the text must
// use the same string.
UIItem* TextItem(GameObject* parent, const std::string& name, const std::string& key, glm::vec2 centre,
                 glm::vec2 size, int fontSize, const std::string& text) {
    auto* go = Node(name, parent);
    Centre(go->GetComponent<RectTransform>(), centre, size);
    auto* item = go->AddComponent<UIItem>();
    item->texts[key].Reset(Label(go, key, text, fontSize, kBrown, false, 10));
    return item;
}

UIItem* Pill(GameObject* parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
             const engine::Color& fill, const std::string& text) {
    engine::Text* label = nullptr;
    auto* button = PillButton(parent, name, centre, size, fill, &label, text);
    auto* item = button->GetGameObject()->AddComponent<UIItem>();
    if (label) item->texts["text"].Reset(label);
    return item;
}

// Each view is registered under its UIType and each part under a string key. Those strings are the
// only link to the code that looks a part up, so a renamed key goes unnoticed by the compiler.
void BuildHideNSeekViews(GameObject* root, HideNSeek::HideNSeekManager& game) {
    using UIType = HideNSeek::HideNSeekManager::UIType;
    const auto L = [](const char* key) { return Localization::Extend::ToLocalize(key); };

    auto* request = View(root, "RequestView");
    auto* card = Node("Panel", request->GetGameObject());
    Centre(card->GetComponent<RectTransform>(), {0, 0}, {900, 900});
    Box(card, {900, 900}, 44, engine::Color::White(), kPanelOutline, 6, true);
    request->parts["title"] =
        engine::Ref<UIItem>(TextItem(card, "Title", "text", {0, 340}, {800, 120}, 60, L("hidenseek_game")));
    // Both discs share a centre. The larger one is made first and the 280 one lies over it, which
    // leaves a rim of (330 - 280) / 2 = 25 around the pet's face.
    request->parts["characterThumbnailOutline"] =
        engine::Ref<UIItem>(Face(card, "ThumbnailOutline", {0, 110}, 330));
    request->parts["characterThumbnail"] = engine::Ref<UIItem>(Face(card, "Thumbnail", {0, 110}, 280));
    request->parts["ment"] = engine::Ref<UIItem>(
        TextItem(card, "Ment", "text", {0, -140}, {800, 140}, 40, L("hidenseek_request_ment")));
    request->parts["startButton"] =
        engine::Ref<UIItem>(Pill(card, "StartButton", {0, -330}, {420, 130}, kTeal, L("hidenseek_start")));
    auto* close = Node("CloseButton", card);
    Centre(close->GetComponent<RectTransform>(), {380, 380}, {110, 110});
    CloseFace(close);
    close->AddComponent<ButtonAnimator>();
    request->parts["closeButton"] = engine::Ref<UIItem>(close->AddComponent<UIItem>());
    game.views[UIType::Request].Reset(request);

    auto* playing = View(root, "PlayingView");
    auto* time = Node("TimeUI", playing->GetGameObject());
    // Anchored to the middle of the top edge, so the timer keeps its distance of 120 from the top
    // on screens of any height.
    Centre(time->GetComponent<RectTransform>(), {0, -120}, {420, 130}, {0.5f, 1.f});
    // Qualified because the helper above has the same name but makes a button; this one only draws
    // the shape behind the timer.
    PopupLook::Pill(time, {420, 130}, engine::Color::White(), kPanelOutline, true)->SetRaycastTarget(false);
    auto* timeItem = time->AddComponent<UIItem>();
    Picture(time, "Icon", "icon_search", {-140, 0}, {90, 90});
    timeItem->texts["timer"].Reset(Label(time, "timer", "60", 60, kBrown, false, 0));
    playing->parts["timeUI"] = engine::Ref<UIItem>(timeItem);
    auto* hint = Node("Hint", playing->GetGameObject());
    Centre(hint->GetComponent<RectTransform>(), {0, -250}, {900, 90}, {0.5f, 1.f});
    Label(hint, "text", L("hidenseek_find_ment"), 40, engine::Color::White(), true, 0);
    auto* pause =
        RoundButton(playing->GetGameObject(), "PauseButton", {-110, -120}, 130, "icon_pause", kOrange);
    // RoundButton places the button with the default anchor. Moving both anchors to the top right
    // corner makes the offset of (-110, -120) count from there, level with the timer.
    if (auto* rt = RectTransform::Of(pause->GetGameObject())) {
        rt->SetAnchorMin({1.f, 1.f});
        rt->SetAnchorMax({1.f, 1.f});
    }
    playing->parts["pauseButton"] = engine::Ref<UIItem>(pause);
    game.views[UIType::Playing].Reset(playing);

    auto* paused = View(root, "PauseView");
    auto* dim = Node("Dim", paused->GetGameObject());
    Stretch(dim->GetComponent<RectTransform>());
    dim->AddComponent<engine::Image>()->SetColor(engine::Color{0.18f, 0.12f, 0.08f, 0.5f});
    auto* pauseCard = Node("Panel", paused->GetGameObject());
    Centre(pauseCard->GetComponent<RectTransform>(), {0, 0}, {860, 760});
    Box(pauseCard, {860, 760}, 44, engine::Color::White(), kPanelOutline, 6, true);
    paused->parts["title"] = engine::Ref<UIItem>(
        TextItem(pauseCard, "Title", "text", {0, 270}, {760, 110}, 56, L("hidenseek_pause")));
    paused->parts["characterThumbnail"] = engine::Ref<UIItem>(Face(pauseCard, "Thumbnail", {0, 60}, 260));
    // With centres at -190 and 190 and a width of 330, the two buttons end at -25 and 25, which
    // leaves a gap of 50 between them.
    paused->parts["exitButton"] = engine::Ref<UIItem>(
        Pill(pauseCard, "ExitButton", {-190, -240}, {330, 120}, kSoftGrey, L("hidenseek_exit")));
    paused->parts["resumeButton"] = engine::Ref<UIItem>(
        Pill(pauseCard, "ResumeButton", {190, -240}, {330, 120}, kTeal, L("hidenseek_resume")));
    game.views[UIType::Pause].Reset(paused);

    auto* result = View(root, "ResultView");
    auto* resultDim = Node("Dim", result->GetGameObject());
    Stretch(resultDim->GetComponent<RectTransform>());
    resultDim->AddComponent<engine::Image>()->SetColor(engine::Color{0.18f, 0.12f, 0.08f, 0.45f});
    // Above the result popup, which pays the coins: the pet's face and what it says.
    auto* resultCard = Node("Panel", result->GetGameObject());
    // Centred 700 above the middle and 380 high, the card spans 510 to 890 and leaves the centre
    // free.
    Centre(resultCard->GetComponent<RectTransform>(), {0, 700}, {900, 380});
    Box(resultCard, {900, 380}, 44, engine::Color::White(), kPanelOutline, 6, true);
    result->parts["characterThumbnail"] = engine::Ref<UIItem>(Face(resultCard, "Thumbnail", {-300, 0}, 260));
    // Starts empty, since what the pet says depends on the result. Its key is "mention", not
    // "text" as in the other views.
    result->parts["characterMention"] =
        engine::Ref<UIItem>(TextItem(resultCard, "Mention", "mention", {130, 0}, {560, 300}, 46, ""));
    game.views[UIType::Result].Reset(result);
}

}  // namespace

// Call this after BuildIslandWorld. A manager missing from the links is skipped, and without the
// hide and seek manager its views are not built at all.
void BuildIslandUi(GameObject& mainCanvas) {
    IslandLinks& links = Links();
    auto* root = Node("IslandUI", &mainCanvas);
    Stretch(root->GetComponent<RectTransform>());

    // The bubble over the pet: its face in a speech bubble.
    auto* bubbleGo = Node("HideNSeekBubble", root);
    Centre(bubbleGo->GetComponent<RectTransform>(), {0, 0}, {200, 220});
    auto* bubbleImage = bubbleGo->AddComponent<engine::Image>();
    bubbleImage->SetSprite(engine::SpriteRegistry::Get("hidenseek_bubble"));
    bubbleGo->AddComponent<ButtonAnimator>();
    auto* bubble = bubbleGo->AddComponent<UIItem>();
    auto* face = Node("char", bubbleGo);
    Centre(face->GetComponent<RectTransform>(), {0, 12}, {140, 140});
    auto* faceImage = face->AddComponent<engine::Image>();
    faceImage->SetPreserveAspect(true);
    faceImage->SetRaycastTarget(false);
    bubble->images["char"].Reset(faceImage);
    bubbleGo->SetActive(false);
    // The bubble is hidden at build and handed to the character manager, which then holds the
    // reference to it.
    if (auto* characters = links.characters.Get()) characters->miniGameBubble.Reset(bubble);

    // The capture button beside the posing pet.
    auto* captureGo = Node("ScreenCaptureButton", root);
    Centre(captureGo->GetComponent<RectTransform>(), {0, 0}, {180, 180});
    // An extra node between root and button: scaling it resizes the button and its icon together
    // while the root keeps its own scale.
    auto* target = Node("ScaleTarget", captureGo);
    Stretch(target->GetComponent<RectTransform>());
    auto* inner = RoundButton(target, "button", {0, 0}, 170, "icon_camera", kPink);
    captureGo->SetActive(false);
    auto* capture = captureGo->AddComponent<ScreenCapture::ScreenCaptureButton>();
    capture->scaleTarget.Reset(target->GetTransform());
    capture->button.Reset(inner);
    capture->captureEvent = links.captureEvent;
    capture->worldCamera = links.camera;
    // Called by hand once the fields above are set, while the object is still inactive. Moving it
    // up would run it with empty references.
    capture->Awake();
    if (auto* shots = links.shots.Get()) shots->captureButton.Reset(capture);

    auto* views = Node("HideNSeekViews", root);
    Stretch(views->GetComponent<RectTransform>());
    if (auto* game = links.hideNSeek.Get()) {
        BuildHideNSeekViews(views, *game);
        // The views have to be registered before this call, so that Awake finds them in place.
        game->Awake();
    }
}

}  // namespace CollectiblesLand::Scripts
