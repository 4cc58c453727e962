/*
 * Builds the popups, the toast and the cloud transition in code, from small helpers that create
 * nodes, place them and draw their faces. A popup builder makes a full-screen inactive root, adds
 * the popup component, then creates the parts and stores them in its Refs or names them for lookup
 * by path. Parts come before the popup's own Awake or Start call, since those may rely on them.
 * Text and decoration mostly ignore raycasts, so that touches reach the button or dim beneath.
 */
#include "ui/PopupLook.h"

#include "core/localization/Extend.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/render/ShapeRaster.h"
#include "platform/sdk/SdkDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ButtonAnimator.h"
#include "ui/Dim.h"
#include "ui/LoadingAnimation.h"
#include "ui/PopupInput.h"
#include "ui/PopupLoading.h"
#include "ui/PopupYesNo.h"
#include "ui/Toast.h"
#include "ui/UIAnimationHandler.h"

using namespace engine;

namespace PopupLook {

namespace {
// Shared by every generated shape, so two nodes with the same name but different sizes or colours
// still get different sprite names. The first shape, drawn for a node called "Panel", would be
// "ui_Panel_1".
int sShapeSerial = 0;
std::string ShapeName(const std::string& base) {
    return "ui_" + base + "_" + std::to_string(++sShapeSerial);
}
}  // namespace

Color Darker(const Color& c, float amount) {
    // Moves the colour towards a dark brown and then puts the original alpha back. White with an
    // amount of 0.2 goes from red 255 to 222; an amount of 0 returns the colour unchanged.
    return Color::Lerp(c, Color::FromHex(0x5A4636), amount).WithAlpha(c.a);
}

// With the anchors on the parent's corners, a size delta of 0 means exactly the parent's size.
// Callers may set a negative delta afterwards to inset the node.
void Stretch(RectTransform* rt) {
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}

// Both anchors sit on one point, so the size delta is the node's real size, and the middle pivot
// makes the position that of its centre, measured from the anchor.
void Centre(RectTransform* rt, glm::vec2 centre, glm::vec2 size, glm::vec2 anchor) {
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
}

GameObject* Node(const std::string& name, GameObject* parent) {
    auto* go = GameObject::Create(name, parent);
    // Added at once because the builders fetch the RectTransform from a new node and use it
    // without a null test.
    go->AddComponent<RectTransform>();
    return go;
}

Image* Box(GameObject* go, glm::vec2 size, float radius, const Color& fill, const Color& outline,
           float outlineWidth, bool shadow) {
    // An Image already on the node is reused, so a second call redraws the face instead of adding
    // another component.
    auto* img = go->GetComponent<Image>();
    if (!img) img = go->AddComponent<Image>();
    ShapeStyle style;
    style.fill = fill;
    style.outline = outline;
    style.outlineWidth = outlineWidth;
    if (shadow) style.shadow = ShapeShadow{};
    // The shape is drawn in whole pixels; any fraction of the size is cut off.
    img->SetSprite(ShapeRaster::RoundedRect(ShapeName(go->Name()), static_cast<int>(size.x),
                                            static_cast<int>(size.y), radius, style));
    return img;
}

Image* Picture(GameObject* parent, const std::string& name, std::shared_ptr<Sprite> sprite, glm::vec2 centre,
               glm::vec2 size, glm::vec2 anchor) {
    auto* go = Node(name, parent);
    Centre(go->GetComponent<RectTransform>(), centre, size, anchor);
    auto* image = go->AddComponent<Image>();
    image->SetSprite(std::move(sprite));
    image->SetPreserveAspect(true);
    // A picture laid over a button must not catch the tap meant for it.
    image->SetRaycastTarget(false);
    return image;
}

Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, glm::vec2 centre,
               glm::vec2 size, glm::vec2 anchor) {
    // Looks the sprite up by its registered name and leaves the rest to the overload above.
    return Picture(parent, name, SpriteRegistry::Get(sprite), centre, size, anchor);
}

Image* Pill(GameObject* go, glm::vec2 size, const Color& fill, const Color& outline, bool shadow) {
    auto* img = go->GetComponent<Image>();
    if (!img) img = go->AddComponent<Image>();
    ShapeStyle style;
    style.fill = fill;
    // The lower edge is 8 percent closer to black, which shades the pill from top to bottom: white
    // 255 ends near 235. The fill's alpha is put back after the blend.
    style.fillBottom = Color::Lerp(fill, Color::Black(), 0.08f).WithAlpha(fill.a);
    style.outline = outline;
    style.outlineWidth = 4;
    if (shadow) style.shadow = ShapeShadow{};
    img->SetSprite(
        ShapeRaster::Pill(ShapeName(go->Name()), static_cast<int>(size.x), static_cast<int>(size.y), style));
    return img;
}

