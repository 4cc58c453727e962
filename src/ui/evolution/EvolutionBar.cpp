/*
 * Runs the evolution bar in two layers. EvolutionBar listens to experience, level, unlock and
 * appearance changes; UpdateBarUI turns the numbers into one of three looks: all collected, ready,
 * or still growing. BarAnimation draws the result, with one routine easing the fill and another
 * sweeping the light. Init comes before UpdateBarUI, since it prepares the bar and hooks the
 * listeners. The ready look starts once and ends in StopReadyLook; _playedOnce and _hasPulse keep
 * repeated updates from starting it again.
 */
#include "ui/evolution/EvolutionBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Logger.h"
#include "core/data/CharacterCollection.h"
#include "core/data/CharacterData.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "pet/CharacterManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"
#include "ui/UITextureLoader.h"

// ---- BarAnimation ----

void BarAnimation::Awake() {
    // With the default flags a new bar is prepared and then stopped, so it begins dark. The order
    // matters when several are set: Stop undoes Play.
    if (prepareOnCreate) Prepare();
    if (playOnCreate) Play();
    if (stopOnCreate) Stop(true);
}

void BarAnimation::OnEnable() {
    // OnDisable clears IsPlaying, so a flag found set here comes from a Play made since then,
    // whose sweep may not have been able to start.
    if (playWhenEnabled || IsPlaying) Play();
    // A fill cut short by hiding the bar goes on from where its time has brought it, so the bar comes
    // back showing the experience of now.
    if (_fillPending) _fill = engine::OwnedRoutine::Start(this, [this] { return Fill(); });
}

void BarAnimation::OnDisable() {
    // Stop leaves the fill alone: _fillPending stays set if the fill was cut short, and OnEnable
    // looks for that.
    Stop(true);
}

void BarAnimation::Prepare() {
    if (!_barImage) _barImage.Reset(GetGameObject()->GetComponent<engine::Image>());
    SetEffectsOn(false);
}

void BarAnimation::SetEffectsOn(bool on) {
    if (auto* band = _uiEffect.Get()) band->GetGameObject()->SetActive(on);
}

void BarAnimation::Play() {
    SetEffectsOn(true);
    if (GetGameObject()->ActiveInHierarchy()) {
        _shimmer = engine::OwnedRoutine::Start(this, [this] { return Shimmer(); });
    } else {
        CustomLogger::Logger::LogWarning(
            "BarAnimation.Play() called on inactive object. (Object name: " + GetGameObject()->Name(), this);
    }
    // Set even when the object is inactive and no sweep was started: OnEnable reads it and calls
    // Play again.
    IsPlaying = true;
}

void BarAnimation::Stop(bool colorReset) {
    if (colorReset) SetEffectsOn(false);
    _shimmer.Reset();
    IsPlaying = false;
}

void BarAnimation::Freeze() {
    _shimmer.Reset();
    IsPlaying = false;
}

void BarAnimation::PlaceBand() {
    auto* band = _uiEffect.Get();
    auto* bar = _barImage.Get();
    if (!band || !bar) return;
    auto* barRect = bar->GetGameObject()->GetComponent<engine::RectTransform>();
    auto* bandRect = band->GetGameObject()->GetComponent<engine::RectTransform>();
    if (!barRect || !bandRect) return;
    // The band crosses the filled part of the bar, from its left end (-1) to its right end (1).
    const float width = barRect->SizeDelta().x * std::clamp(bar->FillAmount(), 0.f, 1.f);
    // On a 600-wide bar that is half full, the fill runs from -300 to 0 and width is 300; offset 0
    // then gives -300 + 300 * 0.5 = -150, its middle.
    const float x = -barRect->SizeDelta().x * 0.5f + width * (offset + 1.f) * 0.5f;
    bandRect->SetAnchoredPosition({x, 0.f});
    band->SetColor(band->GetColor().WithAlpha(width > 1.f ? 0.85f : 0.f));
}

engine::Task<> BarAnimation::Shimmer() {
    if (!_uiEffect || !_barImage) Prepare();
    float sign = 1.f;
    if (direction == Direction::Horizontal || direction == Direction::Vertical)
        offset = -1.f;
    else
        rotation = -180.f;
    for (;;) {
        if (direction == Direction::Horizontal || direction == Direction::Vertical) {
            // The step is per frame, not per second: at 0.025 a crossing from -1 to 1 takes about
            // 80 frames. The sign turns at each end, and the clamp keeps an overshoot from
            // carrying the band past it.
            offset += speed * sign;
            if (offset >= 1.f || offset <= -1.f) sign = -sign;
            offset = std::clamp<float>(offset, -1.f, 1.f);
        } else {
            rotation += speed;
            if (rotation > 180.f) rotation = -180.f;
        }
        PlaceBand();
        co_await engine::NextFrame();
    }
}

