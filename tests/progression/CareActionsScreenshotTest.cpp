#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "ScreenshotFixture.h"
#include "core/Localize.h"
#include "core/Register.h"
#include "core/Services.h"
#include "core/boot/GameManager.h"
#include "core/boot/SceneController.h"
#include "core/data/CharacterData.h"
#include "core/data/DataTableLoader.h"
#include "core/data/FoodData.h"
#include "core/data/PlayerData.h"
#include "core/data/RoomSaveData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/services/ITutorial.h"
#include "pet/CharacterManager.h"
#include "pet/DidovazoduController.h"
#include "pet/DraggableObject.h"
#include "pet/Register.h"
#include "pet/VisualController.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"
#include "progression/Register.h"
#include "support/TestEngine.h"
#include "ui/MainViews.h"
#include "ui/PopupManager.h"
#include "ui/Register.h"
#include "ui/ShowerView.h"
#include "ui/UIManager.h"
#include "ui/shop/ShopTab.h"

namespace {

// Renders the care screens (the toilet, the bath with its bubbles and shower, the kitchen's food row,
// the shop's food tab and the sleep skip) into screenshots/ of the build folder, in English, Japanese
// and Arabic, for a person to look at.
class CareActionsScreenshotTest : public screenshots::ScreenshotTest {
protected:
    CareActionsScreenshotTest() : ScreenshotTest("care", 0.3) {}
    void SetUp() override {
        StartGame();
        FinishTutorial();
        Data::StaticData::Player().SetCoin(2450);
        LoadIngameThroughTheGameManager({{"food_apple", 3}, {"food_carrot", 2}, {"food_cake", 1}},
                                        dir.Path());
    }
    // The English pictures carry no language in their names.
    std::string FileStem(const std::string& name) const override {
        const std::string lang = Suffix();
        return "care_" + name + (lang == "en" ? "" : "_" + lang);
    }
    CareData& Care() { return Data::StaticData::Character().CareData; }
    testing_support::TempDir dir;
};

TEST_P(CareActionsScreenshotTest, TheToiletTheBathTheKitchenTheShopAndTheSleepSkip) {
    SetCare(CareType::Clearness, 35);
    Go(IngameWaypoint::Toilets);
    Care().SetIsClear(true);
    UIManager::Instance()->PulseCleaningGauge();
    engine->RunFor(0.1);
    Shoot("toilet");
    Care().SetIsClear(false);

    Go(IngameWaypoint::Bathtub);
    // Bubbles as a drag over the pet leaves them: around its body.
    DraggableObject* soap = LatherThePet(31, 0.022f);
    ASSERT_NE(soap, nullptr);
    // Soaped all over, the pet still looks out of the foam: its eyes are drawn over every bubble (a
    // blink makes a look at the pixels unreliable).
    const int eyes = CharacterManager::Instance()
                         ->CurrentCharacterObj()
                         ->Find("Model/Body/Eyes")
                         ->GetComponent<engine::SpriteRenderer>()
                         ->SortingOrder();
    const auto bubbles = engine::FindObjectsOfType<Bubble>();
    EXPECT_EQ(bubbles.size(), 30u);
    for (Bubble* bubble : bubbles) EXPECT_GT(eyes, bubble->image->SortingOrder());
    // The shower head held over the pet: water falls and the top bubbles start to go.
    ShowerController* shower = UIManager::Instance()->ShowerViewInstance->showerControll.Get();
    engine::PointerEventData drag;
    shower->OnBeginDrag(drag);
    engine->RunFor(0.7);
    Shoot("bath");
    shower->OnEndDrag(drag);

    Go(IngameWaypoint::Kitchen);
    Shoot("kitchen");

    PopupManager::Instance()->ShowShop(static_cast<int>(ShopTab::Food));
    Shoot("shopfood");
    PopupManager::Instance()->CloseAll();

    // Put to bed by the lamp: the room goes dark and the bar turns to the skips on its own.
    Go(IngameWaypoint::Bedroom);
    SetCare(CareType::Sleepy, 20);
    DidovazoduController::Instance()->ToggleSleepAndLamp();
    ASSERT_TRUE(Care().GetIsSleep());
    engine->RunFor(1.2);
    BottomView* bottom = UIManager::Instance()->BottomViewInstance.Get();
    for (UIItem* item : {bottom->WakeupTime.Get(), bottom->CoinSkipSleepTime.Get(),
                         bottom->GemSkipSleepTime.Get(), bottom->AdSkipSleepTime.Get()})
        EXPECT_TRUE(item->GetGameObject()->ActiveSelf()) << item->GetGameObject()->Name();
    Shoot("sleepskip");

    // Each skip says what it costs in a small label under its pill; the video's in the player's words.
    const char* adLabel = GetParam().first == Localization::Languages::Japanese ? "広告"
                          : GetParam().first == Localization::Languages::Arabic ? "إعلان"
                                                                                : "Ad";
    const struct {
        UIItem* skip;
        const char* label;
    } skips[] = {{bottom->CoinSkipSleepTime.Get(), "2,000"},
                 {bottom->GemSkipSleepTime.Get(), "1"},
                 {bottom->AdSkipSleepTime.Get(), adLabel}};
    for (const auto& s : skips) {
        SCOPED_TRACE(s.skip->GetGameObject()->Name());
        engine::Text* label = s.skip->GetText("price");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetText(), s.label);
        ExpectShown(label);
        const engine::Rect pill = screenshots::ScreenRectOf(s.skip->GetGameObject());
        const engine::Rect under = screenshots::ScreenRectOf(label->GetGameObject());
        EXPECT_LE(under.y + under.height, pill.y + 0.5f) << "the label lies under its pill";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, CareActionsScreenshotTest, screenshots::AllLanguages());

}  // namespace
