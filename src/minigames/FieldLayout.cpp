/*
 * Builds the shared parts of a game field from plain nodes. GameOverPanel and TouchBlocker both
 * return their object inactive, so the game that asked for them switches them on and off.
 */
#include "minigames/FieldLayout.h"

#include "minigames/MiniGameLook.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/PopupLook.h"

namespace minigames {

engine::GameObject* PlaceNode(engine::GameObject* parent, const std::string& name, glm::vec2 centre,
                              glm::vec2 size) {
    engine::GameObject* g = PopupLook::Node(name, parent);
    PopupLook::Centre(g->GetComponent<engine::RectTransform>(), centre, size);
    return g;
}

engine::GameObject* GameOverPanel(engine::GameObject* root, glm::vec2 centre) {
    engine::GameObject* over = PlaceNode(root, "GameOverPanel", centre, {760, 220});
    PopupLook::Pill(over, {760, 220}, PopupLook::kAlert, PopupLook::Darker(PopupLook::kAlert), true)
        ->SetRaycastTarget(false);
    // The text box is 40 narrower than the pill on each side, (760 - 680) / 2, which keeps long
    // translations off the round ends.
    MiniGameLook::LocalizedLabel(over, "Text", "minigame_game_over", {0, 0}, {680, 160}, 80,
                                 engine::Color::White(), true);
    over->SetActive(false);
    return over;
}

engine::GameObject* TouchBlocker(engine::GameObject* root) {
    engine::GameObject* block = PopupLook::Node("TouchBlock", root);
    PopupLook::Stretch(block->GetComponent<engine::RectTransform>());
    // Alpha 0 draws nothing; the image is there so that touches have something to land on.
    block->AddComponent<engine::Image>()->SetColor(engine::Color(0.f, 0.f, 0.f, 0.f));
    block->SetActive(false);
    return block;
}

}  // namespace minigames
