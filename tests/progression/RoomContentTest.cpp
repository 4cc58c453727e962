/*
 * Checks the shipped room items, room settings and defaults against each other and against the
 * home scene that the fixture builds. The first tests read the item and configuration tables, and
 * the later ones measure touch boxes, poops, the pet and furniture as they are drawn. The
 * furniture tests enter decorate mode, step through a category until the first item returns, and
 * leave the mode again. After a change of view or item they let frames run before measuring,
 * because the rectangles depend on what the scene then shows.
 */
#include <gtest/gtest.h>

#include "DrawnRect.h"
#include "RoomTestFixture.h"
#include "core/rooms/RoomDataInitializer.h"
#include "pet/PetModels.h"
#include "pet/Poop.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteRenderer.h"
#include "progression/rooms/RoomConfig.h"
#include "progression/rooms/RoomItemLoader.h"

using drawn::DrawnRect;
using namespace rooms_test;

namespace {

// The shipped item table, room settings and defaults agree with each other and with the scene.
class RoomContentTest : public HomeFixture {};

// Walks from the settings outward: each room's offered categories must have items, each item must
// carry the category it is listed under, and each category must lead to a default item and to a
// slot in the scene.
TEST_F(RoomContentTest, EveryListedOrDefaultItemIsKnownInItsCategoryAndEveryOfferedCategoryHasASlot) {
    auto& loader = Rooms::RoomItemLoader::Instance();
    auto& config = Rooms::RoomConfig::Instance();
    const auto& defaults = Rooms::RoomDataInitializer::Instance().roomDataInfoDict;
    for (const auto& [room, setting] : config.RoomSettings()) {
        SCOPED_TRACE(Rooms::ToString(room));
        ASSERT_FALSE(setting->roomCategories.empty());
        for (RoomItemCategory category : setting->roomCategories) {
            SCOPED_TRACE(Rooms::ToString(category));
            ASSERT_TRUE(setting->roomItems.contains(category));
            EXPECT_FALSE(setting->roomItems.at(category).empty());
            for (const auto* item : setting->roomItems.at(category))
                EXPECT_EQ(item->roomItemCategory, category);
            // A category that is offered without a default would leave a new game with nothing to
            // put in that slot.
            ASSERT_TRUE(defaults.at(room).contains(category));
            const auto* fallback = loader.GetRoomItem(defaults.at(room).at(category));
            ASSERT_NE(fallback, nullptr);
            EXPECT_EQ(fallback->roomItemCategory, category);
            // A new game owns its defaults without paying, so a default item with a price would
            // contradict the table.
            EXPECT_EQ(fallback->price, 0);
            EXPECT_TRUE(RoomOf(room)->categoryObjects.contains(category));
        }
    }
}

// Goes over the whole item table, not just the items that a room offers, so an entry with a
// missing sprite fails here even if no room lists it yet.
TEST_F(RoomContentTest, ItemsAreNamedDrawnAndCarryWhatTheGameNeeds) {
    auto& loader = Rooms::RoomItemLoader::Instance();
    EXPECT_GE(loader.roomItems.size(), 40u);
    for (const auto& [name, item] : loader.roomItems) {
        SCOPED_TRACE(name);
        // The item's own name must equal its key, since other code finds items by the key and then
        // records or compares itemName.
        EXPECT_EQ(item.itemName, name);
        EXPECT_GE(item.needLv, 1);
        EXPECT_GE(item.price, 0);
        for (const auto& part : item.item.parts) EXPECT_NE(engine::SpriteRegistry::Get(part.sprite), nullptr);
        for (const auto& variant : item.roomSubTextureInfos)
            for (const auto& [type, texture] : variant.roomTextureInfos) {
                EXPECT_NE(engine::SpriteRegistry::Get(texture.dayTexture), nullptr);
                // The night sprite is looked up only where the flag asks for it; an item without
                // the flag may leave that name unfilled.
                if (texture.isUseNightTexture) {
                    EXPECT_NE(engine::SpriteRegistry::Get(texture.nightTexture), nullptr);
                }
            }
        // From here on, the checks depend on the category. The tag, point and touch names are
        // compared as exact text, so renaming one in the item table means changing it here too.
        if (item.roomItemCategory == RoomItemCategory::Lamp) {
            EXPECT_EQ(item.item.tag, "Lamp");
            EXPECT_TRUE(item.item.points.contains("lightPoint"));
        }
        if (item.roomItemCategory == RoomItemCategory::Cushion) {
            EXPECT_FALSE(item.item.parts.empty());
        }
        if (item.roomItemCategory == RoomItemCategory::Bathtub) {
            EXPECT_EQ(item.item.touch, "Bathtub");
        }
        if (item.roomItemCategory == RoomItemCategory::Toilet) {
            EXPECT_EQ(item.item.touch, "Toilet");
        }
    }
}

// A piece of furniture the player taps (the lamp, the bathtub, the toilet) takes the tap anywhere on its
// drawing: its touch box covers the pictures of its parts, also while a hint pulse scales it a little.
TEST_F(RoomContentTest, ATappedItemsTouchBoxCoversEveryPartOfItsDrawing) {
    // Counts the boxes really examined, so that a scene without any touch boxes cannot pass by
    // skipping the loop.
    int boxes = 0;
    for (engine::BoxCollider* box : world->GetComponentsInChildren<engine::BoxCollider>(true)) {
        if (box->GetGameObject()->Name().starts_with("Poop")) continue;  // the poops are not furniture
        SCOPED_TRACE(box->GetGameObject()->Name());
        ++boxes;
        const glm::vec3 half = glm::abs(box->Size()) * 0.5f;
        // Multiplying by this inverse brings each corner into the box's own space. A scale or move
        // of the box's object then applies to box and drawing alike, which is why the result also
        // holds during a hint pulse.
        const glm::mat4 toBox = glm::inverse(box->GetTransform()->LocalToWorldMatrix());
        for (engine::SpriteRenderer* part :
             box->GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            // The bounds are used as left, bottom, right, top. For (-1, -0.5, 1, 0.5) the inset is
            // (0.2, 0.1), and the first corner tested is (-0.8, -0.4); a centred box of size 2 by
            // 1 has half extents of 1 and 0.5 and so contains it.
            const glm::vec4 b = part->LocalBounds();
            const glm::mat4 toWorld = part->GetTransform()->LocalToWorldMatrix();
            // The drawing's corners inset by a tenth: sprites keep a soft margin round their art.
            const glm::vec2 inset = glm::vec2(b.z - b.x, b.w - b.y) * 0.1f;
            // All four corners are tested, because a part that is rotated against the box can
            // stick out at just one of them.
            for (const glm::vec2 corner :
                 {glm::vec2(b.x, b.y) + inset, glm::vec2(b.z, b.w) - inset,
                  glm::vec2(b.x + inset.x, b.w - inset.y), glm::vec2(b.z - inset.x, b.y + inset.y)}) {
                // Subtracting the centre makes the comparison with the half extents right for a
                // box that is offset from its object's origin.
                const glm::vec3 local =
                    glm::vec3(toBox * toWorld * glm::vec4(corner, 0.f, 1.f)) - box->Center();
                EXPECT_LE(std::abs(local.x), half.x) << part->GetGameObject()->Name();
                EXPECT_LE(std::abs(local.y), half.y) << part->GetGameObject()->Name();
            }
        }
    }
    EXPECT_GE(boxes, 3) << "the lamp, the bathtub and the toilet";
}

// A poop is drawn smaller than the pet beside it, in each view that shows poops (those below a view's
// frame are not drawn there).
TEST_F(RoomContentTest, APoopIsDrawnSmallerThanThePet) {
    auto* poops = engine::FindObjectOfType<PoopGenerator>();
    ASSERT_NE(poops, nullptr);
    struct Case {
        IngameWaypoint waypoint;
        const std::vector<engine::Ref<Poop>>* spots;
    };
    // The three bathroom views share one list of spots but frame them differently, so each view is
    // measured separately.
    for (const Case& c : {Case{IngameWaypoint::Mainroom, &poops->livingRoomPoopList},
                          Case{IngameWaypoint::Bathroom, &poops->bathRoomPoopList},
                          Case{IngameWaypoint::Bathtub, &poops->bathRoomPoopList},
                          Case{IngameWaypoint::Toilets, &poops->bathRoomPoopList}}) {
        SCOPED_TRACE(static_cast<int>(c.waypoint));
        view->MoveToWaypoint(c.waypoint);
        engine->RunFrames(2);
        // The pet is built at the view's own waypoint, so it is compared at the size and place it
        // has there.
        engine::GameObject* pet = pet::PetModels::Build(
            CharacterType::Cheese, view->GetCharacterWayPoint(c.waypoint)->GetGameObject());
        const glm::vec4 body = DrawnRect(*pet->Find("Model/Body")->GetComponent<engine::SpriteRenderer>());
        ASSERT_FALSE(c.spots->empty());
        for (const auto& spot : *c.spots) {
            SCOPED_TRACE(spot->GetGameObject()->Name());
            const glm::vec4 poop = drawn::OnScreen(DrawnRect(*spot->GetComponent<engine::SpriteRenderer>()));
            if (drawn::Empty(poop)) continue;
            EXPECT_LT(poop.w - poop.y, body.w - body.y) << "a poop drawn taller than the pet";
        }
        // Removed at once, so that the next view is measured without this pet in it.
        engine::DestroyImmediate(pet);
    }
}

// In every bed, every species lies tucked in: the bed behind it, the blanket in front hiding its lower
// half, and its face above the blanket's edge.
TEST_F(RoomContentTest, InEveryBedThePetLiesUnderTheBlanketWithItsFaceAboveIt) {
    // The view must be in the bedroom before the drawing is measured, and the pets are built at
    // this room's waypoint.
    view->MoveToWaypoint(IngameWaypoint::Bedroom);
    engine->RunFrames(2);
    engine::GameObject* stand = view->GetCharacterWayPoint(IngameWaypoint::Bedroom)->GetGameObject();
    RoomDecorator::SetIsDecorateMode(true, RoomType::Bedroom);
    RoomDecorator::SelectRoomItemCategory(RoomItemCategory::Bed);
    // Remembers where browsing began. The loop ends when this name comes round again, and the
    // limit of 10 stops it if it never does.
    const std::string first = RoomDecorator::SelectedRoomItem().Value()->itemName;
    int beds = 0;
    do {
        const std::string name = RoomDecorator::SelectedRoomItem().Value()->itemName;
        SCOPED_TRACE(name);
        ++beds;
        engine->RunFrames(1);
        auto* bed = SlotOf(RoomType::Bedroom, RoomItemCategory::Bed)->ActivatedRoomItemObject();
        ASSERT_NE(bed, nullptr);
        engine::SpriteRenderer *frame = nullptr, *blanket = nullptr;
        // Sorts the bed's parts by sprite name: one containing "blanket" is the cover, and
        // anything else counts as the frame. With several parts of a kind the last one is kept.
        for (engine::SpriteRenderer* part : bed->GetComponentsInChildren<engine::SpriteRenderer>(true))
            (part->GetSprite()->Name().find("blanket") != std::string::npos ? blanket : frame) = part;
        ASSERT_TRUE(frame && blanket) << "a bed needs its blanket as a part of its own";
        const glm::vec4 cover = DrawnRect(*blanket);
        for (int i = 0; i < kCharacterTypeCount; ++i) {
            SCOPED_TRACE(CharacterTypeName(static_cast<CharacterType>(i)));
            engine::GameObject* pet = pet::PetModels::Build(static_cast<CharacterType>(i), stand);
            auto* body = pet->Find("Model/Body")->GetComponent<engine::SpriteRenderer>();
            // The camera looks along +z: the nearer, the lower z, and the later it is drawn.
            EXPECT_GT(frame->GetTransform()->Position().z, body->GetTransform()->Position().z);
            EXPECT_GT(body->GetTransform()->Position().z, blanket->GetTransform()->Position().z);
            // The body's lower edge must be below the blanket's upper edge. If the blanket's top
            // is at 2, a body starting at 1 is tucked in and one starting at 2.5 is not.
            EXPECT_LT(DrawnRect(*body).y, cover.w) << "the pet sits on the blanket, not under it";
            // For the eyes and mouth the lower edge is compared, so the whole feature has to clear
            // the blanket and not just its upper part.
            for (const char* part : {"Model/Body/Eyes", "Model/Body/Mouth"})
                EXPECT_GT(DrawnRect(*pet->Find(part)->GetComponent<engine::SpriteRenderer>()).y, cover.w)
                    << part << " under the blanket";
            engine::DestroyImmediate(pet);
        }
        RoomDecorator::NextRoomItem();
    } while (RoomDecorator::SelectedRoomItem().Value()->itemName != first && beds < 10);
    // Makes sure that browsing really moved through the beds and did not stop after the first.
    EXPECT_GE(beds, 4);
    RoomDecorator::SetIsDecorateMode(false, RoomType::Bedroom);
}

// Whichever tub and toilet the player has chosen, no poop place lies on them in the bathroom's views.
TEST_F(RoomContentTest, NoPoopPlaceLiesOnAnyTubOrToiletInTheBathroomsViews) {
    auto* poops = engine::FindObjectOfType<PoopGenerator>();
    ASSERT_NE(poops, nullptr);
    // Every spot is switched on by hand, so that each has a drawing to compare without waiting for
    // poops to appear.
    for (const auto& spot : poops->bathRoomPoopList) spot->GetGameObject()->SetActive(true);
    for (RoomItemCategory category : {RoomItemCategory::Bathtub, RoomItemCategory::Toilet}) {
        RoomDecorator::SetIsDecorateMode(true, RoomType::Bathroom);
        RoomDecorator::SelectRoomItemCategory(category);
        const std::string first = RoomDecorator::SelectedRoomItem().Value()->itemName;
        int items = 0;
        do {
            SCOPED_TRACE(RoomDecorator::SelectedRoomItem().Value()->itemName);
            ++items;
            // Gives the newly browsed item a frame in the scene before its object is fetched and
            // measured.
            engine->RunFrames(1);
            auto* item = SlotOf(RoomType::Bathroom, category)->ActivatedRoomItemObject();
            ASSERT_NE(item, nullptr);
            for (IngameWaypoint waypoint :
                 {IngameWaypoint::Bathroom, IngameWaypoint::Bathtub, IngameWaypoint::Toilets}) {
                SCOPED_TRACE(static_cast<int>(waypoint));
                view->MoveToWaypoint(waypoint);
                engine->RunFrames(1);
                // Taken again for each view, because moving the view changes where the same item
                // lies on the screen.
                const glm::vec4 drawing = drawn::DrawnRectOnScreen(*item);
                for (const auto& spot : poops->bathRoomPoopList)
                    EXPECT_FALSE(drawn::Overlap(drawn::DrawnRectOnScreen(*spot->GetGameObject()), drawing))
                        << spot->GetGameObject()->Name();
            }
            RoomDecorator::NextRoomItem();
        } while (RoomDecorator::SelectedRoomItem().Value()->itemName != first && items < 10);
        EXPECT_GE(items, 3);
        // Leaves the mode before the next category, so that the tub browsed last is put back and
        // the toilets start from the saved room.
        RoomDecorator::SetIsDecorateMode(false, RoomType::Bathroom);
    }
}

}  // namespace
