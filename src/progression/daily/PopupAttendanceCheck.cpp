/*
 * Builds the attendance popup in code and runs its claim. Build lays out the cells and the two
 * buttons; the first Setup goes through Init, which gives the cells the week's rewards by position
 * and subscribes to the attendance record, while later ones only redraw the cells. A press on the
 * get button starts a coroutine that waits for the ad placement and, if that pays, passes the
 * click on to the filled cells. Build has to come before Setup, because the cells are looked up
 * under the container it makes.
 */
#include "progression/daily/PopupAttendanceCheck.h"

#include <string>

#include "core/Logger.h"
#include "core/Services.h"
#include "core/data/AttendanceCheckData.h"
#include "core/data/StaticData.h"
#include "core/services/IAds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/daily/AttendanceListItem.h"
#include "progression/daily/DailyLook.h"
#include "ui/ClickMeAnim.h"
#include "ui/PopupLook.h"

using namespace engine;

namespace {
constexpr glm::vec2 kPanelSize{980, 1200};
constexpr glm::vec2 kCellSize{206, 340};

// One day cell: the day, up to two rewards, and the claimed, claimable and locked marks.
AttendanceListItem* BuildCell(GameObject* container, int index) {
    using namespace PopupLook;
    auto* go = Node("AttendanceListItem" + std::to_string(index + 1), container);
    // Four cells above, three below, centred.
    const bool top = index < 4;
    // Columns are 226 apart for cells 206 wide, which leaves a gap of 20. Index 0 to 3 gives x =
    // -339, -113, 113, 339; index 4 to 6 gives -226, 0, 226. The rows' centres are 360 apart for
    // cells 340 high, so the vertical gap is 20 as well.
    const float x =
        top ? (static_cast<float>(index) - 1.5f) * 226.f : (static_cast<float>(index - 4) - 1.f) * 226.f;
    Centre(go->GetComponent<RectTransform>(), {x, top ? 185.f : -175.f}, kCellSize);
    auto* cell = go->AddComponent<AttendanceListItem>();
    Image* back = Box(go, kCellSize, 32, kCream, Darker(kBlue, 0.05f), 4, true);
    // Built non-interactable: the popup claims by calling OnClickItem on the cell itself, not
    // through this button.
    go->AddComponent<Button>()->SetInteractable(false);
    auto* highlight = Node("Highlight", go);
    Stretch(highlight->GetComponent<RectTransform>());
    // The highlight, lock and claimed overlays cover the whole cell, so their raycasts are off to
    // keep them from catching touches.
    Box(highlight, kCellSize, 32, Color::Lerp(kCoin, Color::White(), 0.55f), Darker(kCoin, 0.1f), 8, false)
        ->SetRaycastTarget(false);
    cell->highlightObj.Reset(highlight);
    // The day and amount texts stay empty until FillListItems calls the cell's Setup.
    cell->dayText.Reset(DailyLook::Caption(go, "Day", "", {0, 132}, {190, 56}, 34, kBrown));
    // Placed by the cell for one reward or two.
    for (int slot = 0; slot < 2; ++slot) {
        Image* icon = Picture(go, "RewardImage" + std::to_string(slot), "icon_main_coin", {0, 0}, {80, 80});
        cell->Image_RewardImage.emplace_back(icon);
        auto* amountGo = Node("RewardAmount" + std::to_string(slot), go);
        Centre(amountGo->GetComponent<RectTransform>(), {0, 0}, {190, 44});
        cell->Text_RewardAmount.emplace_back(Label(amountGo, "Label", "", 32, kBrown, true));
    }
    auto* lock = Node("Lock", go);
    Stretch(lock->GetComponent<RectTransform>());
    Box(lock, kCellSize, 32, Color{0.35f, 0.28f, 0.22f, 0.28f}, Color::Clear(), 0, false)
        ->SetRaycastTarget(false);
    Picture(lock, "LockIcon", "icon_lock", {72, 140}, {56, 56});
    cell->lockIconObj.Reset(lock);
    auto* rewarded = Node("Rewarded", go);
    Stretch(rewarded->GetComponent<RectTransform>());
    Box(rewarded, kCellSize, 32, Color::Lerp(kTeal, Color::White(), 0.3f).WithAlpha(0.45f), Color::Clear(), 0,
        false)
        ->SetRaycastTarget(false);
    Picture(rewarded, "Check", "icon_check", {0, -20}, {110, 110});
    cell->rewardedObj.Reset(rewarded);
    auto* anim = go->AddComponent<ClickMeAnim>();
    anim->targetGraphic.Reset(back);
    // The first colour is the cream the back is built with, so the animation's colours include the
    // cell's normal look.
    anim->colors = {kCream, Color::Lerp(kCoin, Color::White(), 0.4f)};
    cell->clickMeAnim.Reset(anim);
    return cell;
}
}  // namespace

