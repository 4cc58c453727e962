#include "core/localization/LocalizableText.h"

#include "core/localization/FontManager.h"
#include "platform/ui/Text.h"

namespace Localization {

void LocalizableText::Awake() {
    _text.Reset(GetComponent<engine::Text>());
}

void LocalizableText::OnEnable() {
    if (FontManager* fonts = FontManager::Instance()) fonts->RegisterTextComponent(_text.Get());
}

void LocalizableText::OnDisable() {
    // Not through Instance: a disable while the game shuts down must not create the service again.
    if (FontManager::HasInstance())
        if (FontManager* fonts = FontManager::Instance()) fonts->UnregisterTextComponent(_text.Get());
}

}  // namespace Localization
