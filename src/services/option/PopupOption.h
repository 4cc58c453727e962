#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Fresh.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/engine/rx/Subscription.h"
#include "platform/sdk/PlayerInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/UIItem.h"
#include "ui/UIPopup.h"
#include "ui/widgets/ButtonActive.h"

// The settings popup: music and effect volumes, the language popup, a push toggle (look only), the bug
// report and the support mail, the coupon input, one button per account provider, the player id, cloud
// save and load, and the player's deletion. Made once on the first press of the top bar's settings
// button; hiding it saves the options.
class PopupOption : public UIPopup {
public:
    static constexpr const char* kKind = "PopupOption";
    static constexpr const char* SupportAddressSetting = "/mail/supportAddress";
    using ProviderType = engine::sdk::ProviderType;

    PopupOption() = default;
    TIBBELOT_CLONEABLE(PopupOption)

    engine::Ref<engine::Button> CloseButton, SelectLanguageButton, BugReportButton, AskButton, CouponButton;
    engine::Ref<ButtonActive> PushToggle;
    engine::Ref<engine::Slider> BGMVolumeSlider, SFXVolumeSlider;
    engine::Ref<UIItem> cloudSaveButton, cloudLoadButton;
    std::map<ProviderType, engine::Ref<ButtonActive>> providerButtons;
    engine::Ref<engine::Text> textPlayerID;
    engine::Ref<engine::Button> playerDeleteButton;

    static UIPopup* Build(engine::GameObject* parent);

    void SetProviderButtons();
    void SetPlayerID();
    bool IsGuestLogin() const;
    engine::Task<> OnClickCloudSave();
    engine::Task<> OnClickCloudLoad();
    engine::Task<> OnClickProvider(ProviderType kind, bool isIntegrated);
    void OnClickPlayerDelete();
    engine::Task<> PlayerDelete();
    void OnClickAsk();
    void OnClickCoupon();
    void OnInputCouponNumber(const std::string& code);
    void OnTogglePush();
    static void ShowCloudLoadSuccessPopup();
    static engine::Task<> ShowRequiredCloudLoadPopup();
    // Percent-encodes UTF-8 text for an address; a blank becomes %20.
    static std::string EscapeURL(const std::string& text);
    // The support mail's address ("mailto:..."); empty without a support address.
    static std::string SupportMailLink();
    void Dispose();

    bool IsIdpProcessing() const { return _isIdpProcessing; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class CloudResult { Guest, Done, Failed };
    static engine::Task<CloudResult> CloudSave();
    static engine::Task<CloudResult> CloudLoad();
    static bool HasCloudPermission();
    void Wire();

    engine::Fresh<std::vector<engine::rx::Subscription>> _disposables;
    engine::Fresh<std::vector<engine::rx::Subscription>> _sliderSubscriptions;
    engine::Fresh<bool> _isIdpProcessing = false;
    engine::Fresh<bool> _isPlayerDeleteProcessing = false;
    engine::Fresh<bool> _wired = false;
};