void BarAnimation::SetProgress(float progress) {
    _targetProgress = progress;
    auto* image = _barImage.Get();
    // Starting from the amount on screen lets a new target take over in mid-fill without a jump.
    _fillFrom = image ? image->FillAmount() : 0.f;
    _fillStart = engine::Time::time();
    _fillPending = true;
    _fill = engine::OwnedRoutine::Start(this, [this] { return Fill(); });
}

// The fill follows game time from the moment it was asked for, so hidden frames count too.
engine::Task<> BarAnimation::Fill() {
    // The image cannot be more than full, so the target is cut to 0..1 here; TargetProgress still
    // returns the number as given.
    const float to = std::clamp<float>(_targetProgress, 0.f, 1.f);
    for (;;) {
        auto* image = _barImage.Get();
        if (!image) co_return;
        const float u =
            std::clamp(static_cast<float>((engine::Time::time() - _fillStart) / kFillSeconds), 0.f, 1.f);
        // Fast at first, slow at the end: going from 0.2 to 0.8, half the time (u = 0.5) covers 1
        // - 0.25 = 0.75 of the way, so the fill is 0.65.
        image->SetFillAmount(_fillFrom + (to - _fillFrom) * (1.f - (1.f - u) * (1.f - u)));
        if (u >= 1.f) break;
        co_await engine::NextFrame();
    }
    _fillPending = false;
}

// ---- EvolutionBar ----

float EvolutionBar::Share(int exp, int needExp) {
    // A need of 0 or less counts as met, which also avoids dividing by zero. 30 of 40 gives 0.75.
    if (needExp <= 0) return 1.f;
    return static_cast<float>(exp) / static_cast<float>(needExp);
}

void EvolutionBar::Init() {
    // A second pass would hook every listener twice.
    if (_initialised) return;
    _initialised = true;
    if (auto* bar = barAnimation.Get()) bar->Prepare();
    if (auto* item = characterUIItem.Get())
        item->Clickable(engine::Delegate<void()>(this, &EvolutionBar::OnClickCharacterButton));
    if (auto* item = evolutionButton.Get())
        item->Clickable(engine::Delegate<void()>(this, &EvolutionBar::OnClickEvolutionButton));
    if (auto* item = treeButton.Get())
        item->Clickable(engine::Delegate<void()>(this, &EvolutionBar::OnClickTreeButton));
    // This event is not kept in _subscriptions, so OnDestroy has to name the same object and
    // method to take it off.
    Data::CharacterCollection::SubscribeUnlockEvent({this, &EvolutionBar::OnUnlock});
    auto& character = Data::StaticData::Character();
    _subscriptions.push_back(character.SubscribeAppearanceChanged([this](const Data::IAppearance& look) {
        auto* item = characterUIItem.Get();
        if (!item || !item->images.count("thumbnail")) return;
        auto* loader = UITextureLoader::Instance();
        std::shared_ptr<engine::Sprite> sprite = loader ? loader->GetThumbnailSprite(look.CType()) : nullptr;
        // Before the loader has run, the portrait comes straight from the sprite definitions.
        if (!sprite) sprite = engine::SpriteRegistry::Get(UITextureLoader::ThumbnailSpriteName(look.CType()));
        if (auto* image = item->GetImage("thumbnail")) image->SetSprite(std::move(sprite));
    }));
    _subscriptions.push_back(character.Exp.Subscribe([this](const int&) { UpdateBarUI(); }));
    // The need follows the player's level, so a level change redraws the bar too.
    _subscriptions.push_back(
        Data::StaticData::Player().SubscribeLevelNExp([this](int, int) { UpdateBarUI(); }));
}

void EvolutionBar::OnDestroy() {
    Data::CharacterCollection::UnSubscribeUnlockEvent({this, &EvolutionBar::OnUnlock});
    _subscriptions.clear();
}

void EvolutionBar::OnUnlock(CharacterType, int) {
    UpdateBarUI();
}

void EvolutionBar::SetIcon(const std::shared_ptr<engine::Sprite>& sprite) {
    auto* button = evolutionButton.Get();
    if (!button || !button->images.count("icon")) return;
    if (auto* icon = button->GetImage("icon")) icon->SetSprite(sprite);
}

