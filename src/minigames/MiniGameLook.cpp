/*
 * Assembles the popups' pieces by code: each function creates a node, places it, adds its images
 * and texts and returns the part the caller goes on with. Header returns nothing and writes its
 * references into the popup instead, and the heart row, timer bar and ready-go signs hand their
 * parts to the system component they create. Positions are offsets from the parent's centre,
 * except in Header, which ties its nodes to the top edge.
 */
#include "minigames/MiniGameLook.h"

#include <vector>

#include "core/localization/LocalizableText.h"
#include "core/localization/LocalizeText.h"
#include "minigames/Heart.h"
#include "minigames/HeartSystem.h"
#include "minigames/MiniGamePopup.h"
#include "minigames/ReadyGoSystem.h"
#include "minigames/TimerSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ShapeRaster.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ButtonAnimator.h"
#include "ui/PopupLook.h"
#include "ui/UIItem.h"

using namespace engine;
using namespace PopupLook;

namespace MiniGameLook {

GameObject* PopupRoot(const std::string& name, GameObject* parent, float dimAlpha) {
    auto* root = Node(name, parent);
    Stretch(root->GetComponent<RectTransform>());
    root->SetActive(false);
    // Made first, so that the pieces a game adds to the root later are drawn over the dim.
    auto* dim = Node("Dim", root);
    Stretch(dim->GetComponent<RectTransform>());
    dim->AddComponent<Image>()->SetColor(Color{0.18f, 0.12f, 0.08f, dimAlpha});
    return root;
}

GameObject* Panel(GameObject* parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
    auto* panel = Node(name, parent);
    Centre(panel->GetComponent<RectTransform>(), centre, size);
    Box(panel, size, 44, Color::White(), kPanelOutline, 6, true);
    return panel;
}

Text* TextBox(GameObject* parent, const std::string& name, glm::vec2 centre, glm::vec2 size, int fontSize,
              const Color& color, bool outlined) {
    auto* go = Node(name, parent);
    Centre(go->GetComponent<RectTransform>(), centre, size);
    Text* text = Label(go, "Text", "", fontSize, color, outlined);
    return text;
}

Text* LocalizedLabel(GameObject* parent, const std::string& name, const std::string& key, glm::vec2 centre,
                     glm::vec2 size, int fontSize, const Color& color, bool outlined) {
    Text* text = TextBox(parent, name, centre, size, fontSize, color, outlined);
    text->GetGameObject()->AddComponent<Localization::LocalizeText>(key);
    text->GetGameObject()->AddComponent<Localization::LocalizableText>();
    return text;
}

UIItem* PillItem(GameObject* parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                 const Color& fill, const std::string& textKey) {
    // Filled in by PillButton. The checks below cover a button that comes back without a label.
    Text* label = nullptr;
    Button* button = PillButton(parent, name, centre, size, fill, &label, "");
    auto* item = button->GetGameObject()->AddComponent<UIItem>();
    if (label) {
        // With an empty key the label does not follow the language, but it is still stored under
        // "text", so the caller can write to it.
        if (!textKey.empty()) {
            label->GetGameObject()->AddComponent<Localization::LocalizeText>(textKey);
            label->GetGameObject()->AddComponent<Localization::LocalizableText>();
        }
        item->texts["text"].Reset(label);
    }
    return item;
}

Image* LeadingIcon(GameObject* button, glm::vec2 buttonSize, const std::string& sprite, float iconSize) {
    // For a 400 by 120 button and an icon of 80, left is -200 + 30 + 40 = -130, so the icon covers
    // -170 to -90 and keeps 30 free at the pill's end.
    const float left = -buttonSize.x / 2 + 30 + iconSize / 2;
    Image* icon = Picture(button, "icon", sprite, {left, 0}, {iconSize, iconSize});
    // Looked up by name: a button without a "Text" object gets the icon and nothing else moves.
    if (GameObject* label = button->Find("Text")) {
        // Continuing the example, the label runs from -130 + 40 + 8 = -82 to 200 - 30 = 170, which
        // gives a box 252 wide centred at 44.
        const float x0 = left + iconSize / 2 + 8, x1 = buttonSize.x / 2 - 30;
        Centre(label->GetComponent<RectTransform>(), {(x0 + x1) / 2, 0}, {x1 - x0, buttonSize.y - 20});
    }
    return icon;
}

void Header(MiniGamePopup* popup, GameObject* parent, float top, bool withScore) {
    // The coins of this play, at the left.
    auto* coins = Node("CoinCounter", parent);
    // The last argument is the anchor: {0, 1} is the parent's top left corner, so the 300 wide
    // pill covers 80 to 380 from the left edge. top counts from the parent's top edge, and a
    // negative value moves the header down into it.
    Centre(coins->GetComponent<RectTransform>(), {230, top}, {300, 100}, {0.f, 1.f});
    Pill(coins, {300, 100}, Color::White(), Darker(kCoin, 0.1f), true)->SetRaycastTarget(false);
    Image* coinIcon = Picture(coins, "icon", "icon_coin", {-110, 0}, {84, 84});
    // AddCoins passes this transform to the money effect as the place the coins fly to.
    popup->toCoinTransfrom.Reset(coinIcon->GetGameObject()->GetTransform());
    popup->coinValueText.Reset(TextBox(coins, "CoinValue", {30, 0}, {160, 80}, 56, kBrown));
    popup->coinValueText->SetText("0");
    if (withScore) {
        auto* score = Node("ScoreCounter", parent);
        Centre(score->GetComponent<RectTransform>(), {0, top}, {300, 100}, {0.5f, 1.f});
        Pill(score, {300, 100}, Color::White(), Darker(kPink, 0.1f), true)->SetRaycastTarget(false);
        Picture(score, "icon", "icon_score", {-110, 0}, {80, 80});
        popup->scoreValueText.Reset(TextBox(score, "ScoreValue", {30, 0}, {160, 80}, 56, kBrown));
        // Without a score counter scoreValueText is left as it was, and ShowScore copes with an
        // empty one.
        popup->scoreValueText->SetText("0");
    }
    auto* close = Node("CloseButton", parent);
    Centre(close->GetComponent<RectTransform>(), {-90, top}, {120, 120}, {1.f, 1.f});
    CloseFace(close);
    close->AddComponent<ButtonAnimator>();
    // WireCloseButton skips a missing button and CreateCounters a missing text, so Header has to
    // run before both.
    popup->closeButton.Reset(close->AddComponent<UIItem>());
}

// count must be at least 1, because SetHearts throws for an empty row.
HeartSystem* HeartRow(GameObject* parent, glm::vec2 centre, int count) {
    auto* row = Node("HeartSystem", parent);
    const float step = 96.f;
    Centre(row->GetComponent<RectTransform>(), centre, {step * static_cast<float>(count), 96});
    std::vector<Heart*> hearts;
    for (int i = 0; i < count; ++i) {
        // Spreads the hearts evenly around the row's centre: 5 hearts stand at -192, -96, 0, 96
        // and 192, and 4 at -144, -48, 48 and 144.
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2.f) * step;
        Image* image = Picture(row, "Heart" + std::to_string(i + 1), "minigame_heart", {x, 0}, {84, 84});
        hearts.push_back(image->GetGameObject()->AddComponent<Heart>());
    }
    auto* system = row->AddComponent<HeartSystem>();
    system->SetHearts(hearts);
    system->InitHeart();
    return system;
}