Image* Circle(GameObject* go, float diameter, const Color& fill, const Color& outline, bool shadow) {
    auto* img = go->GetComponent<Image>();
    if (!img) img = go->AddComponent<Image>();
    ShapeStyle style;
    style.fill = fill;
    style.outline = outline;
    style.outlineWidth = 4;
    if (shadow) style.shadow = ShapeShadow{};
    // One truncated value serves as both width and height, so the shape stays a true circle.
    const int d = static_cast<int>(diameter);
    img->SetSprite(ShapeRaster::Ellipse(ShapeName(go->Name()), d, d, style));
    return img;
}

Image* CloseFace(GameObject* go) {
    auto* img = go->GetComponent<Image>();
    if (!img) img = go->AddComponent<Image>();
    // Uses the sprite name the SDK canvas declares for its close button, so the two look alike.
    // The sprite must be registered under that name.
    img->SetSprite(SpriteRegistry::Get(sdk::SdkCanvas::CloseSpriteName));
    img->SetPreserveAspect(true);
    return img;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, int fontSize,
            const Color& color, bool outlined, float pad) {
    auto* go = Node(name, parent);
    auto* rt = go->GetComponent<RectTransform>();
    Stretch(rt);
    // The padding counts on both sides: a pad of 12 makes the label 24 narrower and 24 lower than
    // its parent.
    rt->SetSizeDelta({-2 * pad, -2 * pad});
    auto* t = go->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetBold(true);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetRaycastTarget(false);
    // An amount of 0 makes Darker return plain kBrown.
    if (outlined) t->SetOutline(Darker(kBrown, 0.f), 3.f);
    return t;
}

Button* PillButton(GameObject* parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                   const Color& fill, Text** labelOut, const std::string& text) {
    auto* go = Node(name, parent);
    Centre(go->GetComponent<RectTransform>(), centre, size);
    Pill(go, size, fill, Darker(fill), true);
    auto* button = go->AddComponent<Button>();
    go->AddComponent<ButtonAnimator>();
    // The font follows the button's height: 136 high gives 48.96, cut to 48. The label ignores
    // raycasts, so a tap on the words still reaches the button.
    Text* label = Label(go, "Text", text, static_cast<int>(size.y * 0.36f), Color::White(), true, 12);
    // Callers that don't need the label may pass null.
    if (labelOut) *labelOut = label;
    return button;
}

namespace {
// The full-screen dim behind a popup; a tap on it reaches the given button.
Button* DimBackground(GameObject* popup, float alpha) {
    auto* dim = Node("Dim", popup);
    Stretch(dim->GetComponent<RectTransform>());
    dim->AddComponent<Image>()->SetColor(Color{0.18f, 0.12f, 0.08f, alpha});
    // The Button goes on the same node as the image, which fills the screen and so gives it its
    // touch area.
    return dim->AddComponent<Button>();
}

GameObject* PopupRoot(const std::string& name, GameObject* parent) {
    auto* go = Node(name, parent);
    Stretch(go->GetComponent<RectTransform>());
    // Starts hidden, so a half-built popup doesn't show while its parts are added.
    go->SetActive(false);
    return go;
}
}  // namespace

