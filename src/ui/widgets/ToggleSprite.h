/*
 * Holds two sprites and puts one on an image according to a bool.
 */
#pragma once
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Image.h"

// Swaps an image's sprite with its toggle's value.
class ToggleSprite : public engine::Component {
public:
    ToggleSprite() = default;
    TIBBELOT_CLONEABLE(ToggleSprite)

    engine::Ref<engine::Image> image;
    std::shared_ptr<engine::Sprite> activeImage;
    std::shared_ptr<engine::Sprite> inactiveImage;
    // When true, each swap also resizes the image to the new sprite's own size.
    bool isChangeSizeToNativeSize = false;

    void SetSprite(bool active);
    // For toggles whose on state means inactive.
    void SetSprite_R(bool inactive) { SetSprite(!inactive); }
};
