#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "core/localization/Languages.h"
#include "platform/engine/Component.h"

namespace Localization {

// The language choice behind the language popup: one button per language, lit for the current one.
// The popup itself (its look, its place on the popup stack) is the UI layer's. Clicking a button makes
// its language current (nothing happens for the current one); closing saves the options.
class PopupSelectLanguage : public engine::Component {
public:
    // One language button; `setLit` shows it lit or not.
    struct ButtonLanguage {
        Languages languages = Languages::English;
        std::function<void(bool lit)> setLit;
    };

    std::vector<ButtonLanguage> buttonLanguages;
    // Hides the popup; set by whoever shows it.
    std::function<void()> onClose;

    // The language buttons' click.
    void OnClickLanguage(Languages language);
    // The close button's click.
    void CloseButton();

    void Start() override;
    void OnDisable() override;

private:
    void Light(Languages language);
    bool _started = false;
};

}  // namespace Localization