UIPopup* BuildYesNo(GameObject* parent) {
    auto* root = PopupRoot("PopupYesNo", parent);
    auto* popup = root->AddComponent<PopupYesNo>();
    // Made before the panel, which makes the panel a later sibling that lies over the dim.
    popup->dimButton.Reset(DimBackground(root, 0.45f));

    const glm::vec2 panelSize{900, 660};
    auto* panel = Node("Panel", root);
    Centre(panel->GetComponent<RectTransform>(), {0, 40}, panelSize);
    Box(panel, panelSize, 44, Color::White(), kPanelOutline, 6, true);
    // A cream band at the top of the card, where the eye lands first.
    auto* band = Node("Band", panel);
    // In panel coordinates the band runs from 170 to 290, which leaves 40 below the panel's top
    // edge at 330 and 40 at either side.
    Centre(band->GetComponent<RectTransform>(), {0, 230}, {820, 120});
    Box(band, {820, 120}, 36, kCream, kCream, 0, false)->SetRaycastTarget(false);
    auto* heart = Node("Badge", band);
    Centre(heart->GetComponent<RectTransform>(), {0, 0}, {96, 96});
    auto* badge = heart->AddComponent<Image>();
    badge->SetSprite(SpriteRegistry::Get("Heart2"));
    badge->SetPreserveAspect(true);
    badge->SetRaycastTarget(false);

    auto* message = Node("Message", panel);
    // The text area spans -85 to 165, just under the band and clear of the button row, whose top
    // is at -135.
    Centre(message->GetComponent<RectTransform>(), {0, 40}, {780, 250});
    auto* messageText = message->AddComponent<Text>();
    messageText->SetFontSize(52);
    messageText->SetBold(true);
    messageText->SetAlignment(TextAnchor::MiddleCenter);
    messageText->SetRaycastTarget(false);
    popup->MessageText.Reset(messageText);

    auto* buttons = Node("Buttons", panel);
    Centre(buttons->GetComponent<RectTransform>(), {0, -210}, {820, 150});
    auto* row = buttons->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(50);
    row->SetChildAlignment(TextAnchor::MiddleCenter);
    // The row places the buttons but leaves their sizes alone: two of 340 with a gap of 50 take
    // 730 of its 820. The positions given to the buttons below therefore don't matter.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);

    Text* noText = nullptr;
    auto* no = PillButton(buttons, "NoButton", {0, 0}, {340, 136}, kSoftGrey, &noText, "");
    popup->NoButton.Reset(no);
    popup->NoText.Reset(noText);

    // Built by hand and not with PillButton, because its face holds an icon and a text side by
    // side where PillButton has one stretched label.
    auto* yesGo = Node("YesButton", buttons);
    Centre(yesGo->GetComponent<RectTransform>(), {0, 0}, {340, 136});
    Pill(yesGo, {340, 136}, kTeal, Darker(kTeal), true);
    popup->YesButton.Reset(yesGo->AddComponent<Button>());
    yesGo->AddComponent<ButtonAnimator>();
    auto* content = Node("Content", yesGo);
    Stretch(content->GetComponent<RectTransform>());
    auto* group = content->AddComponent<HorizontalLayoutGroup>();
    group->SetChildAlignment(TextAnchor::MiddleCenter);
    // Widths come from the layout elements, 100 for the icon and 210 for the text, which fit the
    // 340 button. Heights are not controlled, so the node sizes of 100 and 110 stay.
    group->SetChildControlWidth(true);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    popup->yesButtonGroup.Reset(group);
    auto* icon = Node("Icon", content);
    Centre(icon->GetComponent<RectTransform>(), {0, 0}, {100, 100});
    auto* iconImage = icon->AddComponent<Image>();
    iconImage->SetPreserveAspect(true);
    iconImage->SetRaycastTarget(false);
    auto* iconLayout = icon->AddComponent<LayoutElement>();
    iconLayout->SetPreferredWidth(100);
    iconLayout->SetPreferredHeight(100);
    popup->yesIcon.Reset(iconImage);
    popup->yesIconLayoutElement.Reset(iconLayout);
    auto* yesLabel = Node("Text", content);
    Centre(yesLabel->GetComponent<RectTransform>(), {0, 0}, {230, 110});
    auto* yesText = yesLabel->AddComponent<Text>();
    yesText->SetFontSize(50);
    yesText->SetBold(true);
    yesText->SetColor(Color::White());
    yesText->SetOutline(kBrown, 3.f);
    yesText->SetAlignment(TextAnchor::MiddleCenter);
    yesText->SetRaycastTarget(false);
    auto* yesTextLayout = yesLabel->AddComponent<LayoutElement>();
    yesTextLayout->SetPreferredWidth(210);
    yesTextLayout->SetPreferredHeight(110);
    popup->YesText.Reset(yesText);

    auto* close = Node("CloseButton", panel);
    // The centre lies at 410, 290 and the button is 110 wide, so it reaches 15 past the panel's
    // right and top edges.
    Centre(close->GetComponent<RectTransform>(), {panelSize.x / 2 - 40, panelSize.y / 2 - 40}, {110, 110});
    CloseFace(close);
    close->AddComponent<ButtonAnimator>();
    popup->CloseButton.Reset(close->AddComponent<Button>());

    auto* scale = root->AddComponent<UIAnimationHandler>();
    // The handler's target is the card alone; the dim is outside it and keeps covering the whole
    // screen.
    scale->_target.Reset(panel->GetTransform());
    // Called by hand as the last step, when the Refs set above are filled.
    popup->Awake();
    return popup;
}

