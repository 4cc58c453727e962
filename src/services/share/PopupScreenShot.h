#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/share/ShareImage.h"
#include "ui/Setting.h"
#include "ui/UIPopup.h"

class UIItem;

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
}  // namespace engine

// A photograph just taken, with its title and description, and a way to share it.
class PopupScreenShot : public UIPopup {
public:
    class PopupScreenShotSetting : public Setting {
    public:
        PopupScreenShotSetting(std::shared_ptr<engine::Sprite> screenShot, std::string title,
                               std::string desc, std::function<void()> onHideCallback)
            : ScreenShot(std::move(screenShot)),
              Title(std::move(title)),
              Desc(std::move(desc)),
              OnHideCallback(std::move(onHideCallback)),
              ShareScreenshotName(Title) {}
        std::shared_ptr<engine::Sprite> ScreenShot;
        std::string Title, Desc;
        std::function<void()> OnHideCallback;
        std::string ShareScreenshotName;
        std::string ShareTitle, ShareSubject, ShareDescription;
        engine::ShareImageFormat ShareImageFormat = engine::ShareImageFormat::PNG;
        int ShareJPGQuality = 70;
    };

    engine::Ref<engine::Image> screenShotImage;
    engine::Ref<UIItem> closeButton, titleText, descText, shareButton;
    engine::Ref<engine::Button> dimButton;

    using UIPopup::Show;
    // Anything but a PopupScreenShotSetting is ignored.
    void Show(const Setting& setting);
    void OnClickShare();
    void OnClickCloseButton() { Hide(); }
    void OnClickDim() { Hide(); }
    void Awake() override;
    const PopupScreenShotSetting* CurrentSetting() const { return PopupSetting.get(); }
    // The path of the last picture shared from this popup; empty before.
    const std::string& LastSharedPath() const { return _lastSharedPath; }

protected:
    void OnHide() override;

private:
    std::unique_ptr<PopupScreenShotSetting> PopupSetting;
    std::string _lastSharedPath;
};

class PopupSlot;

// Made once in its slot by the layer's popup opener.
UIPopup* BuildPopupScreenShot(engine::GameObject* parent);
