/*
 * Switches the colliders below a landmark on or off, comparing game objects so that one on the
 * landmark itself keeps its setting.
 */
#include "minigames/island/CollectiblesLevel.h"

#include "platform/engine/GameObject.h"
#include "platform/world/Collider.h"

namespace CollectiblesLand::Scripts::Item {

void CollectiblesLevel::SetEnabledAllChildrenColliders(bool enable) {
    for (engine::Collider* collider : GetGameObject()->GetComponentsInChildren<engine::Collider>(true))
        if (collider->GetGameObject() != GetGameObject()) collider->SetEnabled(enable);
}

}  // namespace CollectiblesLand::Scripts::Item
