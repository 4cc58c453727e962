/*
 * Passes the care actions' UI requests on to the UI manager, the popup manager and the event
 * system. Each call looks its target up afresh and keeps nothing, so a request made while the
 * target does not exist is dropped.
 */
#include "ui/CareActionUiService.h"

#include "platform/ui/EventSystem.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"
#include "ui/shop/ShopTab.h"

namespace ui {

void CareActionUiService::PulseCleaningGauge() {
    if (auto* m = UIManager::Instance()) m->PulseCleaningGauge();
}
void CareActionUiService::BlockScreenTouch(bool isBlock) {
    if (auto* m = UIManager::Instance()) m->BlockScreenTouch(isBlock);
}
void CareActionUiService::BlockScreenTouchForDuration(float seconds) {
    if (auto* m = UIManager::Instance()) m->BlockScreenTouchForDuration(seconds);
}
// Without a UI manager the screen counts as not blocked.
bool CareActionUiService::IsBlockScreen() {
    auto* m = UIManager::Instance();
    return m && m->IsBlockScreen();
}
// Answers false when there is no current event system.
bool CareActionUiService::IsPointerOverUI() {
    auto* events = engine::EventSystem::Current();
    return events && events->IsPointerOverGameObject();
}
void CareActionUiService::SetSoapHintVisible(bool visible) {
    if (auto* m = UIManager::Instance()) m->SetSoapHintVisible(visible);
}
void CareActionUiService::ShowShowerHead() {
    if (auto* m = UIManager::Instance()) m->ShowShowerHead();
}
void CareActionUiService::HideShowerHead() {
    if (auto* m = UIManager::Instance()) m->HideShowerHead();
}
// The popup manager takes the tab as a plain int, hence the cast.
void CareActionUiService::ShowFoodShop() {
    if (auto* m = PopupManager::Instance()) m->ShowShop(static_cast<int>(ShopTab::Food));
}

}  // namespace ui
