#include "platform/engine/GameObject.h"
#include "ui/RedDot.h"
#include "ui/UIManager.h"

void UIManager::InitializeRedDots(engine::GameObject* root) {
    if (!root) return;
    // Depth first from the root: every parent comes before the badges below it.
    for (RedDots::RedDot* dot : root->GetComponentsInChildren<RedDots::RedDot>(true)) dot->Initialize();
}