// Node names here are a contract with PopupInput::FindParts, which looks for paths such as
// "Image/Button_Yes/Text_Yes". Renaming or moving a node breaks the lookup without an error, since
// a part that is not found is skipped.
UIPopup* BuildInput(GameObject* parent) {
    auto* root = PopupRoot("PopupInput", parent);
    auto* popup = root->AddComponent<PopupInput>();
    auto* dim = Node("Dim", root);
    Stretch(dim->GetComponent<RectTransform>());
    auto* dimImage = dim->AddComponent<Image>();
    dimImage->SetColor(Color{0.18f, 0.12f, 0.08f, 0.45f});
    // Handed over directly, as FindParts has no path for the dim. It carries no Button, so a tap
    // on it doesn't close the popup.
    popup->m_ImageDim.Reset(dimImage);

    const glm::vec2 size{900, 620};
    auto* panel = Node("Image", root);
    Centre(panel->GetComponent<RectTransform>(), {0, 120}, size);
    Box(panel, size, 44, Color::White(), kPanelOutline, 6, true);
    auto* title = Node("Text_Title", panel);
    Centre(title->GetComponent<RectTransform>(), {0, 210}, {760, 100});
    auto* titleText = title->AddComponent<Text>();
    titleText->SetFontSize(54);
    titleText->SetBold(true);
    titleText->SetAlignment(TextAnchor::MiddleCenter);

    auto* fieldGo = Node("InputField", panel);
    Centre(fieldGo->GetComponent<RectTransform>(), {0, 30}, {760, 130});
    Box(fieldGo, {760, 130}, 30, kCream, kPanelOutline, 4, false);
    auto* field = fieldGo->AddComponent<InputField>();
    auto* textGo = Node("Text", fieldGo);
    Stretch(textGo->GetComponent<RectTransform>());
    // Insets the stretched text by 25 at the left and right and 10 at the top and bottom. The
    // placeholder below has the same inset, so typed text begins where the hint did.
    textGo->GetComponent<RectTransform>()->SetSizeDelta({-50, -20});
    auto* fieldText = textGo->AddComponent<Text>();
    fieldText->SetFontSize(48);
    fieldText->SetAlignment(TextAnchor::MiddleLeft);
    field->SetTextComponent(fieldText);
    auto* placeholderGo = Node("Placeholder", fieldGo);
    Stretch(placeholderGo->GetComponent<RectTransform>());
    placeholderGo->GetComponent<RectTransform>()->SetSizeDelta({-50, -20});
    auto* placeholder = placeholderGo->AddComponent<Text>();
    placeholder->SetFontSize(48);
    placeholder->SetColor(kSoftGrey);
    placeholder->SetAlignment(TextAnchor::MiddleLeft);
    // FindParts gets the placeholder back from the field, so this must come before the Start call
    // below.
    field->SetPlaceholder(placeholder);

    Text* yesLabel = nullptr;
    auto* yes = PillButton(panel, "Button_Yes", {0, -190}, {400, 136}, kTeal, &yesLabel, "");
    // PillButton names its label "Text"; the lookup expects "Text_Yes", so the name is changed
    // before Start runs.
    yesLabel->GetGameObject()->SetName("Text_Yes");
    (void)yes;
    auto* exit = Node("Button_Exit", panel);
    Centre(exit->GetComponent<RectTransform>(), {size.x / 2 - 40, size.y / 2 - 40}, {110, 110});
    CloseFace(exit);
    // No Ref is set here; FindParts finds this button by its path and adds the listener.
    exit->AddComponent<Button>();
    exit->AddComponent<ButtonAnimator>();

    auto* scale = root->AddComponent<UIAnimationHandler>();
    scale->_target.Reset(panel->GetTransform());
    // Start searches for the parts only once, so it has to come after the last of them has been
    // created and named.
    popup->Start();
    return popup;
}

