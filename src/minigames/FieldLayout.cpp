#include "minigames/FieldLayout.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/PopupLook.h"

namespace minigames {

engine::GameObject* PlaceNode(engine::GameObject* parent, const std::string& name, glm::vec2 centre,
                              glm::vec2 size) {
    engine::GameObject* g = PopupLook::Node(name, parent);
    PopupLook::Centre(g->GetComponent<engine::RectTransform>(), centre, size);
    return g;
}

}  // namespace minigames
