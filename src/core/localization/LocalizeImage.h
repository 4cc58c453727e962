/*
 * Pairs cloneable settings with an image reference that Awake fills. Set `key` and
 * `isSetNativeSize` before Awake, because the first sprite is chosen there; a later change shows
 * only at the next language notification.
 */
#pragma once
#include "core/localization/ImageKey.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
}

namespace Localization {

// Keeps its image showing the current language's sprite of `key`.
class LocalizeImage : public engine::Component {
public:
    LocalizeImage() = default;
    explicit LocalizeImage(ImageLocalizeInfo::ImageKey key, bool isSetNativeSize = false)
        : key(key), isSetNativeSize(isSetNativeSize) {}
    TIBBELOT_CLONEABLE(LocalizeImage)

    ImageLocalizeInfo::ImageKey key = ImageLocalizeInfo::ImageKey::Logo;
    bool isSetNativeSize = false;

    void Awake() override;

private:
    engine::Fresh<engine::Ref<engine::Image>> _image;
};

}  // namespace Localization
