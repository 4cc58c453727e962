/*
 * Builds and runs the popup that shows a captured picture with a title and a description and
 * offers to share it. BuildPopupScreenShot makes the widgets, Awake attaches the taps, and Show
 * copies the given setting into the popup before it becomes visible. That copy is the state the
 * other methods share: OnClickShare reads the picture and the share options from it, and OnHide
 * releases it and then runs the caller's callback.
 */
#include "services/share/PopupScreenShot.h"

#include "core/Logger.h"
#include "core/localization/Extend.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sprite.h"
#include "platform/render/PixelBuffer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ButtonAnimator.h"
#include "ui/PopupLook.h"
#include "ui/UIItem.h"

using namespace PopupLook;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;

UIPopup* BuildPopupScreenShot(GameObject* parent) {
    auto* root = Node("PopupScreenShot", parent);
    Stretch(root->GetComponent<RectTransform>());
    // Switched off before the popup component is added; the refs that Awake reads are filled in
    // further down.
    root->SetActive(false);
    auto* dim = Node("Dim", root);
    Stretch(dim->GetComponent<RectTransform>());
    dim->AddComponent<engine::Image>()->SetColor(Color{0.18f, 0.12f, 0.08f, 0.55f});
    auto* popup = root->AddComponent<PopupScreenShot>();
    popup->dimButton.Reset(dim->AddComponent<engine::Button>());

    const glm::vec2 panelSize{940, 1560};
    auto* panel = Node("Panel", root);
    Centre(panel->GetComponent<RectTransform>(), {0, 0}, panelSize);
    Box(panel, panelSize, 44, Color::White(), kPanelOutline, 6, true);

    auto* title = Node("Title", panel);
    Centre(title->GetComponent<RectTransform>(), {-40, 680}, {760, 120});
    Box(title, {760, 120}, 36, kCream, kCream, 0, false)->SetRaycastTarget(false);
    auto* titleItem = title->AddComponent<UIItem>();
    // Show fetches this label by the same key, "title", so a new key has to be changed in both
    // places. The same holds for "desc" below.
    titleItem->texts["title"].Reset(Label(title, "title", "", 52, kBrown, false, 12));
    popup->titleText.Reset(titleItem);

    auto* close = Node("CloseButton", panel);
    Centre(close->GetComponent<RectTransform>(), {400, 680}, {110, 110});
    CloseFace(close);
    close->AddComponent<ButtonAnimator>();
    popup->closeButton.Reset(close->AddComponent<UIItem>());

    // A photo print: a white border round the picture, at the screen's own proportions.
    auto* frame = Node("Photo", panel);
    Centre(frame->GetComponent<RectTransform>(), {0, 90}, {600, 1040});
    Box(frame, {600, 1040}, 12, kCream, kPanelOutline, 4, true)->SetRaycastTarget(false);
    auto* picture = Node("ScreenShot", frame);
    // Inside the 600 by 1040 frame this leaves a border of 20 at the sides and 22 above and below.
    // The area is close to 9:16, and a picture of another shape keeps its proportions within it.
    Centre(picture->GetComponent<RectTransform>(), {0, 0}, {560, 996});
    auto* image = picture->AddComponent<engine::Image>();
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    popup->screenShotImage.Reset(image);

    auto* desc = Node("Desc", panel);
    Centre(desc->GetComponent<RectTransform>(), {0, -545}, {840, 150});
    auto* descItem = desc->AddComponent<UIItem>();
    descItem->texts["desc"].Reset(Label(desc, "desc", "", 38, kBrown, false, 6));
    popup->descText.Reset(descItem);

    engine::Text* shareLabel = nullptr;
    auto* share = PillButton(panel, "ShareButton", {0, -690}, {420, 120}, kTeal, &shareLabel,
                             Localization::Extend::ToLocalize("share"));
    auto* shareItem = share->GetGameObject()->AddComponent<UIItem>();
    if (shareLabel) shareItem->texts["text"].Reset(shareLabel);
    popup->shareButton.Reset(shareItem);
    return popup;
}

void PopupScreenShot::Awake() {
    if (UIItem* share = shareButton.Get()) {
        share->Clickable(engine::Delegate<void()>(this, &PopupScreenShot::OnClickShare));
        // Where the platform cannot share, the button is hidden instead of being left without
        // effect.
        share->GetGameObject()->SetActive(engine::ShareImage::CanShare());
    }
    if (UIItem* close = closeButton.Get())
        close->Clickable(engine::Delegate<void()>(this, &PopupScreenShot::OnClickCloseButton));
    if (engine::Button* dim = dimButton.Get()) dim->onClick().AddListener([this] { OnClickDim(); });
}

void PopupScreenShot::Show(const Setting& setting) {
    const auto* given = dynamic_cast<const PopupScreenShotSetting*>(&setting);
    if (!given) return;
    // The popup keeps its own copy, so the caller's setting may go away after the call. The sprite
    // itself is shared through its shared_ptr and its pixels are not copied.
    PopupSetting = std::make_unique<PopupScreenShotSetting>(*given);
    if (engine::Image* image = screenShotImage.Get()) image->SetSprite(PopupSetting->ScreenShot);
    if (UIItem* title = titleText.Get())
        if (engine::Text* t = title->GetText("title")) t->SetText(PopupSetting->Title);
    if (UIItem* desc = descText.Get())
        if (engine::Text* t = desc->GetText("desc")) t->SetText(PopupSetting->Desc);
    UIPopup::Show();
}

void PopupScreenShot::OnClickShare() {
    // The method is public, so it tests for a setting, a picture and sharing support itself and
    // does not count on the button being hidden.
    if (!PopupSetting || !PopupSetting->ScreenShot || !engine::ShareImage::CanShare()) return;
    const engine::Sprite& shot = *PopupSetting->ScreenShot;
    // The buffer gets the sprite's width and height first, and the pixels must come from that same
    // sprite to fit them.
    engine::PixelBuffer picture(shot.Width(), shot.Height());
    picture.pixels = shot.Pixels();
    // The file name is the title unless the caller changed ShareScreenshotName. If no path comes
    // back, the last shared path stays as it was.
    if (auto path =
            engine::ShareImage::Share(picture, PopupSetting->ShareScreenshotName,
                                      PopupSetting->ShareImageFormat, PopupSetting->ShareJPGQuality)) {
        _lastSharedPath = path->string();
        CustomLogger::Logger::Log("Shared " + _lastSharedPath + " " + PopupSetting->ShareDescription);
    }
}

void PopupScreenShot::OnHide() {
    UIPopup::OnHide();
    // The picture is let go with the popup: a photo kept for nothing holds a whole screen of pixels.
    std::unique_ptr<PopupScreenShotSetting> setting = std::move(PopupSetting);
    // The image lets go of the sprite before the setting is destroyed at the end of the method.
    if (engine::Image* image = screenShotImage.Get()) image->SetSprite(nullptr);
    // Runs last and from the local copy, with PopupSetting already empty. A callback that shows
    // this popup again can therefore store a new setting without it being wiped here, and the
    // running callback is not destroyed under itself.
    if (setting && setting->OnHideCallback) setting->OnHideCallback();
}
