/*
 * Sets the sprite first, because the native size is taken from it.
 */
#include "ui/widgets/ToggleSprite.h"

void ToggleSprite::SetSprite(bool active) {
    engine::Image* target = image.Get();
    if (!target) return;
    target->SetSprite(active ? activeImage : inactiveImage);
    if (isChangeSizeToNativeSize) target->SetNativeSize();
}
