/*
 * Builds the kitchen's food row and the bathroom's soap as trees of game objects and wires their
 * components to each other. BuildCareObjects finds the rooms under the home and hands each to its
 * own builder; the builders share small helpers that make a node, give it a sprite or give it a
 * collider. The food row gets anchors, arrows and a function that builds one entry, not the
 * entries themselves. The soap gets a hidden bubble as its template and a container for bubbles.
 */
#include "pet/CareScene.h"

#include <string>

#include "core/data/DataTableLoader.h"
#include "core/data/tables/FoodInfo.h"
#include "pet/DraggableObject.h"
#include "pet/food/FoodCarousel.h"
#include "pet/food/FoodObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/SpriteRenderer.h"

using engine::GameObject;

namespace pet {

namespace {

// The position is relative to the parent, so a whole group moves with its root.
GameObject* Node(const std::string& name, GameObject* parent, glm::vec3 at = glm::vec3(0.f)) {
    auto* g = GameObject::Create(name, parent);
    g->GetTransform()->SetLocalPosition(at);
    return g;
}

// The scale goes on the object itself and so reaches its children too; anything hung under a
// scaled sprite has to allow for it, as the count label does. Depth keeps a scale of 1.
engine::SpriteRenderer* Sprite(GameObject* g, const std::string& sprite, int order, float scale = 1.f) {
    g->GetTransform()->SetLocalScale({scale, scale, 1.f});
    auto* sr = g->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(engine::SpriteRegistry::Get(sprite));
    sr->SetSortingOrder(order);
    return sr;
}

void Touchable(GameObject* g, glm::vec3 size) {
    g->AddComponent<engine::BoxCollider>()->SetSize(size);
}

// One entry of the food row: a plate, one model per food of the table (the entry shows its own), the
// count badge and the plus button.
FoodItem* BuildFoodEntry(GameObject* parent) {
    // Without a loader or a food table the entry still gets its plate, badge and plus button, but
    // foodObjs stays empty.
    auto* go = Node("FoodItem", parent);
    auto* item = go->AddComponent<FoodItem>();
    Sprite(Node("Plate", go, {0.f, -0.42f, 0.05f}), "food_plate", 4, 0.62f);
    if (DataTableLoader* loader = DataTableLoader::Instance())
        if (const auto* rows = loader->GetData<FoodInfo>())
            for (const FoodInfo& row : *rows) {
                // The row's key serves both as the object's name and as the sprite's name, so each
                // key needs a sprite of the same name. foodObjs follows the order of the table.
                auto* model = Node(row.key, go);
                Sprite(model, row.key, 6, 0.68f);
                Touchable(model, {0.9f, 0.9f, 0.4f});
                model->AddComponent<FoodObject>();
                // Every model starts hidden; otherwise all the foods would be drawn on top of each
                // other on one plate.
                model->SetActive(false);
                item->foodObjs.emplace_back(model);
            }
    // The count on a little world-space label under the plate.
    auto* badge = Node("CountPanel", go, {0.32f, -0.6f, -0.05f});
    Sprite(badge, "food_count_badge", 8, 0.6f);
    auto* label = Node("Count", badge, {0.f, 0.f, -0.01f});
    label->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
    // A hundred canvas units to the world unit, so the text is laid out at a readable pixel size.
    auto* rt = engine::RectTransform::Of(label);
    rt->SetSizeDelta({110.f, 60.f});
    // The badge above is already scaled by 0.6, so dividing by 0.6 brings the label to 0.01
    // overall: its 110 by 60 units cover 1.1 by 0.6 in the entry's space.
    label->GetTransform()->SetLocalScale(glm::vec3(0.01f / 0.6f));
    auto* text = label->AddComponent<engine::Text>();
    text->SetFontSize(40);
    text->SetBold(true);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    item->countPanel.Reset(badge);
    item->countText.Reset(text);
    auto* plus = Node("PlusButton", go, {0.32f, -0.55f, -0.1f});
    Sprite(plus, "food_plus", 9, 0.6f);
    Touchable(plus, {0.6f, 0.6f, 0.3f});
    plus->AddComponent<FoodPlusButton>();
    item->plusButton.Reset(plus);
    return item;
}

void BuildFoodRow(GameObject* kitchen) {
    // Lower right of the kitchen, above the bottom bar and clear of the pet.
    auto* root = Node("FoodCarousel", kitchen, {0.45f, -0.55f, -2.2f});
    auto* carousel = root->AddComponent<FoodCarousel>();
    auto* canvas = Node("FoodCanvas", root);
    Sprite(Node("Shelf", canvas, {0.f, -0.35f, 0.2f}), "food_shelf", 2, 0.62f);
    carousel->canvasObj.Reset(canvas);
    auto* content = Node("Content", canvas);
    carousel->foodContentTr.Reset(content->GetTransform());
    // The outer gaps are 1.45 wide and the inner ones 1.25. The anchors hang under the root,
    // beside the canvas and not inside it.
    for (float x : {-2.7f, -1.25f, 0.f, 1.25f, 2.7f})
        carousel->foodPositions.emplace_back(Node("Anchor", root, {x, 0.f, 0.f})->GetTransform());
    carousel->foodTemplate = [](GameObject* parent) { return BuildFoodEntry(parent); };
    for (bool left : {true, false}) {
        auto* arrow = Node(left ? "LeftArrow" : "RightArrow", canvas, {left ? -1.95f : 1.95f, -0.25f, -0.1f});
        Sprite(arrow, left ? "food_arrow_left" : "food_arrow_right", 9, 0.6f);
        Touchable(arrow, {0.8f, 0.8f, 0.3f});
        auto* a = arrow->AddComponent<FoodArrow>();
        a->carousel.Reset(carousel);
        a->left = left;
    }
}

void BuildSoap(GameObject* bathroom) {
    auto* bubbles = Node("Bubbles", bathroom);
    auto* bubbleGo = Node("Bubble", bubbles);
    auto* bubble = bubbleGo->AddComponent<Bubble>();
    // The same object carries the sprite and the Bubble component, so the template is complete in
    // one node.
    bubble->image.Reset(Sprite(bubbleGo, "soap_bubble_a", Bubble::SortingOrder, 0.35f));
    for (const char* s : {"soap_bubble_a", "soap_bubble_b", "soap_bubble_c"})
        bubble->bubbleSprites.push_back(engine::SpriteRegistry::Get(s));
    // The template itself stays inactive so that it does not show in the bathroom.
    bubbleGo->SetActive(false);
    // At the edge of the tub, in reach of the bathtub's close view.
    auto* soapGo = Node("Soap", bathroom, {-0.05f, -3.3f, -1.3f});
    Sprite(soapGo, "care_soap", 30, 0.28f);
    Touchable(soapGo, {0.9f, 0.9f, 0.4f});
    auto* soap = soapGo->AddComponent<DraggableObject>();
    soap->bubbleTemplate.Reset(bubble);
    soap->bubbleContainer.Reset(bubbles->GetTransform());
}

}  // namespace

// A missing room skips only its own objects. Nothing checks for objects built before, so a second
// call on the same world would add a second set.
void BuildCareObjects(GameObject& worldRoot) {
    GameObject* home = worldRoot.Find("Home");
    if (!home) return;
    if (GameObject* kitchen = home->Find("Kitchen")) BuildFoodRow(kitchen);
    if (GameObject* bathroom = home->Find("Bathroom")) BuildSoap(bathroom);
}

}  // namespace pet
