#pragma once
#include "platform/engine/Ref.h"
#include "ui/CareItem.h"
#include "ui/ShowerView.h"
#include "ui/UIAnimationSequence.h"
#include "ui/UIItem.h"
#include "ui/UIView.h"

// The top bar: level and experience, coins, gems and the corner buttons.
class TopView : public UIView {
public:
    TopView() = default;
    TIBBELOT_CLONEABLE(TopView)
    engine::Ref<UIItem> Option, Shop, DailyMission, AttendanceCheck, LevelInfo, CharCollection, Coin, Gem;
    // The way to the island and back.
    engine::Ref<UIItem> ToIslandButton, ToHomeButton;
    // The island's mini-game button: parts "playable", "unablePlay", "char", "uChar" and "timer".
    engine::Ref<UIItem> MiniGame;
};

// The bottom bar: the four care buttons with their gauges, and the wake-up time.
class BottomView : public UIView {
public:
    BottomView() = default;
    TIBBELOT_CLONEABLE(BottomView)
    engine::Ref<engine::CanvasGroup> CareCanvasGroup;
    engine::Ref<CareItem> CarePlay, CareHungry, CareSleepy, CareClearness;
    engine::Ref<UIItem> WakeupTime;
    // The evolution bar with its hint while the show waits for a tap and its text after a level-up.
    engine::Ref<engine::GameObject> EvolutionBar;
    engine::Ref<UIItem> EvolutionFinishMent;
    // The care actions' parts: the sleep skip, the food list, the toilet and bath hints, the mini games.
    engine::Ref<engine::CanvasGroup> BedroomCanvasGroup, MiniGameCanvasGroup, BathroomGroup;
    engine::Ref<UIItem> AdSkipSleepTime, GemSkipSleepTime, CoinSkipSleepTime, FoodInventory, PressTouchText,
        MinigameUIButton, WashMeText;
    // The avoid-poops game's button, under the mini games' one.
    engine::Ref<UIItem> AvoidPoopsUIButton;
    // The island's own group, and its photograph mode: the focus group with the focused item's name and
    // the skip button.
    engine::Ref<engine::CanvasGroup> CollectiblesCanvasGroup, FocusingUIGroup;
    engine::Ref<UIItem> FocusingItemName, SkipButton;
    // The developer buttons' group; a player's build puts none in it.
    engine::Ref<engine::CanvasGroup> CheatGroup;
    CareItem* GetCareItem(CareType type) const {
        switch (type) {
            case CareType::Play:
                return CarePlay.Get();
            case CareType::Hungry:
                return CareHungry.Get();
            case CareType::Sleepy:
                return CareSleepy.Get();
            case CareType::Clearness:
                return CareClearness.Get();
            default:
                return nullptr;
        }
    }
};

// The root of the main UI in a scene: hands its views to UIManager when the scene starts.
class MainUiRoot : public engine::Component {
public:
    MainUiRoot() = default;
    TIBBELOT_CLONEABLE(MainUiRoot)
    engine::Ref<TopView> top;
    engine::Ref<BottomView> bottom;
    engine::Ref<ShowerView> shower;
    // The bars' entry animation, played at each arrival at home.
    engine::Ref<UIAnimationSequence> entryAnimation;
    void Start() override;
};
