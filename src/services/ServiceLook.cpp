/*
 * Builds the widgets of the service popups from engine nodes. Each function creates a node under
 * the given parent, places it by centre and size, adds its graphics and components, and returns
 * what the caller needs to wire it up. Images layered over a widget turn their raycasts off, so
 * taps reach the widget beneath. Nothing is kept between calls.
 */
#include "services/ServiceLook.h"

#include "core/localization/LocalizableText.h"
#include "core/localization/LocalizeText.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/ButtonAnimator.h"
#include "ui/PopupLook.h"
#include "ui/widgets/ButtonActive.h"

using namespace engine;
using namespace PopupLook;

namespace ServiceLook {

Text* LocalizedLabel(GameObject* parent, const std::string& name, const std::string& key, int fontSize,
                     glm::vec2 centre, glm::vec2 size, bool leftAligned) {
    auto* go = Node(name, parent);
    Centre(go->GetComponent<RectTransform>(), centre, size);
    auto* text = go->AddComponent<Text>();
    text->SetFontSize(fontSize);
    text->SetColor(kBrown);
    text->SetAlignment(leftAligned ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter);
    // An empty key adds no localisation components, which leaves the text for the caller to set.
    if (!key.empty()) {
        go->AddComponent<Localization::LocalizeText>(key);
        go->AddComponent<Localization::LocalizableText>();
    }
    return text;
}

Slider* VolumeSlider(GameObject* parent, const std::string& name, glm::vec2 centre, float width) {
    auto* go = Node(name, parent);
    // The node is as tall as the 70-unit handle, although the drawn track is only 30 high.
    Centre(go->GetComponent<RectTransform>(), centre, {width, 70});
    Box(go, {width, 30}, 15, kCream, kPanelOutline, 3, false);
    auto* fillArea = Node("Fill Area", go);
    Stretch(fillArea->GetComponent<RectTransform>());
    auto* fill = Node("Fill", fillArea);
    auto* fillRt = fill->GetComponent<RectTransform>();
    Stretch(fillRt);
    Box(fill, {width, 30}, 15, kTeal, Darker(kTeal), 0, false)->SetRaycastTarget(false);
    auto* handle = Node("Handle", go);
    auto* handleRt = handle->GetComponent<RectTransform>();
    Centre(handleRt, {0, 0}, {70, 70});
    Circle(handle, 70, Color::White(), Darker(kTeal), true)->SetRaycastTarget(false);
    auto* slider = go->AddComponent<Slider>();
    slider->SetMinValue(0.f);
    slider->SetMaxValue(1.f);
    // The slider moves these two rects as its value changes, so both are built before it.
    slider->SetFillRect(fillRt);
    slider->SetHandleRect(handleRt);
    return slider;
}

Toggle* CheckBox(GameObject* parent, const std::string& name, const std::string& labelKey, glm::vec2 centre,
                 float width) {
    auto* go = Node(name, parent);
    Centre(go->GetComponent<RectTransform>(), centre, {width, 90});
    // A fully transparent image over the whole row, so a tap on the label counts as well as one on
    // the box.
    auto* hit = go->AddComponent<Image>();
    hit->SetColor(Color{1, 1, 1, 0});
    auto* box = Node("Box", go);
    // Measured from the left edge: at width 600 the centre is -300 + 45 = -255, so the box spans
    // -290 to -220 and keeps a margin of 10.
    Centre(box->GetComponent<RectTransform>(), {-width / 2 + 45, 0}, {70, 70});
    Box(box, {70, 70}, 16, Color::White(), kPanelOutline, 5, false)->SetRaycastTarget(false);
    auto* check = Node("Checkmark", box);
    Stretch(check->GetComponent<RectTransform>());
    Text* mark = Label(check, "Mark", "✔", 50, kTeal);
    auto* toggle = go->AddComponent<Toggle>();
    toggle->SetGraphic(mark);
    // Starts unticked without raising a change event.
    toggle->SetIsOnWithoutNotify(false);
    // At width 600 the label is 490 wide around 45, from -200 to 290: 20 clear of the box and 10
    // short of the right edge.
    LocalizedLabel(go, "Label", labelKey, 34, {45, 0}, {width - 110, 90}, true)->SetColor(kBrown);
    return toggle;
}

ButtonActive* TwoLookButton(GameObject* parent, const std::string& name, const LookLabels& labels,
                            glm::vec2 centre, glm::vec2 size, bool interactableOnDisable) {
    auto* go = Node(name, parent);
    Centre(go->GetComponent<RectTransform>(), centre, size);
    auto* hit = go->AddComponent<Image>();
    hit->SetColor(Color{1, 1, 1, 0});
    go->AddComponent<ButtonAnimator>();
    // Both looks are built at full size on top of each other; ButtonActive then picks the one to
    // show.
    for (bool enabled : {true, false}) {
        auto* look = Node(enabled ? "Enabled" : "Disabled", go);
        Stretch(look->GetComponent<RectTransform>());
        const Color fill = enabled ? kTeal : kSoftGrey;
        Pill(look, size, fill, Darker(fill), enabled)->SetRaycastTarget(false);
        const std::string& label = enabled ? labels.enabled : labels.disabled;
        // A localised label starts empty, and its string goes to LocalizeText as the key. The font
        // size follows the button height: 120 gives 43.2, cut to 43.
        auto* text = Label(look, "Text", labels.localized ? "" : label, static_cast<int>(size.y * 0.36f),
                           Color::White(), true, 12);
        if (labels.localized) {
            text->GetGameObject()->AddComponent<Localization::LocalizeText>(label);
            text->GetGameObject()->AddComponent<Localization::LocalizableText>();
        }
    }
    auto* active = go->AddComponent<ButtonActive>();
    // Found by the node names given in the loop above, so the two must be changed together. They
    // are set before SetActive, which needs them to switch the looks.
    active->Enabled.Reset(go->Find("Enabled"));
    active->Disabled.Reset(go->Find("Disabled"));
    active->interactableOnDisable = interactableOnDisable;
    // The scene shows it usable; whoever owns it decides when it is not.
    active->SetActive(true);
    return active;
}

PopupFrame Frame(GameObject* parent, const std::string& name, const std::string& panelName,
                 glm::vec2 panelCentre, glm::vec2 panelSize) {
    PopupFrame f;
    f.root = Node(name, parent);
    Stretch(f.root->GetComponent<RectTransform>());
    // Switched off before its children are added, so a half-built popup is not seen.
    f.root->SetActive(false);
    // Created before the panel, because later siblings are drawn on top.
    auto* dim = Node("Dim", f.root);
    Stretch(dim->GetComponent<RectTransform>());
    f.dim = dim->AddComponent<Image>();
    f.dim->SetColor(Color{0.18f, 0.12f, 0.08f, 0.45f});
    f.panel = Node(panelName, f.root);
    Centre(f.panel->GetComponent<RectTransform>(), panelCentre, panelSize);
    Box(f.panel, panelSize, 44, Color::White(), kPanelOutline, 6, true);
    f.band = Node("Band", f.panel);
    // The band's centre lies 100 below the panel's top: a panel 1200 high puts it at 500, covering
    // 435 to 565. Its width is fixed at 860, so a narrower panel would let it stick out.
    Centre(f.band->GetComponent<RectTransform>(), {0, panelSize.y / 2 - 100}, {860, 130});
    Box(f.band, {860, 130}, 36, kCream, kCream, 0, false)->SetRaycastTarget(false);
    return f;
}

}  // namespace ServiceLook
