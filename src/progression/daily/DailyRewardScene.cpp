/*
 * Builds the two daily reward buttons in code and hangs them in one column. The column starts on
 * the main canvas and moves itself under the top bar in Start. Each button object carries its own
 * look, its claim component and a fade that follows the claimable state.
 */
#include "progression/daily/DailyRewardScene.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progression/daily/DailyLook.h"
#include "progression/daily/DailyRewardButton.h"
#include "ui/ButtonAnimator.h"
#include "ui/MainViews.h"
#include "ui/PopupLook.h"

using namespace engine;

namespace DailyReward {

namespace {

// Moves its object under the top bar once the bars exist.
class JoinTopView : public Component {
public:
    void Start() override {
        // Without a top bar the column simply stays on the main canvas.
        if (auto* top = FindObjectOfType<TopView>()) GetGameObject()->SetParent(top->GetGameObject(), false);
    }
};

void BuildButton(GameObject* column, const std::string& name, DailyRewardKey key, const std::string& icon,
                 glm::vec2 centre, const Color& accent) {
    using namespace PopupLook;
    auto* go = Node(name, column);
    Centre(go->GetComponent<RectTransform>(), centre, {124, 124});
    auto* group = go->AddComponent<CanvasGroup>();
    Circle(go, 124, Color::White(), Darker(accent, 0.1f), true);
    Picture(go, "icon", icon, {0, 8}, {78, 78});
    Picture(go, "ad", "icon_ad", {40, 40}, {46, 46});
    auto* ribbon = Node("Free", go);
    Centre(ribbon->GetComponent<RectTransform>(), {0, -50}, {128, 44});
    // The ribbon overlaps the face, so it is kept from catching taps itself.
    Pill(ribbon, {128, 44}, accent, Darker(accent), false)->SetRaycastTarget(false);
    DailyLook::Caption(ribbon, "Text", "daily_free", {0, 0}, {116, 40}, 28, Color::White(), true);
    go->AddComponent<ButtonAnimator>();
    auto* button = go->AddComponent<DailyRewardButton>();
    // The key must be in place before the button's Start, which subscribes with it.
    button->key = key;
    button->customArgs.emplace_back(go);
    // A claimed reward rests faded until the next morning.
    Ref<CanvasGroup> fade(group);
    // Added while building, so the first state reported in Start already sets the fade. The
    // reference is tested because the group may be gone by then.
    button->onIsGettableRewardChanged.Add([fade](bool gettable) {
        if (fade) fade->SetAlpha(gettable ? 1.f : 0.45f);
    });
}

}  // namespace

void BuildDailyRewardButtons(GameObject& mainCanvas) {
    auto* column = PopupLook::Node("DailyRewardButtons", &mainCanvas);
    PopupLook::Centre(column->GetComponent<RectTransform>(), {90, -890}, {140, 300}, {0.f, 1.f});
    column->AddComponent<JoinTopView>();
    // The upper ribbon ends at 75 - 50 - 22 = 3 and the lower ad icon begins at -75 + 40 + 23 =
    // -12, which leaves 15 units between them.
    BuildButton(column, "DailyCoin", DailyRewardKey::DailyCoin, "icon_main_coin", {0, 75}, PopupLook::kCoin);
    BuildButton(column, "DailyGem", DailyRewardKey::DailyGem, "icon_main_gem", {0, -75}, PopupLook::kGem);
}

}  // namespace DailyReward