void EvolutionBar::UpdateBarUI() {
    const bool final = Data::StaticData::CharacterCollection().IsAllCollectedAndOverMaxLevel();
    if (auto* item = levelMaxUI.Get()) item->GetGameObject()->SetActive(final);
    if (auto* item = levelNormalUI.Get()) item->GetGameObject()->SetActive(!final);
    if (final) {
        if (auto* bar = barAnimation.Get()) bar->SetProgress(1.f);
        StopReadyLook();
        _playedOnce = false;
        SetIcon(evolutionMaxLevelIcon);
        if (auto* button = evolutionButton.Get()) button->SetInteractable(false);
        return;
    }
    if (auto* button = evolutionButton.Get()) button->SetInteractable(true);
    const auto& character = Data::StaticData::Character();
    const float share = Share(character.Exp.Value(), character.GetEvolutionNeedExp());
    if (auto* bar = barAnimation.Get()) bar->SetProgress(share);
    auto* pets = CharacterManager::Instance();
    // Both conditions count: a full bar is not enough while CharacterManager says the pet is not
    // ready.
    if (share >= 1.f && pets && pets->IsEvolutionReady()) {
        // The look is already up. Returning here keeps further updates from restarting the sweep
        // once Pulse has frozen it.
        if (_playedOnce) return;
        if (auto* bar = barAnimation.Get(); bar && !bar->IsPlaying) bar->Play();
        StartEvolutionButtonScaleAnimation();
        SetIcon(evolutionAvailableIcon);
        _playedOnce = true;
        return;
    }
    StopReadyLook();
    SetIcon(evolutionDefaultIcon);
    // Cleared so that the look starts again the next time the pet becomes ready.
    _playedOnce = false;
}

void EvolutionBar::StopReadyLook() {
    // A sweep frozen by the end of the pulse goes off too, so a pet that is no longer ready shows none.
    if (auto* bar = barAnimation.Get()) bar->Stop(true);
    if (_hasPulse) {
        // A pulse cut off in mid-leg leaves the icon somewhere between 0.8 and 1, so the scale is
        // put back by hand below.
        _buttonScaleTween.Reset();
        _hasPulse = false;
        if (auto* button = evolutionButton.Get(); button && button->images.count("icon"))
            if (auto* icon = button->GetImage("icon")) icon->GetTransform()->SetLocalScale(glm::vec3(1.f));
    }
}

void EvolutionBar::StartEvolutionButtonScaleAnimation() {
    // _hasPulse stays set after Pulse has run out and is cleared in StopReadyLook, so one ready
    // spell gets one pulse.
    if (_hasPulse) return;
    _hasPulse = true;
    _buttonScaleTween = engine::OwnedRoutine::Start(this, [this] { return Pulse(); });
}

engine::Task<> EvolutionBar::Pulse() {
    auto* button = evolutionButton.Get();
    engine::Image* icon = button && button->images.count("icon") ? button->GetImage("icon") : nullptr;
    if (!icon) co_return;
    engine::Ref<engine::Image> iconRef(icon);
    iconRef->GetTransform()->SetLocalScale(glm::vec3(1.f));
    // Ten legs of 0.5 s: down to 0.8 and back up, five times, ending at 1.
    float elapsed = 0.f;
    while (elapsed < 5.f) {
        elapsed += engine::Time::deltaTime();
        // One second makes a leg down and a leg up. At 0.25 s depth is 0.5, the cosine keeps it at
        // 0.5 and the scale is 0.9; at 0.5 s depth is 1 and the scale 0.8.
        const float leg = std::fmod(std::min(elapsed, 5.f), 1.f);
        const float depth = leg < 0.5f ? leg / 0.5f : (1.f - leg) / 0.5f;
        const float eased = 0.5f - 0.5f * std::cos(depth * 3.14159265f);
        if (!iconRef) co_return;
        iconRef->GetTransform()->SetLocalScale(glm::vec3(1.f - 0.2f * (elapsed >= 5.f ? 0.f : eased)));
        co_await engine::NextFrame();
    }
    iconRef->GetTransform()->SetLocalScale(glm::vec3(1.f));
    // The sweep stops where it is; the light stays until the ready look is stopped.
    if (auto* bar = barAnimation.Get()) bar->Freeze();
}

void EvolutionBar::OnClickEvolutionButton() {
    auto* pets = CharacterManager::Instance();
    // Asks the manager afresh instead of going by the bar's look; with no manager the pet counts
    // as not ready and the toast appears.
    if (pets && pets->IsEvolutionReady()) {
        if (auto* ui = UIManager::Instance()) ui->ShowEvolutionView();
        return;
    }
    if (auto* popups = PopupManager::Instance())
        popups->ShowToast(Localization::Extend::ToLocalize("cant_evolve"), false, UIAudioType::Toast, false);
}

void EvolutionBar::OnClickCharacterButton() {
    if (auto* popups = PopupManager::Instance()) popups->ShowCharInfo(-1);
}

void EvolutionBar::OnClickTreeButton() {
    if (auto* popups = PopupManager::Instance()) popups->ShowEvolutionTree();
}
