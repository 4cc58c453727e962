/*
 * Links the language buttons to the option record. A click writes the record's language; the
 * subscription made in Start then relights the buttons, so the click itself never touches them.
 * Disabling the popup saves the options.
 */
#include "core/localization/PopupSelectLanguage.h"

#include "core/Localize.h"
#include "core/Logger.h"
#include "core/data/OptionData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"

namespace Localization {

void PopupSelectLanguage::Start() {
    if (_started) return;
    _started = true;
    if (Localize* service = Localize::Instance())
        service->Subscribe([this](Languages language) { Light(language); }, this);
}

void PopupSelectLanguage::Light(Languages language) {
    // Buttons without a setLit callback are skipped.
    for (const ButtonLanguage& button : buttonLanguages)
        if (button.setLit) button.setLit(button.languages == language);
}

void PopupSelectLanguage::OnClickLanguage(Languages language) {
    auto& option = Data::StaticData::Option();
    if (!option.language) {
        option.language.emplace(language);
        return;
    }
    // SetValue notifies only a real change, so picking the current language again notifies nobody.
    option.language->SetValue(language);
}

void PopupSelectLanguage::CloseButton() {
    if (onClose) onClose();
}

void PopupSelectLanguage::OnDisable() {
    // A popup disabled before its Start has offered no choice, so there is nothing to save.
    if (!_started) return;
    try {
        SaveNLoadManager::SaveDataToLocal(std::string(Data::OptionData::SaveId));
    } catch (const std::exception& e) {
        // A failed save is logged and goes no further, so disabling still completes.
        CustomLogger::Logger::LogException(e, this);
    }
}

}  // namespace Localization
