/*
 * Writes the localised text on each language notification. The text reference is taken before
 * subscribing because Subscribe runs the action at once, and the initialised flag prevents a
 * second subscription.
 */
#include "core/localization/LocalizeText.h"

#include "core/Localize.h"
#include "core/localization/Extend.h"
#include "platform/ui/Text.h"

namespace Localization {

void LocalizeText::Awake() {
    if (initOnAwake) Initialize();
}

void LocalizeText::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    text.Reset(GetComponent<engine::Text>());
    Localize* service = Localize::Instance();
    if (!service) return;
    service->Subscribe(
        [this](Languages) {
            if (engine::Text* t = text.Get()) t->SetText(Extend::ToLocalize(key));
        },
        this);
}

}  // namespace Localization
