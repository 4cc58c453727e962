/*
 * Builds the shared pieces of the daily popups and pays out their money. PopupRoot makes the
 * hidden full-size root with its dim layer, and Panel adds the framed box and title to that root.
 * Captions, buttons and gauges are then placed by centre and size on whatever parent the caller
 * gives. The builders return the component a caller goes on to use, and click handlers are left
 * for the caller to attach.
 */
#include "progression/daily/DailyLook.h"

#include "core/audio/PlayUISound.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "core/localization/LocalizeText.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ButtonAnimator.h"
#include "ui/PopupLook.h"
#include "ui/UIAnimationHandler.h"
#include "ui/UIManager.h"

using namespace engine;

namespace DailyLook {

GameObject* PopupRoot(GameObject* parent, const std::string& name) {
    auto* root = PopupLook::Node(name, parent);
    PopupLook::Stretch(root->GetComponent<RectTransform>());
    // The root starts inactive, so the popup stays hidden while it is being filled, until a caller
    // activates it.
    root->SetActive(false);
    auto* dim = PopupLook::Node("Dim", root);
    PopupLook::Stretch(dim->GetComponent<RectTransform>());
    dim->AddComponent<Image>()->SetColor(Color{0.18f, 0.12f, 0.08f, 0.45f});
    return root;
}

GameObject* Panel(GameObject* root, glm::vec2 size, const Color& accent, const std::string& titleKey) {
    auto* panel = PopupLook::Node("Panel", root);
    PopupLook::Centre(panel->GetComponent<RectTransform>(), {0, -20}, size);
    PopupLook::Box(panel, size, 48, Color::White(), PopupLook::kPanelOutline, 6, true);
    auto* band = PopupLook::Node("Header", panel);
    const glm::vec2 bandSize{size.x - 80, 130};
    // On a panel 1000 high the band's centre is at 405 and its top at 470, which leaves 30 units
    // below the panel's edge.
    PopupLook::Centre(band->GetComponent<RectTransform>(), {0, size.y / 2 - 95}, bandSize);
    PopupLook::Box(band, bandSize, 40, Color::Lerp(accent, Color::White(), 0.45f),
                   PopupLook::Darker(accent, 0.1f), 4, false)
        ->SetRaycastTarget(false);
    // The title is 200 narrower than the band, which keeps it clear of the close button in the
    // corner.
    Caption(band, "Title", titleKey, {0, 0}, {bandSize.x - 200, 100}, 58, Color::White(), true);
    auto* scale = root->AddComponent<UIAnimationHandler>();
    // The handler sits on the root but targets the panel, so the dim layer is not what it
    // animates.
    scale->_target.Reset(panel->GetTransform());
    return panel;
}

Text* Caption(GameObject* parent, const std::string& name, const std::string& key, glm::vec2 centre,
              glm::vec2 size, int fontSize, const Color& color, bool outlined) {
    auto* go = PopupLook::Node(name, parent);
    PopupLook::Centre(go->GetComponent<RectTransform>(), centre, size);
    Text* text = PopupLook::Label(go, "Label", "", fontSize, color, outlined);
    // With an empty key no localizing component is added, and the text stays blank until the
    // caller sets it.
    if (!key.empty()) text->GetGameObject()->AddComponent<Localization::LocalizeText>(key);
    return text;
}

Button* Pill(GameObject* parent, const std::string& name, const std::string& key, glm::vec2 centre,
             glm::vec2 size, const Color& fill, Text** labelOut) {
    auto* go = PopupLook::Node(name, parent);
    PopupLook::Centre(go->GetComponent<RectTransform>(), centre, size);
    PopupLook::Pill(go, size, fill, PopupLook::Darker(fill), true);
    go->AddComponent<ButtonAnimator>();
    auto* button = go->AddComponent<Button>();
    Text* label = Caption(go, "Text", key, {0, 0}, {size.x - 40, size.y - 16}, 46, Color::White(), true);
    // Callers that never change the label can pass null for labelOut.
    if (labelOut) *labelOut = label;
    return button;
}

Image* Gauge(GameObject* parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
             const Color& accent) {
    auto* back = PopupLook::Node(name, parent);
    PopupLook::Centre(back->GetComponent<RectTransform>(), centre, size);
    PopupLook::Pill(back, size, Color::FromHex(0xF3E7DA), PopupLook::Darker(accent, 0.2f), false)
        ->SetRaycastTarget(false);
    auto* fillGo = PopupLook::Node("Fill", back);
    // Leaves a rim of 6 units on each side: a 400 by 40 gauge gets a fill of 388 by 28.
    const glm::vec2 inner{size.x - 12, size.y - 12};
    PopupLook::Centre(fillGo->GetComponent<RectTransform>(), {0, 0}, inner);
    // A white fill tinted with the accent, so a later colour shows as itself.
    Image* fill = PopupLook::Pill(fillGo, inner, Color::White(), Color::White(), false);
    fill->SetColor(accent);
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetRaycastTarget(false);
    fill->SetFillAmount(0);
    // The fill is returned rather than the back, so callers set progress through its fill amount,
    // which starts at 0.
    return fill;
}

Button* CloseButton(GameObject* panel, glm::vec2 panelSize) {
    auto* close = PopupLook::Node("CloseButton", panel);
    // On a 900 by 1200 panel the centre is at 410, 560. Half of 110 is 55, so the button reaches
    // 15 units past the right and top edges.
    PopupLook::Centre(close->GetComponent<RectTransform>(), {panelSize.x / 2 - 40, panelSize.y / 2 - 40},
                      {110, 110});
    PopupLook::CloseFace(close);
    close->AddComponent<ButtonAnimator>();
    return close->AddComponent<Button>();
}

void GrantMoney(Data::MoneyType type, int amount, glm::vec3 from, bool fromOverlayCanvas) {
    const bool coin = type == Data::MoneyType::Coin;
    if (coin)
        Data::StaticData::Player().AddCoin(amount);
    else
        Data::StaticData::Player().AddGem(amount);
    // The money is already added by now, so without a UIManager only the flying effect is lost.
    if (auto* ui = UIManager::Instance()) ui->PlayMoneyEffect(from, amount, fromOverlayCanvas, nullptr, type);
    core::PlayUISound(coin ? UIAudioType::Coin : UIAudioType::Gem);
}

}  // namespace DailyLook
