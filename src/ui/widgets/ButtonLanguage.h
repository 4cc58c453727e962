#pragma once
#include "core/localization/Languages.h"
#include "ui/widgets/ButtonActive.h"

// One language's button in the language list.
class ButtonLanguage : public ButtonActive {
public:
    ButtonLanguage() = default;
    TIBBELOT_CLONEABLE(ButtonLanguage)

    Localization::Languages languages = Localization::Languages::English;
};
