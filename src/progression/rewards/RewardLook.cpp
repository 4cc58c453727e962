/*
 * Builds the shared parts of the reward popups out of PopupLook's primitives. PopupRoot comes
 * first and gives the layer-wide object with its dim; TitledPanel then hangs a panel and its
 * ribbon under that root, and calls Caption for the title. Each function returns the object it
 * made, so the caller can add its own content below it.
 */
#include "progression/rewards/RewardLook.h"

#include "core/localization/LocalizeText.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PopupLook.h"

using namespace engine;
using namespace PopupLook;

namespace RewardLook {

GameObject* PopupRoot(GameObject* parent, const char* kind, float dimAlpha) {
    auto* root = Node(kind, parent);
    Stretch(root->GetComponent<RectTransform>());
    // The popup starts hidden, so whoever opens it must activate this object.
    root->SetActive(false);
    auto* dim = Node("Dim", root);
    Stretch(dim->GetComponent<RectTransform>());
    dim->AddComponent<Image>()->SetColor(Color{0.18f, 0.12f, 0.08f, dimAlpha});
    return root;
}

GameObject* TitledPanel(GameObject* root, glm::vec2 centre, glm::vec2 size, const Color& accent,
                        const std::string& titleKey, float ribbonWidth) {
    auto* panel = Node("Panel", root);
    Centre(panel->GetComponent<RectTransform>(), centre, size);
    Box(panel, size, 48, Color::White(), Darker(accent, 0.1f), 6, true);
    auto* ribbon = Node("Title", panel);
    const glm::vec2 ribbonSize{ribbonWidth, 120};
    // With a panel 800 high the ribbon's centre lies at 330 and its 120 units reach from 270 to
    // 390, just inside the top edge at 400.
    Centre(ribbon->GetComponent<RectTransform>(), {0, size.y * 0.5f - 70.f}, ribbonSize);
    Pill(ribbon, ribbonSize, accent, Darker(accent), true)->SetRaycastTarget(false);
    Caption(ribbon, "Text", titleKey, {0, 0}, {ribbonWidth - 60.f, 104}, 56, Color::White(), true);
    return panel;
}

Text* Caption(GameObject* parent, const std::string& name, const std::string& key, glm::vec2 centre,
              glm::vec2 size, int fontSize, const Color& color, bool outlined) {
    auto* go = Node(name, parent);
    Centre(go->GetComponent<RectTransform>(), centre, size);
    // The label starts empty; its words come from the LocalizeText component, which sits on the
    // label's own object beside the Text.
    Text* text = Label(go, "Label", "", fontSize, color, outlined);
    text->GetGameObject()->AddComponent<Localization::LocalizeText>(key);
    return text;
}

}  // namespace RewardLook
