/*
 * Builds the language popup entirely in code and keeps its buttons showing which language is
 * current. Two classes share one name: the global one here is the view, while
 * Localization::PopupSelectLanguage, added to the same root, takes the choice. Build wires them
 * both ways: a tap goes from the button to the choice, and the choice reaches the view only
 * through the lighting callbacks and onClose handed to it. OnShow lights the buttons itself from
 * Localize, so the look is right before the choice has done anything.
 */
#include "ui/PopupSelectLanguage.h"

#include <algorithm>

#include "core/Localize.h"
#include "core/localization/LocalizableText.h"
#include "core/localization/LocalizeText.h"
#include "core/localization/PopupSelectLanguage.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/ButtonAnimator.h"
#include "ui/PopupLook.h"
#include "ui/UIAnimationHandler.h"

using namespace engine;
using namespace PopupLook;
using Localization::Languages;

namespace {
// Relies on Arabic being the last enumerator and on the values running from 0 without gaps,
// because Build casts each index back to Languages. A language added after Arabic would get no
// button.
constexpr int kLanguageCount = static_cast<int>(Languages::Arabic) + 1;
constexpr glm::vec2 kPanelSize{940, 1380};
constexpr glm::vec2 kButtonSize{400, 140};

// A language's name as that language writes it, from the text table.
std::string OwnName(const Localization::Localize* localize, Languages language) {
    // The row is read in the language being named, not in the current one. Without a Localize, a
    // table, a row or a non-empty text, the name falls back to LanguageName, so a gap in the table
    // does not leave a button blank.
    if (localize && localize->localizationDataSO) {
        auto& rows = localize->localizationDataSO->dataDic;
        if (auto it = rows.find(PopupSelectLanguage::NameKey(language)); it != rows.end())
            if (const std::string* text = it->second.Text(language); text && !text->empty()) return *text;
    }
    return std::string(Localization::LanguageName(language));
}
}  // namespace

std::string PopupSelectLanguage::NameKey(Languages language) {
    switch (language) {
        case Languages::English:
            return "language_english";
        case Languages::Korean:
            return "language_korean";
        case Languages::Japanese:
            return "language_japanese";
        case Languages::Spanish:
            return "language_spanish";
        case Languages::Chinese_CN:
            return "language_chinese_CN";
        case Languages::Chinese_TW:
            return "language_chinese_TW";
        case Languages::French:
            return "language_french";
        case Languages::German:
            return "language_german";
        case Languages::Vietnamese:
            return "language_vietnamese";
        case Languages::Indonesian:
            return "language_indonesian";
        case Languages::Filipino:
            return "language_filipino";
        case Languages::Arabic:
            return "language_arabic";
    }
    // Reached only by a value that has no case above. With no default label, a compiler that
    // checks switches over enums can point out a language added without a key.
    return "";
}

