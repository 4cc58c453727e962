/*
 * Shows the foods just received in a row of up to four slots and closes by itself after a wait.
 * Build creates the slots once and stores their parts in parallel lists, where one index means one
 * slot. Setup fills as many slots as there are foods, hides the rest, starts the spinning glows
 * and begins the wait in HideLater. OnHide stops both the wait and the glows.
 */
#include "progression/rewards/PopupGetFoodEvent.h"

#include <algorithm>
#include <string>

#include "core/localization/LocalizeText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Factory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/rewards/RewardLook.h"
#include "ui/ButtonAnimator.h"
#include "ui/PopupLook.h"
#include "ui/UITextureLoader.h"

using namespace engine;
using namespace PopupLook;

namespace {
constexpr int kSlots = 4;
constexpr glm::vec2 kPanelSize{940, 520};
// Distance between slot centres, leaving 20 units between slots 200 wide. Two shown slots stand at
// -110 and 110, three at -220, 0 and 220.
constexpr float kSlotStep = 220.f;
constexpr glm::vec2 kSlotSize{200, 250};
}  // namespace

void PopupGetFoodEvent::Setup(const std::vector<std::string>& ids, const std::vector<int>& counts) {
    foodIDs = ids;
    foodCounts = counts;
    if (Button* b = button.Get()) b->GetGameObject()->SetActive(false);
    // The shorter list decides, so ids[i] and counts[i] both exist for every shown slot.
    const std::size_t shown = std::min(ids.size(), counts.size());
    // Ends the spins of an earlier Setup first; otherwise a glow would be turned by two tweens at
    // once.
    StopEffects();
    auto* loader = UITextureLoader::Instance();
    for (std::size_t i = 0; i < gameObjects.size(); ++i) {
        GameObject* slot = gameObjects[i].Get();
        if (!slot) continue;
        const bool on = i < shown;
        slot->SetActive(on);
        if (!on) continue;
        // The shown slots stand centred side by side.
        if (auto* rt = slot->GetComponent<RectTransform>())
            rt->SetAnchoredPosition(
                {(static_cast<float>(i) -
                  (static_cast<float>(std::min(shown, gameObjects.size())) - 1.f) * 0.5f) *
                     kSlotStep,
                 rt->AnchoredPosition().y});
        // The part lists are checked one by one, as each may be shorter than the slot list or hold
        // an empty reference.
        if (i < rotateEffectObjects.size())
            if (GameObject* glow = rotateEffectObjects[i].Get()) {
                glow->SetActive(true);
                // The tween captures a Ref instead of a bare pointer, so a step after the
                // transform is gone does nothing.
                Ref<Transform> t(glow->GetTransform());
                // One turn from 0 to -360 degrees in four seconds. Both ends look the same, so
                // with linear easing the endless restart shows no jump.
                _spins.push_back(tween::To([] { return 0.f; },
                                           [t](float z) {
                                               if (t) t->SetLocalEulerAngles({0.f, 0.f, z});
                                           },
                                           -360.f, 4.f)
                                     .SetEase(tween::Ease::Linear)
                                     .SetLoops(-1, tween::LoopType::Restart)
                                     .SetLink(*glow));
            }
        if (i < images.size())
            if (Image* image = images[i].Get())
                image->SetSprite(loader ? loader->GetSprite(ids[i]) : nullptr);
        if (i < texts.size())
            if (Text* text = texts[i].Get()) text->SetText("x " + std::to_string(counts[i]));
    }
    // A newer setup starts the wait again.
    _hideRoutine = OwnedRoutine::Start(this, [this] { return HideLater(); });
}

// Setup keeps this routine in _hideRoutine, through which OnHide can cancel the wait.
Task<> PopupGetFoodEvent::HideLater() {
    co_await Seconds(kShowSeconds);
    StopEffects();
    Hide();
}

void PopupGetFoodEvent::StopEffects() {
    for (auto& spin : _spins) spin.Kill();
    _spins.clear();
    // Goes over all glows, not just those in use, so slots left over from a larger Setup are dark
    // as well.
    for (auto& glow : rotateEffectObjects)
        if (GameObject* g = glow.Get()) g->SetActive(false);
}

void PopupGetFoodEvent::OnHide() {
    // Without this, a wait left from a popup closed early could later hide it after it was shown
    // again.
    _hideRoutine.Stop();
    StopEffects();
    UIPopup::OnHide();
}

UIPopup* PopupGetFoodEvent::Build(GameObject* parent) {
    auto* root = RewardLook::PopupRoot(parent, Kind, 0.35f);
    auto* popup = root->AddComponent<PopupGetFoodEvent>();
    auto* panel = RewardLook::TitledPanel(root, {0, 80}, kPanelSize, kOrange, "get_food_title", 820);

    for (int i = 0; i < kSlots; ++i) {
        auto* slot = Node("Slot" + std::to_string(i), panel);
        Centre(slot->GetComponent<RectTransform>(),
               {(static_cast<float>(i) - (kSlots - 1) * 0.5f) * kSlotStep, -60}, kSlotSize);
        Box(slot, kSlotSize, 32, kCream, kPanelOutline, 4, false)->SetRaycastTarget(false);
        auto* glow = Picture(slot, "Glow", "effect_glow", {0, 30}, {200, 200});
        // The "question" picture only fills the slot until Setup puts in the food's own sprite.
        auto* food = Picture(slot, "Food", "question", {0, 30}, {130, 130});
        auto* countGo = Node("Count", slot);
        Centre(countGo->GetComponent<RectTransform>(), {0, -88}, {180, 60});
        Text* count = Label(countGo, "Label", "", 44, kBrown, false);
        // The four lists must grow together, since Setup uses the slot's index in each of them.
        popup->gameObjects.emplace_back(slot);
        popup->rotateEffectObjects.emplace_back(glow->GetGameObject());
        popup->images.emplace_back(food);
        popup->texts.emplace_back(count);
    }
    Text* okLabel = nullptr;
    // Built with an empty caption; the LocalizeText added to its label is given the "yes" key.
    popup->button.Reset(PillButton(panel, "Button", {0, -200}, {360, 110}, kTeal, &okLabel, ""));
    if (okLabel) okLabel->GetGameObject()->AddComponent<Localization::LocalizeText>("yes");
    popup->button->onClick().AddListener(Delegate<void()>([popup] { popup->Hide(); }));
    return popup;
}
