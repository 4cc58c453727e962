/*
 * Walks one running game through the living room, kitchen, bedroom, decoration mode, bathroom,
 * bathtub and toilets, once per language, taking pictures on the way and measuring where things
 * are drawn. Bars() gathers the bars active at the moment of the call, and ExpectClearOfTheBars()
 * compares named objects with them as screen rectangles. Poops() switches its objects on as well
 * as listing them, and Hide() switches them off again. The blocks share the game's state, so care
 * values, sleep, decoration mode and active objects carry over unless a block sets them back. Each
 * measurement therefore belongs after the move and the waiting time before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "DrawnRect.h"
#include "ScreenshotFixture.h"
#include "core/Localize.h"
#include "core/boot/GameManager.h"
#include "core/boot/SceneController.h"
#include "core/data/CharacterData.h"
#include "core/data/DataTableLoader.h"
#include "core/data/FoodData.h"
#include "core/data/PlayerData.h"
#include "core/data/RoomSaveData.h"
#include "core/data/StaticData.h"
#include "pet/CharacterManager.h"
#include "pet/DidovazoduController.h"
#include "pet/DraggableObject.h"
#include "pet/Poop.h"
#include "pet/VisualController.h"
#include "pet/food/FoodCarousel.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "progression/rooms/RoomDecorator.h"
#include "progression/rooms/RoomObjects.h"
#include "progression/rooms/ui/DecorateView.h"
#include "support/TestEngine.h"
#include "ui/MainViews.h"
#include "ui/ShowerView.h"
#include "ui/UIManager.h"

using Rooms::RoomType;
using Rooms::Data::RoomItemCategory;

namespace {

// Every home view with the bars: the pet and what it uses there stand in the band between the top bar
// and the evolution bar, clear of every bar shown. The views are written into screenshots/ of the build
// folder for a person to look at.
class FramingScreenshotTest : public screenshots::ScreenshotTest {
protected:
    FramingScreenshotTest() : ScreenshotTest("framing", 0.3) {}
    void SetUp() override {
        StartGame();
        FinishTutorial();
        // A player past the first levels, to whom the decoration view offers its items.
        Data::StaticData::Player().level.SetValue(3);
        // The record changes above come before the load, so the scene starts with them in place.
        // The directory is a member of the fixture, which keeps its path valid for as long as the
        // test runs.
        LoadIngameThroughTheGameManager({{"food_apple", 3}, {"food_carrot", 2}}, dir.Path());
    }
    CareData& Care() { return Data::StaticData::Character().CareData; }

    using Thing = std::pair<std::string, engine::GameObject*>;
    // Goes from the current decorator to the room, then to the category's slot, and returns the
    // object of the item active there. A room or category missing from these containers throws
    // from at() instead of giving null. The pointer that comes back is checked by the Expect
    // helpers.
    static engine::GameObject* Shown(RoomType room, RoomItemCategory category) {
        return Rooms::RoomDecorator::Current()
            ->rooms.at(room)
            ->categoryObjects.at(category)
            ->ActivatedRoomItemObject();
    }
    // Looked up on each call, so a block gets the character that is current at that moment.
    static engine::GameObject* Pet() { return CharacterManager::Instance()->CurrentCharacterObj(); }
    // The poop places of a room, each shown for the check.
    static std::vector<Thing> Poops(bool bathroom) {
        std::vector<Thing> things;
        auto generators = engine::FindObjectsOfType<PoopGenerator>();
        // ASSERT_* cannot be used in a function that returns a value, so the empty case is
        // reported here and left by the next line, before front() would read an empty vector.
        EXPECT_FALSE(generators.empty());
        if (generators.empty()) return things;
        for (const auto& poop :
             bathroom ? generators.front()->bathRoomPoopList : generators.front()->livingRoomPoopList) {
            engine::GameObject* g = poop->GetGameObject();
            // Switched on so that it is drawn and can be measured. It stays on after this function
            // returns, until Hide() or other code switches it off.
            g->SetActive(true);
            things.emplace_back(std::string(bathroom ? "bathroom " : "living room ") + g->Name(), g);
        }
        // A place dropped from the list would otherwise go unnoticed, because the overlap checks
        // would pass with fewer things to test.
        EXPECT_EQ(things.size(), bathroom ? 4u : 2u);
        return things;
    }
    // The bars shown now: the top bar, the care panel, the evolution bar, the food panel and the sleep
    // skips. The corner button columns are not bars.
    static std::vector<Thing> Bars() {
        std::vector<Thing> bars;
        UIManager* ui = UIManager::Instance();
        BottomView* bottom = ui->BottomViewInstance.Get();
        // Null and inactive objects are left out, so the list follows the view shown.
        // ActiveInHierarchy() also rules out an object whose parent is switched off.
        auto add = [&](const char* name, engine::GameObject* g) {
            if (g && g->ActiveInHierarchy()) bars.emplace_back(name, g);
        };
        // The level display is one part of the top bar, so its parent is taken to measure the
        // whole bar.
        add("top bar",
            ui->TopViewInstance->LevelInfo->GetGameObject()->GetTransform()->Parent()->GetGameObject());
        // The panel can be active and yet fully transparent, so its alpha is asked before add()
        // looks at the active state.
        if (bottom->CareCanvasGroup->Alpha() > 0.f)
            add("care panel", bottom->CareCanvasGroup->GetGameObject());
        add("evolution bar", bottom->EvolutionBar.Get());
        add("food panel", bottom->FoodInventory->GetGameObject());
        for (UIItem* skip :
             {bottom->CoinSkipSleepTime.Get(), bottom->GemSkipSleepTime.Get(), bottom->AdSkipSleepTime.Get()})
            add("sleep skip", skip->GetGameObject());
        return bars;
    }
    // Each thing is drawn on the screen and overlaps no bar.
    void ExpectClearOfTheBars(const std::vector<Thing>& things) {
        // Read once at the start, so the view must have settled before the call. Fewer than two
        // bars fails, since an empty list would let the overlap loop pass without comparing
        // anything.
        const auto bars = Bars();
        EXPECT_GE(bars.size(), 2u);
        for (const auto& [name, g] : things) {
            // A failure here returns from this helper alone; the test that called it goes on.
            ASSERT_NE(g, nullptr) << name;
            const engine::Rect r = screenshots::ScreenRectOf(g);
            // An object with no drawn area could pass the overlap test below without being
            // visible, so its area is checked first.
            EXPECT_GT(r.width * r.height, 0.f) << name << " is not on the screen";
            for (const auto& [barName, bar] : bars) {
                const engine::Rect b = screenshots::ScreenRectOf(bar);
                // The comparisons are strict, so rectangles that share just an edge do not
                // overlap. With a bar from y 0 to 100 and a pet starting at y 100, 100 < 100 is
                // false and the pet counts as clear.
                const bool overlap = r.x < b.XMax() && b.x < r.XMax() && r.y < b.YMax() && b.y < r.YMax();
                EXPECT_FALSE(overlap) << name << " [" << r.x << "," << r.y << " " << r.width << "x"
                                      << r.height << "] is under the " << barName << " [" << b.x << "," << b.y
                                      << " " << b.width << "x" << b.height << "]";
            }
        }
    }
    // No bathroom poop place lies on the tub or the toilet: where each is drawn on the screen, it is
    // clear of both.
    static void ExpectThePoopsOffTheTubAndTheToilet(const std::vector<Thing>& poops) {
        // These rectangles hold four edges, x to z across and y to w upwards, unlike engine::Rect,
        // which holds a corner with a width and a height.
        auto text = [](const glm::vec4& r) {
            return "[" + std::to_string(int(r.x)) + ".." + std::to_string(int(r.z)) + " x " +
                   std::to_string(int(r.y)) + ".." + std::to_string(int(r.w)) + "]";
        };
        const std::vector<Thing> furniture{{"tub", Shown(RoomType::Bathroom, RoomItemCategory::Bathtub)},
                                           {"toilet", Shown(RoomType::Bathroom, RoomItemCategory::Toilet)}};
        for (const auto& [name, poop] : poops) {
            // The bathroom block adds the pet to its list for the bar check; the rule about tub
            // and toilet is for the poop places alone.
            if (name == "pet") continue;
            const glm::vec4 r = drawn::DrawnRectOnScreen(*poop);
            for (const auto& [what, g] : furniture) {
                ASSERT_NE(g, nullptr) << what;
                const glm::vec4 f = drawn::DrawnRectOnScreen(*g);
                EXPECT_FALSE(drawn::Overlap(r, f))
                    << name << " " << text(r) << " lies on the " << what << " " << text(f);
            }
        }
    }
    // Undoes the switching on done by Poops(), so that the places do not stand in later pictures.
    // A pet in the list stays active, as the following blocks still measure it.
    static void Hide(const std::vector<Thing>& poops) {
        for (const auto& [name, poop] : poops)
            if (name != "pet") poop->SetActive(false);
    }
    testing_support::TempDir dir;
};

// Each block names its view through SCOPED_TRACE, so a failure inside a helper still tells where
// it happened. An ASSERT that fails in this body ends the walk, and the views after it are not
// checked.
TEST_P(FramingScreenshotTest, ThePetAndWhatItUsesStandClearOfTheBarsInEveryView) {
    {
        SCOPED_TRACE("living room");
        Go(IngameWaypoint::Mainroom);
        // Switched on before the picture is taken, so the places appear in it as well as in the
        // check.
        auto things = Poops(false);
        things.emplace_back("pet", Pet());
        Shoot("mainroom");
        ExpectClearOfTheBars(things);
    }
    {
        SCOPED_TRACE("kitchen");
        Go(IngameWaypoint::Kitchen);
        auto carousels = engine::FindObjectsOfType<FoodCarousel>();
        ASSERT_FALSE(carousels.empty());
        Shoot("kitchen");
        ExpectClearOfTheBars({{"pet", Pet()},
                              {"table", Shown(RoomType::Kitchen, RoomItemCategory::DiningTable)},
                              {"food row", carousels.front()->canvasObj.Get()}});
    }
    {
        SCOPED_TRACE("bedroom");
        Go(IngameWaypoint::Bedroom);
        Shoot("bedroom");
        // Kept in a variable because the same three objects are measured by day and again by
        // night.
        const std::vector<Thing> things{{"pet", Pet()},
                                        {"bed", Shown(RoomType::Bedroom, RoomItemCategory::Bed)},
                                        {"lamp", Shown(RoomType::Bedroom, RoomItemCategory::Lamp)}};
        ExpectClearOfTheBars(things);
        // Put to bed by the lamp: the night falls and the bar turns to the skips.
        SetCare(CareType::Sleepy, 20);
        DidovazoduController::Instance()->ToggleSleepAndLamp();
        ASSERT_TRUE(Care().GetIsSleep());
        // Time for the room to change before the picture. The check after it gathers the bars
        // anew, so the sleep skips are among them once they are active.
        engine->RunFor(1.2);
        Shoot("bedroom_night");
        ExpectClearOfTheBars(things);
        // The same call toggles back, so the blocks that follow do not start with a sleeping pet.
        DidovazoduController::Instance()->ToggleSleepAndLamp();
        engine->RunFor(1.2);
    }
    {
        SCOPED_TRACE("decorating the bedroom");
        // The panel gives way to the bed being chosen; for the tall lamp it stays down and hides
        // no more than the lamp's foot.
        Go(IngameWaypoint::Bedroom);
        Rooms::RoomDecorator::SetIsDecorateMode(true, RoomType::Bedroom);
        Rooms::RoomDecorator::SelectRoomItemCategory(RoomItemCategory::Bed);
        // The panel moves when a category is chosen and has to reach its place before it is
        // measured.
        engine->RunFor(0.6);
        Shoot("deco_bed");
        auto* view = dynamic_cast<Rooms::DecorateView*>(UIManager::Instance()->DecorateViewInstance.Get());
        ASSERT_NE(view, nullptr);
        engine::GameObject* panel = view->panelPlace->GetGameObject()->Find("Panel");
        ASSERT_NE(panel, nullptr);
        const engine::Rect bed = screenshots::ScreenRectOf(Shown(RoomType::Bedroom, RoomItemCategory::Bed));
        const engine::Rect box = screenshots::ScreenRectOf(panel);
        // Just the vertical extents are compared: one has to end at or before the start of the
        // other. With the bed from y 100 to 300, a panel starting at 300 passes and one starting
        // at 290 fails, unless it ends at 100 or lower.
        EXPECT_TRUE(bed.YMax() <= box.y || box.YMax() <= bed.y)
            << "the panel [" << box.y << ".." << box.YMax() << "] hides the bed [" << bed.y << ".."
            << bed.YMax() << "]";
        // The panel has moved for the bed, so the title and the close button could have ended up
        // beneath it.
        for (engine::GameObject* part :
             {view->titleText->GetGameObject(), view->closeButton->GetGameObject()}) {
            const engine::Rect r = screenshots::ScreenRectOf(part);
            EXPECT_TRUE(r.YMax() <= box.y || box.YMax() <= r.y) << part->Name() << " is under the panel";
        }
        Rooms::RoomDecorator::SelectRoomItemCategory(RoomItemCategory::Lamp);
        engine->RunFor(0.3);
        Shoot("deco_lamp");
        const engine::Rect lamp = screenshots::ScreenRectOf(Shown(RoomType::Bedroom, RoomItemCategory::Lamp));
        // Measured again, because choosing the lamp can move the panel from where it stood for the
        // bed.
        const engine::Rect down = screenshots::ScreenRectOf(panel);
        // The height shared by lamp and panel, held at zero when they do not meet. A lamp from y
        // 100 to 500 and a panel from 0 to 150 share 150 - 100 = 50, which is under 0.15 * 400 =
        // 60 and passes.
        EXPECT_LT(std::max(0.f, std::min(lamp.YMax(), down.YMax()) - std::max(lamp.y, down.y)),
                  0.15f * lamp.height)
            << "the panel hides much of the lamp";
        // Decoration mode is left before the next block moves on, with half a second for the view
        // to return.
        Rooms::RoomDecorator::SetIsDecorateMode(false, RoomType::Bedroom);
        engine->RunFor(0.5);
    }
    {
        SCOPED_TRACE("bathroom");
        Go(IngameWaypoint::Bathroom);
        auto things = Poops(true);
        things.emplace_back("pet", Pet());
        Shoot("bathroom");
        ExpectClearOfTheBars(things);
        ExpectThePoopsOffTheTubAndTheToilet(things);
        // A dirty pet asks for a wash: the words stand above it, not over it.
        SetCare(CareType::Clearness, 10);
        engine->RunFor(0.5);
        UIItem* hint = UIManager::Instance()->BottomViewInstance->WashMeText.Get();
        ASSERT_TRUE(hint && hint->GetGameObject()->ActiveInHierarchy());
        Shoot("bathroom_dirty");
        const engine::Rect words = screenshots::ScreenRectOf(hint->GetGameObject());
        const glm::vec4 pet = drawn::DrawnRectOnScreen(*Pet());
        // Overlap() takes four edges, so the hint's corner and size are turned into them first.
        EXPECT_FALSE(drawn::Overlap({words.x, words.y, words.XMax(), words.YMax()}, pet))
            << "the wash hint [" << words.y << ".." << words.YMax() << "] covers the pet [" << pet.y << ".."
            << pet.w << "]";
        // The next block switches the bathroom places on again through its own call to Poops().
        Hide(things);
    }
    {
        SCOPED_TRACE("bathtub");
        // Replaces the 10 left by the block before, since the care values carry over.
        SetCare(CareType::Clearness, 30);
        Go(IngameWaypoint::Bathtub);
        // Bubbles round the pet, as a wash leaves them.
        DraggableObject* soap = LatherThePet(12, 0.03f);
        ASSERT_NE(soap, nullptr);
        const auto poops = Poops(true);
        Shoot("bathtub");
        ExpectThePoopsOffTheTubAndTheToilet(poops);
        // The places are needed for the picture and the tub check; they are off again before the
        // bars are compared with what the pet uses here.
        Hide(poops);
        ShowerController* shower = UIManager::Instance()->ShowerViewInstance->showerControll.Get();
        ExpectClearOfTheBars({{"tub", Shown(RoomType::Bathroom, RoomItemCategory::Bathtub)},
                              {"pet", Pet()},
                              {"soap", soap->GetGameObject()},
                              {"shower head", shower->GetGameObject()}});
    }
    {
        SCOPED_TRACE("toilets");
        SetCare(CareType::Clearness, 35);
        Go(IngameWaypoint::Toilets);
        const auto poops = Poops(true);
        Shoot("toilets");
        ExpectThePoopsOffTheTubAndTheToilet(poops);
        Hide(poops);
        ExpectClearOfTheBars(
            {{"toilet", Shown(RoomType::Bathroom, RoomItemCategory::Toilet)}, {"pet", Pet()}});
    }
}

// The last argument names each run after its language code. Test names may hold letters, digits
// and underscores, so a code written with a hyphen would not do here.
INSTANTIATE_TEST_SUITE_P(Languages, FramingScreenshotTest,
                         ::testing::Values(screenshots::Language{Localization::Languages::English, "en"},
                                           screenshots::Language{Localization::Languages::Japanese, "ja"},
                                           screenshots::Language{Localization::Languages::Arabic, "ar"},
                                           screenshots::Language{Localization::Languages::German, "de"},
                                           screenshots::Language{Localization::Languages::Chinese_TW,
                                                                 "zh_TW"}),
                         [](const auto& info) { return std::string(info.param.second); });

}  // namespace
