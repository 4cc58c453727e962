/*
 * Offers two ways past a pet that is too sleepy to play, a gem payment and a rewarded video, and
 * both end in SkipSleep. Build makes the node tree, stores the references and wires the buttons;
 * Setup then supplies the retry action and the portrait. SkipSleep raises the Sleepy care value,
 * hides the popup and calls the retry, in that order. _isAdSkipClicked stays set for the whole
 * wait on the video, so a second press starts no second one.
 */
#include "minigames/PopupUnablePlay.h"

#include "core/Localize.h"
#include "core/Services.h"
#include "core/data/CareType.h"
#include "core/data/CharacterData.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "core/services/IAds.h"
#include "minigames/MiniGameLook.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PopupLook.h"
#include "ui/PopupManager.h"
#include "ui/UIItem.h"
#include "ui/UITextureLoader.h"
#include "ui/UnablePlaySetting.h"

using namespace engine;
using namespace PopupLook;

namespace {
constexpr glm::vec2 kPanelSize{900, 1100};
}

UIPopup* PopupUnablePlay::Build(GameObject* parent) {
    auto* root = MiniGameLook::PopupRoot("PopupUnablePlay", parent, 0.55f);
    auto* popup = root->AddComponent<PopupUnablePlay>();
    auto* panel = MiniGameLook::Panel(root, "Panel", {0, 0}, kPanelSize);
    // Offsets count from the panel's centre, so the title stands at y = 1100 / 2 - 100 = 450, a
    // hundred units below the top edge.
    MiniGameLook::LocalizedLabel(panel, "Title", "unable_play_title", {0, kPanelSize.y / 2 - 100}, {700, 110},
                                 62, kBrown);
    auto* portrait = Node("Thumbnail", panel);
    Centre(portrait->GetComponent<RectTransform>(), {0, 170}, {360, 360});
    Circle(portrait, 360, kCream, kPanelOutline, false)->SetRaycastTarget(false);
    // The picture starts without a sprite; Setup fills it in.
    popup->thumnailImage.Reset(
        Picture(portrait, "thumnailImage", std::shared_ptr<Sprite>(), {0, 0}, {320, 320}));
    MiniGameLook::LocalizedLabel(panel, "Desc", "unable_play_desc", {0, -120}, {780, 170}, 40, kBrown);
    constexpr glm::vec2 kSkipSize{360, 140};
    UIItem* gem = MiniGameLook::PillItem(panel, "GemSkipSleepTime", {-200, -380}, kSkipSize, kGem, "");
    // The price on the button is a literal, while the click charges kSkipGemPrice, so the two have
    // to change together.
    if (auto* label = gem->GetText("text")) label->SetText("1");
    gem->images["icon"].Reset(MiniGameLook::LeadingIcon(gem->GetGameObject(), kSkipSize, "icon_gem", 84));
    popup->GemSkipSleepTime.Reset(gem);
    UIItem* ad = MiniGameLook::PillItem(panel, "AdSkipSleepTime", {200, -380}, kSkipSize, kPink, "skip");
    ad->images["icon"].Reset(MiniGameLook::LeadingIcon(ad->GetGameObject(), kSkipSize, "icon_ad", 84));
    popup->AdSkipSleepTime.Reset(ad);
    auto* close = Node("CloseButton", panel);
    Centre(close->GetComponent<RectTransform>(), {kPanelSize.x / 2 - 40, kPanelSize.y / 2 - 40}, {110, 110});
    CloseFace(close);
    // The handler holds a Ref and tests it, so a press that arrives after the popup is gone does
    // nothing.
    Ref<PopupUnablePlay> self(popup);
    close->AddComponent<UIItem>()->Clickable(Delegate<void()>([self] {
        if (self) self->Hide();
    }));
    popup->Wire();
    return popup;
}

// Needs both button references in place, which is why Build calls it last. A button that is not
// set is passed over.
void PopupUnablePlay::Wire() {
    Ref<PopupUnablePlay> self(this);
    if (auto* gem = GemSkipSleepTime.Get())
        gem->Clickable(Delegate<void()>([self] {
            if (self) self->OnClickGemSkipSleepTime();
        }));
    if (auto* ad = AdSkipSleepTime.Get())
        ad->Clickable(Delegate<void()>([self] {
            if (self) self->OnClickAdSkipSleepTime();
        }));
}

void PopupUnablePlay::Setup(const Setting& inputSetting) {
    if (const auto* setting = dynamic_cast<const UnablePlaySetting*>(&inputSetting))
        onSleepTimeSkipped = setting->OnSleepTimeSkipped;
    const CharacterType type = Data::StaticData::Character().GetAppearance().CType();
    if (Image* image = thumnailImage.Get()) {
        UITextureLoader* textures = UITextureLoader::HasInstance() ? UITextureLoader::Instance() : nullptr;
        std::shared_ptr<Sprite> sprite = textures ? textures->GetTiredThumbnailSprite(type) : nullptr;
        // Before the loader has run, the portrait straight from the sprite definitions.
        if (!sprite) sprite = SpriteRegistry::Get(UITextureLoader::TiredThumbnailSpriteName(type));
        image->SetSprite(sprite);
        // If neither source has a sprite, the portrait object is switched off; a later Setup that
        // finds one switches it on again.
        image->GetGameObject()->SetActive(sprite != nullptr);
        if (sprite) image->SetNativeSize();
    }
}

void PopupUnablePlay::SkipSleep() {
    Data::StaticData::Character().CareData.UpdateCareValue(CareType::Sleepy, kSkipSleepy);
    // A copy: the retry may open this popup again with a new one.
    auto retry = onSleepTimeSkipped;
    // Hidden before the retry runs: if the retry opened this popup again, hiding afterwards would
    // close the new showing.
    Hide();
    if (retry) retry();
}

void PopupUnablePlay::OnClickGemSkipSleepTime() {
    // The test and the payment are one call. A refused payment leaves the popup open, so the video
    // can still be chosen.
    if (!Data::StaticData::Player().TrySubtractGem(kSkipGemPrice)) {
        if (auto* popups = PopupManager::Instance())
            popups->ShowToast(Localization::Extend::ToLocalize("not_enough_gem"));
        return;
    }
    SkipSleep();
}

void PopupUnablePlay::OnClickAdSkipSleepTime() {
    if (_isAdSkipClicked) return;
    // Set before AdSkip starts, because that coroutine gives control back while the video plays.
    _isAdSkipClicked = true;
    AdSkip();
}

engine::Task<> PopupUnablePlay::AdSkip() {
    Ref<PopupUnablePlay> self(this);
    const bool rewarded = co_await core::Services::Get<core::IAds>().ShowAd(core::AdPlacement::SleepTimeSkip);
    // The popup may have been destroyed during the wait, so the Ref is tested before any member is
    // touched.
    if (!self) co_return;
    if (rewarded) SkipSleep();
    // Reached with or without a reward, so after an unrewarded video the button works again.
    _isAdSkipClicked = false;
}
