/*
 * Subscribes for language changes with itself as owner. Subscribe runs the action at once, so the
 * image reference must be taken first; native size is applied only when a sprite is present.
 */
#include "core/localization/LocalizeImage.h"

#include "core/Localize.h"
#include "core/localization/Extend.h"
#include "platform/ui/Image.h"

namespace Localization {

void LocalizeImage::Awake() {
    _image.Reset(GetComponent<engine::Image>());
    Localize* service = Localize::Instance();
    if (!service) return;
    service->Subscribe(
        [this](Languages) {
            engine::Image* image = _image.Get();
            if (!image) return;
            image->SetSprite(Extend::ToLocalize(key));
            if (isSetNativeSize && image->GetSprite()) image->SetNativeSize();
        },
        this);
}

}  // namespace Localization
