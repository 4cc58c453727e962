/*
 * Holds what the mini games share: coin and score counters, the changes made on show and hide, and
 * the question asked before leaving. Hide closes the popup only when _isAgreeEndGame is set;
 * otherwise it asks, and a yes sets the flag and calls Hide again. Time stands still while the
 * question is open. OnHide ends the play through StopPlay, which a game can override.
 */
#include "minigames/MiniGamePopup.h"

#include "core/ExtendClass.h"
#include "core/Localize.h"
#include "core/MoneyType.h"
#include "core/Util.h"
#include "core/audio/SoundManager.h"
#include "core/localization/Extend.h"
#include "minigames/MiniGameSound.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"
#include "services/ads/AdManager.h"
#include "ui/AnimatedValueTextController.h"
#include "ui/PopupManager.h"
#include "ui/PopupYesNo.h"
#include "ui/UIItem.h"
#include "ui/UIManager.h"

namespace {
// Values above 0 go to the counter when there is one, or straight to the text. Zero or less is a
// reset: the text changes at once and the counter takes the value as its new start.
void Count(AnimatedValueTextController* counter, engine::Text* text, int value) {
    if (value > 0) {
        if (counter)
            counter->UpdateValue(value);
        else if (text)
            text->SetText(ExtendClass::ToNumber(value));
        return;
    }
    if (text) text->SetText(ExtendClass::ToNumber(value));
    if (counter) counter->InitValue(value, Util::GetNumberFormat());
}

void SetBanner(Advertisement::AdPosition position) {
    if (Advertisement::AdManager::HasInstance())
        Advertisement::AdManager::Instance()->ChangeBannerPosition(position);
}
}  // namespace

void MiniGamePopup::Awake() {
    WireCloseButton();
}

void MiniGamePopup::WireCloseButton() {
    if (UIItem* close = closeButton.Get())
        close->Clickable(engine::Delegate<void()>([this] { OnClickClose(); }));
}

void MiniGamePopup::SetCoin(int value) {
    coin = value;
    Count(coinValueTextController.Get(), coinValueText.Get(), value);
}

void MiniGamePopup::ShowScore(int value) {
    Count(scoreValueTextController.Get(), scoreValueText.Get(), value);
}

void MiniGamePopup::CreateCounters(bool withScore) {
    auto make = [](engine::Text* text, float duration) -> AnimatedValueTextController* {
        if (!text) return nullptr;
        auto* counter = text->GetGameObject()->GetComponent<AnimatedValueTextController>();
        // A counter already on the text is reused, so calling CreateCounters again sets it back to
        // 0 and adds no second one.
        if (!counter) counter = text->GetGameObject()->AddComponent<AnimatedValueTextController>();
        counter->valueText.Reset(text);
        counter->animationDuration = duration;
        counter->InitValue(0, Util::GetNumberFormat());
        return counter;
    };
    coinValueTextController.Reset(make(coinValueText.Get(), 0.5f));
    if (withScore) scoreValueTextController.Reset(make(scoreValueText.Get(), 0.25f));
}

void MiniGamePopup::AddCoins(int value) {
    // A single coin is added without effect or sound. The total below changes at once and does not
    // wait for the flying coins.
    if (value > 1) {
        if (UIManager* ui = UIManager::HasInstance() ? UIManager::Instance() : nullptr) {
            const glm::vec3 from = GetTransform()->Position() + glm::vec3(0.f, 0.075f, 0.f);
            ui->PlayMoneyEffect(from, value, true, toCoinTransfrom.Get(), Data::MoneyType::Coin);
        }
        minigames::PlaySound(UIAudioType::Coin);
    }
    SetCoin(coin + value);
}

void MiniGamePopup::OnShow() {
    UIPopup::OnShow();
    // A yes from the previous play would otherwise let the first Hide close this one without
    // asking.
    _isAgreeEndGame = false;
    if (auto* popups = PopupManager::Instance()) popups->IsPlayingMiniGame = true;
    SetBanner(Advertisement::AdPosition::Bottom);
}

void MiniGamePopup::OnHide() {
    UIPopup::OnHide();
    StopPlay();
    if (auto* popups = PopupManager::Instance()) popups->IsPlayingMiniGame = false;
    SetBanner(Advertisement::AdPosition::Top);
    SoundManager::StopAllMusic();
}

void MiniGamePopup::StopPlay() {
    StopAllRoutines();
}

void MiniGamePopup::Hide() {
    if (_isAgreeEndGame) {
        UIPopup::Hide();
        return;
    }
    ShowExitPopup();
}

void MiniGamePopup::ForcedHide() {
    // Set as well as skipping the question, so a later Hide during this showing does not ask
    // either.
    _isAgreeEndGame = true;
    UIPopup::Hide();
}

void MiniGamePopup::OnClickClose() {
    Hide();
}

void MiniGamePopup::ShowExitPopup() {
    PopupManager* popups = PopupManager::Instance();
    // Without the popup service nobody could answer: the game goes on.
    if (!popups || _isExitQuestionOpen) return;
    OnShowExitPopup();
    // Stops whatever runs on scaled time behind the question. The hidden callback below has to set
    // it back to 1.
    engine::Time::SetTimeScale(0.f);
    _isExitQuestionOpen = true;
    // The popup may be destroyed before the answer comes, so the callbacks hold a Ref and test it
    // first.
    engine::Ref<MiniGamePopup> self(this);
    popups->ShowYesNo(PopupYesNo::YesNoSetting(
        Localization::Extend::ToLocalize("minigame_exit"),
        [self] {
            if (!self) return;
            self->_isAgreeEndGame = true;
            self->Hide();
        },
        {}, std::nullopt, std::nullopt, true, true, std::nullopt, true, true, true,
        [self] {
            // Even with the popup gone the time scale is restored, or the rest of the app would
            // stay frozen.
            if (self)
                self->OnExitQuestionHidden();
            else
                engine::Time::SetTimeScale(1.f);
        }));
}

void MiniGamePopup::OnExitQuestionHidden() {
    _isExitQuestionOpen = false;
    OnHideExitPopup();
    // Goes back to 1 whatever the scale was before the question, and only after OnHideExitPopup
    // has run.
    engine::Time::SetTimeScale(1.f);
}
