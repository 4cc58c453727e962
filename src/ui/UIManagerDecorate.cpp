/*
 * Shows or hides the decorate view, and does nothing while there is none.
 */
#include "ui/UIManager.h"

void UIManager::SetDecorateUIVisibility(bool visible) {
    if (UIView* view = DecorateViewInstance.Get()) view->SetVisible(visible);
}