UIPopup* BuildLoading(GameObject* parent) {
    auto* root = PopupRoot("PopupLoading", parent);
    auto* popup = root->AddComponent<PopupLoading>();
    auto* dim = Node("Dim", root);
    Stretch(dim->GetComponent<RectTransform>());
    auto* dimImage = dim->AddComponent<Image>();
    // The same colour that SetDim(true) restores, so the dim looks the same before and after the
    // first Setup.
    dimImage->SetColor(popup->defaultDimColor);
    popup->imgDim.Reset(dimImage);

    auto* card = Node("Card", root);
    Centre(card->GetComponent<RectTransform>(), {0, 0}, {620, 420});
    // Touches on the card pass through to the dim behind it, which takes them.
    Box(card, {620, 420}, 44, Color::White(), kPanelOutline, 6, true)->SetRaycastTarget(false);
    auto* spinner = Node("Loading", card);
    Centre(spinner->GetComponent<RectTransform>(), {0, 70}, {150, 150});
    auto* ring = spinner->AddComponent<Image>();
    ShapeStyle style;
    // A clear fill leaves just the outline, which makes the ellipse a ring.
    style.fill = Color{0, 0, 0, 0};
    style.outline = kTeal;
    style.outlineWidth = 18;
    ring->SetSprite(ShapeRaster::Ellipse(ShapeName("spinner"), 150, 150, style));
    ring->SetRaycastTarget(false);
    auto* dot = Node("Dot", spinner);
    // The offset is the ring's radius of 75 less half its 18 outline. A plain ring looks the same
    // at every angle, so the dot, as its child, is what makes the turning visible.
    Centre(dot->GetComponent<RectTransform>(), {0, 66}, {40, 40});
    Circle(dot, 40, kPink, Darker(kPink), false)->SetRaycastTarget(false);
    // PopupLoading turns this node; the text is the card's child and stays upright.
    popup->loadingObj.Reset(spinner);
    auto* text = Node("Text", card);
    Centre(text->GetComponent<RectTransform>(), {0, -110}, {560, 120});
    auto* content = text->AddComponent<Text>();
    content->SetFontSize(46);
    content->SetBold(true);
    content->SetAlignment(TextAnchor::MiddleCenter);
    content->SetRaycastTarget(false);
    popup->contentText.Reset(content);
    return popup;
}

PopupToast* BuildToast(GameObject* parent) {
    // Uses Node and not PopupRoot, so the toast is neither stretched over the screen nor switched
    // off here.
    auto* root = Node("PopupToast", parent);
    // Two lines tall: most messages take two lines in some language.
    Centre(root->GetComponent<RectTransform>(), {0, 0}, {860, 176});
    auto* group = root->AddComponent<CanvasGroup>();
    // A toast lies over the running game, so its group lets touches through to whatever is
    // beneath.
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    auto* toast = root->AddComponent<PopupToast>();
    toast->canvasGroup.Reset(group);
    auto* background =
        Pill(root, {860, 176}, Color::FromHex(0x6B5443).WithAlpha(0.92f), Color::FromHex(0x4A3A2E), true);
    background->SetRaycastTarget(false);
    // A pad of 24 leaves 812 by 128 for the message, which starts empty.
    toast->textMessage.Reset(Label(root, "Text", "", 46, Color::White(), false, 24));
    return toast;
}

GameObject* BuildCloudTransition(GameObject* parent) {
    auto* root = Node("LoadingAnimation", parent);
    Stretch(root->GetComponent<RectTransform>());
    auto* group = root->AddComponent<CanvasGroup>();
    // Starts fully transparent, so activating the root doesn't flash the clouds before the group's
    // alpha is raised.
    group->SetAlpha(0.f);
    auto* sky = Node("Sky", root);
    Stretch(sky->GetComponent<RectTransform>());
    ShapeStyle skyStyle;
    skyStyle.fill = Color::FromHex(0xCFE8FF);
    skyStyle.fillBottom = kCream;
    // The picture only changes from top to bottom, so a narrow 64 by 256 sprite is enough; the
    // stretched node scales it to the screen.
    sky->AddComponent<Image>()->SetSprite(ShapeRaster::RoundedRect(ShapeName("sky"), 64, 256, 0, skyStyle));
    // Puffs of cloud overlapping across the screen.
    const glm::vec3 puffs[] = {{-380, 620, 520}, {200, 760, 600},   {460, 300, 480},  {-300, 120, 620},
                               {260, -220, 560}, {-420, -520, 520}, {320, -700, 620}, {0, 380, 420},
                               {-60, -260, 460}, {0, -900, 560}};
    int i = 0;
    // Each entry holds the centre in x and y and the width in z; the height is 72 percent of the
    // width. The first is 520 wide and about 374 high.
    for (const auto& p : puffs) {
        auto* puff = Node("Cloud" + std::to_string(i++), root);
        Centre(puff->GetComponent<RectTransform>(), {p.x, p.y}, {p.z, p.z * 0.72f});
        ShapeStyle style;
        style.fill = Color::White();
        // The faint bluish shadow separates white puffs that overlap.
        style.shadow = ShapeShadow{{0.f, 8.f}, 18.f, Color{0.4f, 0.5f, 0.7f, 0.18f}};
        puff->AddComponent<Image>()->SetSprite(ShapeRaster::Ellipse(ShapeName("cloud"), static_cast<int>(p.z),
                                                                    static_cast<int>(p.z * 0.72f), style));
    }
    auto* animation = root->AddComponent<LoadingAnimation>();
    animation->group.Reset(group);
    // Switched off last, so an idle transition covers nothing until its owner activates the root.
    root->SetActive(false);
    return root;
}

}  // namespace PopupLook