// Init returns true only on the run that has just filled the cells; refreshing then would set each
// of them up twice.
void PopupAttendanceCheck::Setup() {
    if (!Init()) RefreshListItems();
}

bool PopupAttendanceCheck::Init() {
    if (isInit) return false;
    isInit = true;
    FillListItems();
    auto& record = Data::StaticData::AttendanceCheck();
    // Later changes only: the cells were just filled from the present values.
    _subscriptions.push_back(record.CurrentWeek.Subscribe([this](const int&) {
        if (_subscribed) FillListItems();
    }));
    _subscriptions.push_back(record.CurrentDay.Subscribe([this](const int&) {
        if (_subscribed) RefreshListItems();
    }));
    // Set last: a handler that runs from within Subscribe still finds it false and does nothing.
    _subscribed = true;
    return true;
}

void PopupAttendanceCheck::FillListItems() {
    if (!ListItems.empty() || !ListItemContainer) return;
    const auto week = Data::StaticData::AttendanceCheck().GetWeekRewards();
    const auto cells = ListItemContainer->GetComponentsInChildren<AttendanceListItem>(true);
    // Checked before the first cell is touched, so a week with more days than cells leaves
    // ListItems empty instead of half filled.
    if (cells.size() < week.size()) {
        CustomLogger::Logger::LogError("데이터 잘못됌");
        return;
    }
    int i = 0;
    for (const auto& [day, rewards] : week) {
        // The cell's day is its position counted from 1, not the key of the week's entry;
        // ListItems keeps the same order.
        cells[static_cast<std::size_t>(i)]->Setup(i + 1, rewards);
        ListItems.emplace_back(cells[static_cast<std::size_t>(i)]);
        ++i;
    }
    // Cells beyond the week's days are not used.
    for (std::size_t j = week.size(); j < cells.size(); ++j) cells[j]->GetGameObject()->SetActive(false);
}

// Gives each cell back the day and rewards it already holds, so the week is not read again. Cells
// that no longer exist are skipped.
void PopupAttendanceCheck::RefreshListItems() {
    for (const auto& cell : ListItems)
        if (cell) cell->Setup(cell->day, cell->rewardDatas);
}

void PopupAttendanceCheck::OnShow() {
    // The two buttons stand on the same spot, so exactly one of them may be active.
    const bool left = Data::StaticData::AttendanceCheck().IsLeftCanGetReward();
    if (ButtonGetReward) ButtonGetReward->GetGameObject()->SetActive(left);
    if (ButtonConfirm) ButtonConfirm->GetGameObject()->SetActive(!left);
    UIPopup::OnShow();
}

void PopupAttendanceCheck::OnClickGetReward() {
    // One claim at a time: a second press while the placement answers claims nothing more.
    if (_claiming) return;
    _claim = engine::OwnedRoutine::Start(this, [this] { return ClaimRoutine(); });
}

engine::Task<> PopupAttendanceCheck::ClaimRoutine() {
    _claiming = true;
    const bool rewarded =
        co_await core::Services::Get<core::IAds>().ShowAd(core::AdPlacement::AttendanceReward);
    // Cleared before the result is looked at, so a placement that did not pay leaves the get
    // button ready for another press.
    _claiming = false;
    if (!rewarded) co_return;
    // No day is picked here: each filled cell gets the click, and it is up to the cell whether it
    // pays.
    for (const auto& cell : ListItems)
        if (cell) cell->OnClickItem();
}

UIPopup* PopupAttendanceCheck::Build(GameObject* parent) {
    GameObject* root = DailyLook::PopupRoot(parent, Kind);
    auto* popup = root->AddComponent<PopupAttendanceCheck>();
    GameObject* panel = DailyLook::Panel(root, kPanelSize, PopupLook::kBlue, "attendance_title");
    // The listeners hold the raw popup pointer; popup and buttons belong to the same root.
    DailyLook::CloseButton(panel, kPanelSize)->onClick().AddListener([popup] { popup->Hide(); });
    auto* list = PopupLook::Node("ListItemContainer", panel);
    PopupLook::Centre(list->GetComponent<RectTransform>(), {0, 20}, {940, 720});
    for (int i = 0; i < kCellCount; ++i) BuildCell(list, i);
    popup->ListItemContainer.Reset(list);
    Button* get =
        DailyLook::Pill(panel, "ButtonGetReward", "reward_get", {0, -455}, {420, 120}, PopupLook::kOrange);
    get->onClick().AddListener([popup] { popup->OnClickGetReward(); });
    popup->ButtonGetReward.Reset(get);
    Button* confirm =
        DailyLook::Pill(panel, "ButtonConfirm", "confirm", {0, -455}, {420, 120}, PopupLook::kTeal);
    confirm->onClick().AddListener([popup] { popup->Hide(); });
    popup->ButtonConfirm.Reset(confirm);
    return popup;
}
