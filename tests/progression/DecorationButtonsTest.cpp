/*
 * Checks the decoration view's category buttons and colour buttons without the view itself. The
 * fixture builds both rows by hand on a small canvas and fills in the fields a scene would set,
 * keeping each group inactive until its fields are ready. RoomDecorator is the shared state: a tap
 * changes the selected category or the stored colour variant, and the tests then read back which
 * background or ring the buttons show.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "RoomTestFixture.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progression/rooms/RoomConfig.h"
#include "progression/rooms/RoomItem.h"
#include "progression/rooms/ui/DecorationButtons.h"
#include "support/TestInput.h"
#include "support/UiBox.h"

using namespace rooms_test;
using Rooms::UI::CategoryUIItem;
using Rooms::UI::CategoryUIItemGroup;
using Rooms::UI::SubColorSetGroup;

namespace {

// The home plus a canvas with the decoration view's two button rows, tapped through the input queue.
class DecorationButtonsTest : public HomeFixture {
protected:
    void SetUp() override {
        // The base fixture comes first because the input needs its engine and the canvas objects
        // need a running scene.
        HomeFixture::SetUp();
        input = std::make_unique<testing_support::TestInput>(*engine);
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    void TearDown() override {
        // The input refers to the engine, so it is released before the base fixture is torn down.
        input.reset();
        HomeFixture::TearDown();
    }

    static engine::GameObject* Box(engine::GameObject* parent, const std::string& name, engine::Rect r) {
        return testing_support::UiBox(parent, name, r);
    }
    static engine::Image* ImageIn(engine::GameObject* parent, const std::string& name, engine::Rect r) {
        return Box(parent, name, r)->AddComponent<engine::Image>();
    }

    // A category button whose background group is None, Selected, Disable.
    CategoryUIItem* CategoryButton(engine::GameObject* row, RoomItemCategory category, float x) {
        auto* g = Box(row, "Category" + std::to_string(static_cast<int>(category)), {x, 0, 80, 80});
        g->AddComponent<engine::Image>();
        auto* button = g->AddComponent<CategoryUIItem>();
        auto* activator = g->AddComponent<GoActivator>();
        // The order is a contract: index 0 is None, 1 is Selected and 2 is Disable, and the tests
        // compare these numbers through ActiveBg.
        for (const char* name : {"None", "Selected", "Disable"})
            activator->activationGroup.emplace_back(ImageIn(g, name, {0, 0, 80, 80})->GetGameObject());
        button->bgActivator = activator;
        return button;
    }
    static int ActiveBg(const CategoryUIItem* button) {
        const auto& group = button->bgActivator->activationGroup;
        // Stays at -1 when no background is active. A second active one is reported as a failure,
        // since the group should show one at a time.
        int active = -1;
        for (size_t i = 0; i < group.size(); ++i)
            if (group[i]->ActiveSelf()) {
                EXPECT_EQ(active, -1) << "two backgrounds shown";
                active = static_cast<int>(i);
            }
        return active;
    }

    // The colour row: an inactive template outside the row, the row laid out left to right.
    SubColorSetGroup* ColourRow() {
        auto* templ = Box(canvas, "SwatchTemplate", {0, 0, 60, 60});
        templ->AddComponent<engine::Image>();
        auto* item = templ->AddComponent<UIItem>();
        // The keys matter: the tests find the ring under "circle" and the variant's picture under
        // "icon" in each button made from this template.
        item->images["circle"] = ImageIn(templ, "circle", {0, 0, 60, 60});
        item->images["icon"] = ImageIn(templ, "icon", {10, 10, 40, 40});
        // The template is not a button of the row. Being inactive and outside it, it neither takes
        // taps nor counts among the row's children.
        templ->SetActive(false);
        auto* row = Box(canvas, "SwatchRow", {20, 300, 500, 60});
        auto* holder = engine::GameObject::Create("SubColors", canvas);
        holder->SetActive(false);  // fields first, as a scene sets them, then it wakes
        auto* group = holder->AddComponent<SubColorSetGroup>();
        group->subColorSetButtonPrefab = item;
        group->subColorSetButtonParent = row;
        holder->SetActive(true);
        return group;
    }
    static std::vector<bool> Rings(const SubColorSetGroup* group) {
        std::vector<bool> rings;
        // Gives one entry for each button in use, in row order. The ring is told by the circle's
        // colour, not by an active flag, so a button without the ring still has its circle.
        for (const auto& b : group->GeneratedItems())
            rings.push_back(b->images.at("circle")->GetColor() == group->selectedColor);
        return rings;
    }
    // Places the buttons in use side by side, in the order taken, as the view's row layout does.
    static void LayOut(const SubColorSetGroup* group) {
        // Nothing in this fixture spreads the buttons, so they have to be placed before a tap can
        // tell them apart. They are 60 wide and start at 0, 80 and 160, which leaves gaps of 20.
        float x = 0;
        for (const auto& b : group->GeneratedItems()) {
            engine::RectTransform::Of(b->GetGameObject())->SetAnchoredPosition({x, 0});
            x += 80;
        }
    }
    void Tap(UIItem* button) { input->Tap(testing_support::TestInput::CenterOf(button->GetGameObject())); }
    static void BrowseTo(const std::string& name) {
        // Gives up after 20 steps, so an item the category lacks shows as a failed assertion
        // rather than a hang.
        for (int i = 0; i < 20 && RoomDecorator::SelectedRoomItem().Value()->itemName != name; ++i)
            RoomDecorator::NextRoomItem();
        ASSERT_EQ(RoomDecorator::SelectedRoomItem().Value()->itemName, name);
    }
    static int StoredBedVariant() {
        // Reads the variant stored for the bedroom's bed slot; it stays the same while other beds
        // are browsed.
        return Data::StaticData::Room().GetCurrentSubTextureIdx(RoomType::Bedroom, RoomItemCategory::Bed);
    }

    std::unique_ptr<testing_support::TestInput> input;
    engine::GameObject* canvas = nullptr;
};

TEST_F(DecorationButtonsTest, CategoryButtonsShowTheRoomsCategoriesAndSelectOnTap) {
    auto* row = Box(canvas, "Categories", {0, 100, 540, 80});
    // The row is inactive while it is built, so the group finds its map of buttons already filled
    // when it wakes.
    row->SetActive(false);
    std::map<RoomItemCategory, CategoryUIItem*> buttons;
    float x = 10;
    // Wall, Floor and Cushion belong to the living room, Lamp and Bed to the bedroom, so each call
    // of Set has buttons to show and buttons to hide.
    for (auto c : {RoomItemCategory::Wall, RoomItemCategory::Floor, RoomItemCategory::Cushion,
                   RoomItemCategory::Lamp, RoomItemCategory::Bed}) {
        buttons[c] = CategoryButton(row, c, x);
        // The buttons are 80 wide and start at 10, 110, 210, 310 and 410, so the last one ends at
        // 490, inside the row's 540.
        x += 100;
    }
    auto* group = row->AddComponent<CategoryUIItemGroup>();
    for (auto& [c, b] : buttons) group->categoryUIItems[c] = b;
    row->SetActive(true);

    const auto* living = Rooms::RoomConfig::Instance().TryGetRoomSetting(RoomType::LivingRoom);
    ASSERT_NE(living, nullptr);
    RoomDecorator::SetIsDecorateMode(true, RoomType::LivingRoom);
    // In this test nobody passes the room's categories on, so Set is called by hand after each
    // change of room.
    group->Set(living->roomCategories);
    const std::set<RoomItemCategory> offered(living->roomCategories.begin(), living->roomCategories.end());
    for (auto& [c, b] : buttons) EXPECT_EQ(b->GetGameObject()->ActiveSelf(), offered.count(c) > 0);
    // Index 1 is Selected and 0 is None: entering the living room selects its walls without a tap.
    EXPECT_EQ(ActiveBg(buttons[RoomItemCategory::Wall]), 1);
    EXPECT_EQ(ActiveBg(buttons[RoomItemCategory::Floor]), 0);

    Tap(buttons[RoomItemCategory::Floor]);
    EXPECT_EQ(RoomDecorator::SelectedRoomItemCategoryValue(), RoomItemCategory::Floor);
    // Selecting a category also selects an item in it, here the floor the room has from the start.
    EXPECT_EQ(RoomDecorator::SelectedRoomItem().Value()->itemName, "floor_oak");
    EXPECT_EQ(ActiveBg(buttons[RoomItemCategory::Floor]), 1);
    EXPECT_EQ(ActiveBg(buttons[RoomItemCategory::Wall]), 0);

    // Another room's categories: the bedroom's buttons only.
    RoomDecorator::SetIsDecorateMode(false, RoomType::LivingRoom);
    RoomDecorator::SetIsDecorateMode(true, RoomType::Bedroom);
    group->Set(Rooms::RoomConfig::Instance().TryGetRoomSetting(RoomType::Bedroom)->roomCategories);
    EXPECT_FALSE(buttons[RoomItemCategory::Wall]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(buttons[RoomItemCategory::Lamp]->GetGameObject()->ActiveSelf());
    Tap(buttons[RoomItemCategory::Lamp]);
    EXPECT_EQ(RoomDecorator::SelectedRoomItemCategoryValue(), RoomItemCategory::Lamp);
    EXPECT_EQ(ActiveBg(buttons[RoomItemCategory::Lamp]), 1);
}

TEST_F(DecorationButtonsTest, ColourButtonsFollowTheItemAndTheRingNeverPassesTheLastButton) {
    // The colour row exists before decoration mode starts, so it is there to follow the selection
    // as it changes.
    auto* group = ColourRow();
    RoomDecorator::SetIsDecorateMode(true, RoomType::Bedroom);
    RoomDecorator::SelectRoomItemCategory(RoomItemCategory::Bed);
    const auto* classic = RoomDecorator::SelectedRoomItem().Value();
    ASSERT_EQ(classic->itemName, "bed_classic");
    // The later steps tap the third button and expect three rings, so they rest on this bed having
    // exactly three variants.
    ASSERT_EQ(classic->roomSubTextureInfos.size(), 3u);
    ASSERT_EQ(group->GeneratedItems().size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(group->GeneratedItems()[i]->images.at("icon")->GetSprite()->Name(),
                  classic->roomSubTextureInfos[i].buttonIcon);
    // Nothing stored yet: the first button carries the ring.
    EXPECT_EQ(Rings(group), (std::vector<bool>{true, false, false}));

    // The plain pointers are kept to check later that the same buttons come back and no new ones
    // were made.
    std::vector<UIItem*> made;
    for (const auto& b : group->GeneratedItems()) made.push_back(b.Get());
    LayOut(group);
    // The button's position in the row is the variant's index: the third button stores 2 and takes
    // the ring from the first.
    Tap(made[2]);
    EXPECT_EQ(StoredBedVariant(), 2);
    EXPECT_EQ(Rings(group), (std::vector<bool>{false, false, true}));

    // One variant: one button, and the stored 2 (not this item's) rings none of them.
    BrowseTo("bed_star");
    ASSERT_EQ(group->GeneratedItems().size(), 1u);
    EXPECT_EQ(Rings(group), (std::vector<bool>{false}));
    EXPECT_EQ(StoredBedVariant(), 2);

    // Back to three: the pooled buttons come back and the ring is on 2 again.
    BrowseTo("bed_classic");
    ASSERT_EQ(group->GeneratedItems().size(), 3u);
    EXPECT_EQ(Rings(group), (std::vector<bool>{false, false, true}));
    std::set<UIItem*> again;
    for (const auto& b : group->GeneratedItems()) again.insert(b.Get());
    // Compared as sets, because the pool may hand the buttons out in another order than the first
    // time.
    EXPECT_EQ(again, std::set<UIItem*>(made.begin(), made.end()));
    size_t active = 0;
    auto* row = group->subColorSetButtonParent.Get();
    // ChildCount includes inactive children. Three active out of three means that no button was
    // left switched off and no fourth was created.
    for (size_t i = 0; i < row->ChildCount(); ++i) active += row->GetChild(i)->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, 3u);
    EXPECT_EQ(row->ChildCount(), 3u);

    // The buttons are placed again because their order may have changed, and the tap goes to the
    // first one in the present order, not to made[0].
    LayOut(group);
    Tap(group->GeneratedItems()[0].Get());
    EXPECT_EQ(StoredBedVariant(), 0);
    EXPECT_EQ(Rings(group), (std::vector<bool>{true, false, false}));
}

TEST_F(DecorationButtonsTest, AnItemWithoutVariantsShowsNoColourButtons) {
    auto* group = ColourRow();
    RoomDecorator::SetIsDecorateMode(true, RoomType::Bedroom);
    RoomDecorator::SelectRoomItemCategory(RoomItemCategory::Bed);
    // There have to be buttons at first, otherwise the empty row below would prove nothing.
    ASSERT_FALSE(group->GeneratedItems().empty());
    BrowseTo("bed_canopy");
    ASSERT_FALSE(RoomDecorator::SelectedRoomItem().Value()->ExistSubTexture());
    EXPECT_TRUE(group->GeneratedItems().empty());
    auto* row = group->subColorSetButtonParent.Get();
    // Pooled buttons may remain as children of the row, so the check is that they are inactive,
    // not that they are gone.
    for (size_t i = 0; i < row->ChildCount(); ++i) EXPECT_FALSE(row->GetChild(i)->ActiveSelf());
}

}  // namespace
