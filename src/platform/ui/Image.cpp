/*
 * Keeps an image's sprite and fill state, and answers two questions about it: how large it would
 * like to be, and whether a point hits a visible pixel. Changes of sprite or type are reported to
 * the layout when they can alter the preferred size.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    // NaN is caught first because clamp would pass it through.
    fillAmount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
}

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!rt || !sprite_) return;
    // The anchors must meet in one point for the size delta to be the size itself.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta({static_cast<float>(sprite_->Width()), static_cast<float>(sprite_->Height())});
}

void Image::SetSprite(std::shared_ptr<engine::Sprite> s) {
    const glm::vec2 before = PreferredSize();
    const bool had = sprite_ != nullptr;
    sprite_ = std::move(s);
    // Swapping sprites of equal preferred size leaves the layout alone.
    if (had != (sprite_ != nullptr) || PreferredSize() != before) LayoutInputs::Changed();
}

void Image::SetType(Type t) {
    if (t != type_) LayoutInputs::Changed();
    type_ = t;
}

bool Image::IsRaycastLocationValid(glm::vec2 local, const engine::Rect& rect) const {
    // An empty rect returns here too, which keeps the divisions below away from zero.
    if (alphaHitThreshold_ <= 0.f || !sprite_ || rect.width <= 0 || rect.height <= 0) return true;
    if (sprite_->Width() <= 0 || sprite_->Height() <= 0) return false;
    engine::Rect r = rect;
    if (preserveAspect_) {
        // Where the sprite is drawn inside the rect, placed by the pivot.
        const RectTransform* rt = GetRectTransform();
        const glm::vec2 pivot = rt ? rt->Pivot() : glm::vec2(0.5f);
        const float ratio = static_cast<float>(sprite_->Width()) / static_cast<float>(sprite_->Height());
        // A 200x100 sprite in a 100x100 rect has ratio 2 against 1, so it is drawn 50 high; a
        // centred pivot moves it up by 25.
        if (ratio > r.width / r.height) {
            const float h = r.width / ratio;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        } else {
            const float w = r.height * ratio;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
        if (!r.Contains(local)) return false;
    }
    const float u = (local.x - r.x) / r.width;
    const float v = (local.y - r.y) / r.height;
    // At the right edge u is 1, which would give column 64 of a 64-pixel sprite; the clamp makes
    // it 63.
    const int px =
        std::clamp(static_cast<int>(u * static_cast<float>(sprite_->Width())), 0, sprite_->Width() - 1);
    // Pixel rows run top to bottom, local y runs up.
    const int py = std::clamp(static_cast<int>((1.f - v) * static_cast<float>(sprite_->Height())), 0,
                              sprite_->Height() - 1);
    // Alpha is the top byte of the pixel.
    const float alpha = static_cast<float>(sprite_->PixelAt(px, py) >> 24) / 255.f;
    return alpha >= alphaHitThreshold_;
}

glm::vec2 Image::PreferredSize() const {
    if (!sprite_) return glm::vec2(0.f);
    if (type_ == Type::Sliced) {
        const glm::vec4 b = sprite_->Border();
        // Borders of 8, 4, 8, 4 give 16 by 8.
        return {b.x + b.z, b.y + b.w};
    }
    return {static_cast<float>(sprite_->Width()), static_cast<float>(sprite_->Height())};
}

}  // namespace engine
