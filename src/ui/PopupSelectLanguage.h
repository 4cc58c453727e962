#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/localization/Languages.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIPopup.h"

namespace Localization {
class PopupSelectLanguage;
}

// The language popup of the settings: the twelve languages, each written in its own name and script,
// the current one lit. A tap makes that language current at once, so every text on screen changes in
// the same frame; the close button hides the popup, which saves the options.
class PopupSelectLanguage : public UIPopup {
public:
    static constexpr const char* kKind = "PopupSelectLanguage";

    struct ButtonLanguage {
        Localization::Languages languages = Localization::Languages::English;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Image> image;
        engine::Ref<engine::Text> label;
        engine::Ref<engine::GameObject> mark;  // the paw beside the lit language
    };

    PopupSelectLanguage() = default;
    TIBBELOT_CLONEABLE(PopupSelectLanguage)

    std::vector<ButtonLanguage> buttonLanguages;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Text> TitleText;
    // The choice itself: lighting, the option record and saving on close.
    engine::Ref<Localization::PopupSelectLanguage> choice;
    std::shared_ptr<engine::Sprite> litSprite, unlitSprite;

    // The localisation key of a language's own name ("language_japanese" shows 日本語).
    static std::string NameKey(Localization::Languages language);
    // The popup under the layer, inactive, with its parts wired.
    static UIPopup* Build(engine::GameObject* parent);

    void SetLit(Localization::Languages language, bool lit);
    ButtonLanguage* Find(Localization::Languages language);

protected:
    void OnShow() override;
};
