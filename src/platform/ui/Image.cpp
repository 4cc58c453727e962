#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
}

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!rt || !sprite_) return;
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta({static_cast<float>(sprite_->Width()), static_cast<float>(sprite_->Height())});
}

void Image::SetSprite(std::shared_ptr<engine::Sprite> s) {
    const glm::vec2 before = PreferredSize();
    const bool had = sprite_ != nullptr;
    sprite_ = std::move(s);
    if (had != (sprite_ != nullptr) || PreferredSize() != before) LayoutInputs::Changed();
}

void Image::SetType(Type t) {
    if (t != type_) LayoutInputs::Changed();
    type_ = t;
}

glm::vec2 Image::PreferredSize() const {
    if (!sprite_) return glm::vec2(0.f);
    if (type_ == Type::Sliced) {
        const glm::vec4 b = sprite_->Border();
        return {b.x + b.z, b.y + b.w};
    }
    return {static_cast<float>(sprite_->Width()), static_cast<float>(sprite_->Height())};
}

}  // namespace engine
