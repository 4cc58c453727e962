/*
 * Builds UI trees by creating game objects under one root, then setting their rects and graphics.
 * Child makes each node, Stretch or Centre places it (Bar sets its own anchors), and an Image or
 * Text is added and styled last. A builder given a canvas name creates the canvas and its scaler;
 * one given a root object builds into that instead.
 */
#include "platform/ui/UiBuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/render/ShapeRaster.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace ui {

namespace {
// With the anchors on the parent's corners, a zero size delta makes the rect exactly the parent's
// size, and it follows the parent when that changes.
void Stretch(RectTransform* rt) {
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}
// Both anchors meet at the parent's middle, so the size delta is the real size and the position is
// the offset between the two centres.
void Centre(RectTransform* rt, glm::vec2 centre, glm::vec2 size) {
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
}
}  // namespace

UiBuilder::UiBuilder(const std::string& canvasName, int sortingOrder) {
    root_ = GameObject::Create(canvasName);
    root_->AddComponent<RectTransform>();
    root_->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    auto* scaler = root_->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(0);
}

// A null parent means the root. The RectTransform is added here because the callers fetch it
// straight away to place the node.
GameObject* UiBuilder::Child(const std::string& name, GameObject* parent) {
    auto* go = GameObject::Create(name, parent ? parent : root_);
    go->AddComponent<RectTransform>();
    return go;
}

Image* UiBuilder::Background(const Color& top, const Color& bottom) {
    auto* go = Child("Background", nullptr);
    Stretch(go->GetComponent<RectTransform>());
    auto* img = go->AddComponent<Image>();
    ShapeStyle style;
    style.fill = top;
    style.fillBottom = bottom;
    // Radius 0 gives square corners; the small drawn shape is shown over the whole stretched rect.
    img->SetSprite(ShapeRaster::RoundedRect("background", 64, 256, 0, style));
    img->SetRaycastTarget(false);
    return img;
}

Text* UiBuilder::Label(const std::string& name, const std::string& text, glm::vec2 centre, int fontSize,
                       const Color& color, std::optional<Color> outline, float outlineWidth,
                       GameObject* parent) {
    auto* go = Child(name, parent);
    // The box is 1.6 font sizes tall, so size 50 gives 80 units; the text is centred in it.
    Centre(go->GetComponent<RectTransform>(), centre, {1000, fontSize * 1.6f});
    auto* t = go->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetRaycastTarget(false);
    // Without an outline colour, outlineWidth is ignored.
    if (outline) t->SetOutline(*outline, outlineWidth);
    return t;
}

GameObject* UiBuilder::Panel(const std::string& name, glm::vec2 centre, glm::vec2 size, const Color& fill,
                             float radius, const Color& outline, float outlineWidth, GameObject* parent) {
    auto* go = Child(name, parent);
    Centre(go->GetComponent<RectTransform>(), centre, size);
    auto* img = go->AddComponent<Image>();
    ShapeStyle style;
    style.fill = fill;
    style.outline = outline;
    style.outlineWidth = outlineWidth;
    style.shadow = ShapeShadow{};
    // The drawn size drops fractions while the rect keeps them: a width of 300.7 is drawn at 300.
    img->SetSprite(
        ShapeRaster::RoundedRect(name, static_cast<int>(size.x), static_cast<int>(size.y), radius, style));
    return go;
}

Image* UiBuilder::Bar(GameObject* parent, const std::string& name, glm::vec2 size, const Color& fill,
                      float inset) {
    auto* go = Child(name, parent);
    auto* rt = go->GetComponent<RectTransform>();
    rt->SetAnchorMin({0, 0.5f});
    rt->SetAnchorMax({0, 0.5f});
    // With the pivot on the left edge, a change of width moves only the right edge; inset stays
    // the gap to the parent's left.
    rt->SetPivot({0, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({inset, 0});
    auto* img = go->AddComponent<Image>();
    // A sliced pill keeps its round ends at any width.
    const int h = static_cast<int>(size.y);
    ShapeStyle style;
    style.fill = fill;
    // Darkens the lower edge by 12% (a channel of 0.5 becomes 0.44) but keeps the alpha of fill.
    style.fillBottom = Color::Lerp(fill, Color::Black(), 0.12f).WithAlpha(fill.a);
    // Twice as wide as high leaves a straight middle between the caps: h = 40 gives 80 wide, with
    // 20 for each end and 40 to stretch.
    auto pill = ShapeRaster::Pill(name, h * 2, h, style);
    const float end = static_cast<float>(h) / 2.f;
    img->SetSprite(Sprite::CreateDrawn(name, pill->Width(), pill->Height(), pill->Drawer(), pill->Pivot(),
                                       glm::vec4(end, 0.f, end, 0.f)));
    img->SetType(Image::Type::Sliced);
    return img;
}

}  // namespace ui