TimerSystem* TimerBar(GameObject* parent, glm::vec2 centre, float width, float maxTime) {
    auto* bar = Node("TimerSystem", parent);
    Centre(bar->GetComponent<RectTransform>(), centre, {width, 90});
    Picture(bar, "icon", "minigame_timer", {-width / 2 + 45, 0}, {84, 84});
    // The 250 leaves room for the icon and the time text, so width must be larger than that. At
    // width 800 the gauge is 550 wide and, shifted by -10, runs from -285 to 265, just where the
    // text box begins.
    const glm::vec2 gaugeSize{width - 250, 44};
    auto* back = Node("GaugeBack", bar);
    Centre(back->GetComponent<RectTransform>(), {-10, 0}, gaugeSize + glm::vec2(12, 12));
    Pill(back, gaugeSize + glm::vec2(12, 12), Color::FromHex(0xF3E7DA), kPanelOutline, false)
        ->SetRaycastTarget(false);
    auto* fillGo = Node("Gauge", back);
    Centre(fillGo->GetComponent<RectTransform>(), {0, 0}, gaugeSize);
    ShapeStyle style;
    // Drawn in white and light grey so that the image colour set below tints it and the darker
    // lower edge still shows.
    style.fill = Color::White();
    style.fillBottom = Color::FromHex(0xE6E6E6);
    auto* fill = fillGo->AddComponent<Image>();
    fill->SetSprite(ShapeRaster::Pill("minigame_timer_fill", static_cast<int>(gaugeSize.x),
                                      static_cast<int>(gaugeSize.y), style));
    // A filled image is cut off along its width instead of being squeezed, so the round left end
    // keeps its shape as the gauge empties.
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetRaycastTarget(false);
    fill->SetColor(kTeal);
    Text* text = TextBox(bar, "TimeText", {width / 2 - 70, 0}, {130, 80}, 48, kBrown);
    auto* timer = bar->AddComponent<TimerSystem>();
    timer->SetTime(maxTime);
    timer->Bind(fill, text);
    return timer;
}

ReadyGoSystem* ReadyGo(GameObject* parent, glm::vec2 centre) {
    auto* holder = Node("ReadyGoSystem", parent);
    Centre(holder->GetComponent<RectTransform>(), centre, {600, 260});
    auto* system = holder->AddComponent<ReadyGoSystem>();
    Image* ready = Picture(holder, "Ready", "sign_ready", {0, 0}, {520, 200});
    Image* go = Picture(holder, "Go", "sign_go", {0, 0}, {400, 220});
    // Both signs lie on the same spot, so they start hidden and the system gets a reference to
    // each to show them in turn.
    system->readyObj.Reset(ready->GetGameObject());
    system->goObj.Reset(go->GetGameObject());
    ready->GetGameObject()->SetActive(false);
    go->GetGameObject()->SetActive(false);
    return system;
}

}  // namespace MiniGameLook
