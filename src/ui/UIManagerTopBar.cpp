// UIManager: the top bar's alert badges.
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "ui/MainViews.h"
#include "ui/UIManager.h"

namespace {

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

void UIManager::ApplyAlerts() {
    TopView* top = TopViewInstance.Get();
    if (!top) return;
    ShowBadge(top->DailyMission.Get(), _alertMission);
    ShowBadge(top->AttendanceCheck.Get(), _alertAttendance);
}