UIPopup* PopupSelectLanguage::Build(GameObject* parent) {
    auto* root = Node(kKind, parent);
    Stretch(root->GetComponent<RectTransform>());
    // Turned off before the components are added, so the popup is not active while half built.
    root->SetActive(false);
    auto* popup = root->AddComponent<PopupSelectLanguage>();
    auto* choice = root->AddComponent<Localization::PopupSelectLanguage>();
    popup->choice.Reset(choice);

    // The dim keeps taps off the screen below; only the close button leaves.
    auto* dim = Node("Dim", root);
    Stretch(dim->GetComponent<RectTransform>());
    dim->AddComponent<Image>()->SetColor(Color{0.18f, 0.12f, 0.08f, 0.45f});

    auto* panel = Node("Panel", root);
    Centre(panel->GetComponent<RectTransform>(), {0, 0}, kPanelSize);
    Box(panel, kPanelSize, 44, Color::White(), kPanelOutline, 6, true);
    auto* band = Node("Band", panel);
    Centre(band->GetComponent<RectTransform>(), {0, kPanelSize.y / 2 - 100}, {860, 130});
    // The band is only a backdrop for the title, so it takes no pointer hits.
    Box(band, {860, 130}, 36, kCream, kCream, 0, false)->SetRaycastTarget(false);
    Text* title = Label(band, "Title", "", 60, kBrown);
    // The title carries a key because it has to follow the current language, unlike the names
    // below, which are written once.
    title->GetGameObject()->AddComponent<Localization::LocalizeText>("option_language");
    title->GetGameObject()->AddComponent<Localization::LocalizableText>();
    popup->TitleText.Reset(title);

    // Two columns, six rows, in the order of the languages.
    const auto* localize = Localization::Localize::Instance();
    Image* sample = nullptr;
    for (int i = 0; i < kLanguageCount; ++i) {
        const auto language = static_cast<Languages>(i);
        // Even indices go left and odd ones right, and the integer division gives the row. Index 0
        // lands at (-215, 360) and index 11 at (215, 360 - 5 * 176 = -520). With buttons of 400 by
        // 140 this leaves gaps of 30 between columns and 36 between rows, so a bigger button needs
        // new steps here.
        const glm::vec2 centre{(i % 2 == 0 ? -1.f : 1.f) * 215.f, 360.f - static_cast<float>(i / 2) * 176.f};
        auto* go = Node(std::string("Language_") + std::string(Localization::LanguageName(language)), panel);
        Centre(go->GetComponent<RectTransform>(), centre, kButtonSize);
        auto* image = Pill(go, kButtonSize, Color::White(), kPanelOutline, true);
        if (!sample) sample = image;
        auto* button = go->AddComponent<Button>();
        go->AddComponent<ButtonAnimator>();
        // Each name in its own language and face, whatever the current language is.
        Text* label = Label(go, "Text", "", 46, kBrown, false, 14);
        // A language without a font of its own keeps the one Label gave it.
        if (localize) {
            if (auto it = localize->languageFontAssets.find(language);
                it != localize->languageFontAssets.end())
                label->SetFont(it->second);
        }
        const std::string name = OwnName(localize, language);
        label->SetText(name);
        // A long name ("Bahasa Indonesia") stays on one line.
        const auto letters = std::count_if(
            name.begin(), name.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
        // The count skips UTF-8 continuation bytes (10xxxxxx), so it measures characters and not
        // bytes: 日本語 counts 3, not 9. "Bahasa Indonesia" counts 16 and shrinks from 46 to 36,
        // while a name of exactly 12 keeps 46.
        if (letters > 12) label->SetFontSize(36);
        auto* mark = Node("Mark", go);
        // The paw's centre is at x = -200 + 36 = -164, so its 56 wide box stays within the
        // button's left edge at -200. It is hidden until SetLit turns it on.
        Centre(mark->GetComponent<RectTransform>(), {-kButtonSize.x / 2 + 36, 0}, {56, 56});
        Label(mark, "Paw", "🐾", 40, Color::White());
        mark->SetActive(false);

        ButtonLanguage entry;
        entry.languages = language;
        entry.button.Reset(button);
        entry.image.Reset(image);
        entry.label.Reset(label);
        entry.mark.Reset(mark);
        popup->buttonLanguages.push_back(entry);

        Ref<PopupSelectLanguage> self(popup);
        // The choice knows nothing of sprites or labels; it only calls this with lit or not. The
        // Ref is tested first, so a call after the popup has gone does nothing.
        choice->buttonLanguages.push_back({language, [self, language](bool lit) {
                                               if (self) self->SetLit(language, lit);
                                           }});
        // The tap does not call SetLit itself. The choice decides and lights the buttons through
        // the callbacks above, which keeps the current language and the look from being set in two
        // places.
        button->onClick().AddListener([choiceRef = Ref<Localization::PopupSelectLanguage>(choice), language] {
            if (choiceRef) choiceRef->OnClickLanguage(language);
        });
    }
    // Every pill was drawn with the same arguments, so the first one's sprite serves as the unlit
    // look of them all. SetLit then only swaps two ready sprites.
    popup->unlitSprite = sample ? sample->GetSprite() : nullptr;
    {
        // The lit look: the teal of a chosen thing, drawn once.
        auto* scratch = Node("LitSample", panel);
        // A pill is drawn on a throwaway node just to get its sprite. litSprite shares ownership,
        // so the sprite outlives the node, which is destroyed at once so that it does not stay in
        // the panel.
        popup->litSprite = Pill(scratch, kButtonSize, kTeal, Darker(kTeal), true)->GetSprite();
        DestroyImmediate(scratch);
    }

    auto* close = Node("CloseButton", panel);
    // The centre is 40 in from the panel's top right corner, at (430, 650). Half of 110 reaches
    // 485 and 705, so the button overhangs the panel's edges (470 and 690) by 15.
    Centre(close->GetComponent<RectTransform>(), {kPanelSize.x / 2 - 40, kPanelSize.y / 2 - 40}, {110, 110});
    CloseFace(close);
    close->AddComponent<ButtonAnimator>();
    auto* closeButton = close->AddComponent<Button>();
    popup->CloseButton.Reset(closeButton);
    // The tap goes to the choice and not straight to Hide, because the choice saves on close. It
    // hides the view through onClose, set just below.
    closeButton->onClick().AddListener([choiceRef = Ref<Localization::PopupSelectLanguage>(choice)] {
        if (choiceRef) choiceRef->CloseButton();
    });
    choice->onClose = [self = Ref<PopupSelectLanguage>(popup)] {
        if (self) self->Hide();
    };

    auto* scale = root->AddComponent<UIAnimationHandler>();
    // The animation targets the panel and not the root, so the dim behind it is left out.
    scale->_target.Reset(panel->GetTransform());
    return popup;
}

// The pointer points into buttonLanguages and is good only until that vector changes; null when
// the language has no button.
PopupSelectLanguage::ButtonLanguage* PopupSelectLanguage::Find(Languages language) {
    for (ButtonLanguage& b : buttonLanguages)
        if (b.languages == language) return &b;
    return nullptr;
}

// Changes this one button and leaves the others as they are, so moving the light takes a call for
// the old language as well as the new. Repeating a call is harmless, and a language without a
// button is ignored.
void PopupSelectLanguage::SetLit(Languages language, bool lit) {
    ButtonLanguage* b = Find(language);
    if (!b) return;
    if (Image* image = b->image.Get()) image->SetSprite(lit ? litSprite : unlitSprite);
    if (Text* label = b->label.Get()) {
        label->SetColor(lit ? Color::White() : kBrown);
        if (lit)
            label->SetOutline(Darker(kTeal, 0.45f), 3.f);
        else
            label->ClearOutline();
    }
    if (GameObject* mark = b->mark.Get()) mark->SetActive(lit);
}

void PopupSelectLanguage::OnShow() {
    // Lit at once, also on the first opening, before the choice has started.
    if (auto* localize = Localization::Localize::Instance()) {
        // Every button is set, not just the current one, since the popup is reused and may still
        // show an earlier choice.
        const Languages current = localize->CurrentLanguage();
        for (const ButtonLanguage& b : buttonLanguages) SetLit(b.languages, b.languages == current);
    }
    UIPopup::OnShow();
}
