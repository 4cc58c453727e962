// UIManager: the top bar's alert badges.
#include "core/data/AttendanceCheckData.h"
#include "core/data/MissionData.h"
#include "core/data/StaticData.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "ui/MainViews.h"
#include "ui/UIManager.h"

namespace {

// An item without an "icon_new" image is left as it is, so an item that has no badge needs no
// special case.
void ShowBadge(UIItem* item, bool shown) {
    if (!item || !item->images.count("icon_new")) return;
    if (engine::Image* badge = item->GetImage("icon_new")) badge->GetGameObject()->SetActive(shown);
}

}  // namespace

void UIManager::SetAlertMission(bool alert) {
    _alertMission = alert;
    ApplyAlerts();
}

void UIManager::SetAlertAttendance(bool alert) {
    _alertAttendance = alert;
    ApplyAlerts();
}

// Redraws both badges from the stored flags. The setters store first, so an alert that comes while
// there is no top view is kept for the next call.
void UIManager::ApplyAlerts() {
    TopView* top = TopViewInstance.Get();
    if (!top) return;
    ShowBadge(top->DailyMission.Get(), _alertMission);
    ShowBadge(top->AttendanceCheck.Get(), _alertAttendance);
}

// The subscriptions capture this and are kept in _disposables.
void UIManager::FollowAlerts() {
    // The missions are loaded before the main UI exists, so the badge is worked out here and not told.
    auto& missions = Data::StaticData::MissionData();
    // Each mission is watched, but the new state itself is ignored: one mission leaving the full
    // state does not mean that no other is full, so the whole set is asked again.
    for (const auto& [id, info] : missions.DailyMissionData)
        _disposables.push_back(missions.SubscribeMissionProgressState(id, [this](Data::MissionState) {
            SetAlertMission(Data::StaticData::MissionData().IsAnyMissionFull());
        }));
    _disposables.push_back(Data::StaticData::AttendanceCheck().AlertAttendance.Subscribe(
        [this](const bool& alert) { SetAlertAttendance(alert); }));
}
