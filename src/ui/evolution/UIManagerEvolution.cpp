// UIManager's evolution members: the evolution view with its choices and prices, and what the
// evolution show asks of the screen (the fade, the ready bottom bar, the text after a level-up).
#include <algorithm>
#include <string>

#include "core/EvolutionViewState.h"
#include "core/ExtendClass.h"
#include "core/Logger.h"
#include "core/Services.h"
#include "core/data/CharacterCollection.h"
#include "core/data/CharacterData.h"
#include "core/data/DataTableLoader.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "core/data/tables/LevelUpPriceData.h"
#include "core/localization/Extend.h"
#include "pet/CareUi.h"
#include "pet/CharacterManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/PopupManager.h"
#include "ui/PopupYesNo.h"
#include "ui/UIManager.h"
#include "ui/UITextureLoader.h"
#include "ui/evolution/EvolutionView.h"

namespace {

std::string L(const std::string& key) {
    return Localization::Extend::ToLocalize(key);
}

// The "ui" tint of a button: a grey veil over it when factor is 1.
void SetTint(UIItem* item, float factor) {
    if (!item || !item->comps.count("ui")) return;
    // The veil keeps its colour and only its alpha changes: factor 1 gives 0.55, factor 0 makes it
    // fully transparent.
    if (auto* veil = item->GetCustomComponent<engine::Image>("ui"))
        veil->SetColor(veil->GetColor().WithAlpha(0.55f * factor));
}

}  // namespace

// A null view just clears the reference. Otherwise visibility comes from the published status, so
// a view attached while the choice is open shows at once.
void UIManager::AttachEvolutionView(EvolutionView* view) {
    EvolutionViewInstance.Reset(view);
    if (!view) return;
    view->SetVisible(IsEvolutionViewOpened());
    if (auto* b = view->levelUpButton.Get())
        b->Clickable(engine::Delegate<void()>(this, &UIManager::OnClickLevelUpButton));
    if (auto* b = view->newSkinButton.Get())
        b->Clickable(engine::Delegate<void()>(this, &UIManager::OnClickNewSkinButton));
    if (auto* b = view->skinChangeButton.Get())
        b->Clickable(engine::Delegate<void()>(this, &UIManager::OnClickSkinChangeButton));
    if (auto* b = view->closeButton.Get())
        b->Clickable(engine::Delegate<void()>(this, &UIManager::OnClickEvolutionClose));
}

bool UIManager::IsEvolutionViewOpened() const {
    const auto& state = EvolutionViewStatus::Current().Value();
    return state && state->IsOpened;
}

// The view is filled before it is made visible, so it never appears with an old pet or price. The
// status is published last, so whoever reacts to it finds the screen already changed.
void UIManager::ShowEvolutionView() {
    SetUIVisibility(false);
    if (auto* pets = CharacterManager::Instance()) {
        auto& careUi = core::Services::Get<pet::ICareUi>();
        if (auto* anchor = pets->CharacterBubbleTr()) careUi.RemoveAllFloatingUIItems(anchor);
        if (auto* anchor = pets->CharacterSleepyEffectTr()) careUi.RemoveAllFloatingUIItems(anchor);
    }
    UpdateEvolutionView();
    if (auto* view = EvolutionViewInstance.Get()) view->SetVisible(true);
    EvolutionViewStatus::Publish({true, false});
}

// The flag travels on in the status: the close and skin buttons pass true, while the two evolution
// buttons pass false and start the evolution right after.
void UIManager::CloseEvolutionView(bool isRequiredMoveToOriginalRoom) {
    SetUIVisibility(true);
    if (auto* view = EvolutionViewInstance.Get()) view->SetVisible(false);
    EvolutionViewStatus::Publish({false, isRequiredMoveToOriginalRoom});
}

// Reads the price of the next level: a species at level 3 uses the row keyed 4. A missing table or
// row gives no value, as does a standard exception on the way, so callers have one failure to
// test.
std::optional<UIManager::LevelUpCost> UIManager::ParseLevelUpCost(CharacterType cType) {
    try {
        const int level = Data::StaticData::CharacterCollection().GetCharacterLevel(cType);
        auto* loader = DataTableLoader::Instance();
        const auto* prices = loader ? loader->GetDataAsDict<LevelUpPriceData>() : nullptr;
        const LevelUpPriceData* row = nullptr;
        if (prices)
            if (auto it = prices->find(level + 1); it != prices->end()) row = &it->second;
        if (!row) {
            CustomLogger::Logger::LogWarning(std::to_string(level + 1) + "에 해당하는 가격 없음", this);
            return std::nullopt;
        }
        const std::string& cell = row->GetValue(cType);
        // The cell holds amount, underscore, currency: "500_coin" is cut at index 3 into 500 and
        // "coin". Without an underscore the whole cell is read as the amount and the currency
        // stays empty, which OnClickLevelUpButton refuses.
        const auto cut = cell.find('_');
        LevelUpCost cost;
        cost.amount = ExtendClass::ToInt(cell.substr(0, cut));
        cost.moneyType = cut == std::string::npos ? std::string() : cell.substr(cut + 1);
        return cost;
    } catch (const std::exception& e) {
        CustomLogger::Logger::LogException(e, this);
        return std::nullopt;
    }
}

void UIManager::UpdateEvolutionView() {
    auto* view = EvolutionViewInstance.Get();
    if (!view) return;
    const CharacterType ct = Data::StaticData::Character().GetAppearance().CType();
    auto& collection = Data::StaticData::CharacterCollection();
    const bool over = collection.GetOverMaxLevel(ct);
    if (auto* pet = view->petImage.Get()) {
        auto* loader = UITextureLoader::Instance();
        std::shared_ptr<engine::Sprite> sprite = loader ? loader->GetThumbnailSprite(ct) : nullptr;
        // Falls back to the registered sprite of the same species when the loader is absent or has
        // no thumbnail.
        if (!sprite) sprite = engine::SpriteRegistry::Get(UITextureLoader::ThumbnailSpriteName(ct));
        pet->SetSprite(std::move(sprite));
    }
    if (auto* level = view->petLevelText.Get())
        level->SetText("Lv." + std::to_string(collection.GetCharacterLevel(ct)));
    if (auto* levelUp = view->levelUpButton.Get()) {
        // At the top level the price lookup is skipped. If the lookup fails below it, the icon and
        // price keep what they showed before.
        if (over) {
            if (auto* price = levelUp->GetText("price")) price->SetText("0");
        } else if (auto cost = ParseLevelUpCost(ct)) {
            if (auto* icon = levelUp->GetImage("icon"))
                icon->SetSprite(engine::SpriteRegistry::Get("icon_main_" + cost->moneyType));
            if (auto* price = levelUp->GetText("price")) price->SetText(ExtendClass::ToNumber(cost->amount));
        }
        // Unlike the new-skin button, this one is veiled but not disabled here, so a tap at the
        // top level can still be answered with the "charlv_max" toast.
        SetTint(levelUp, over ? 1.f : 0.f);
        if (auto* desc = levelUp->GetText("desc")) desc->SetText(L(over ? "max" : "levelup_ui"));
    }
    const bool all = collection.IsAllCollected();
    if (auto* newSkin = view->newSkinButton.Get()) {
        SetTint(newSkin, all ? 1.f : 0.f);
        newSkin->SetInteractable(!all);
        // If reading the setting throws, zero is shown here, but OnClickNewSkinButton reads it
        // again and refuses the tap.
        int gems = 0;
        try {
            gems = ExtendClass::ToInt(ExtendClass::ToCommon("evolution_need_gem"));
        } catch (const std::exception& e) {
            CustomLogger::Logger::LogException(e, this);
        }
        if (auto* price = newSkin->GetText("price")) price->SetText(ExtendClass::ToNumber(gems));
    }
}

void UIManager::EvolutionToast(const std::string& key) {
    if (auto* popups = PopupManager::Instance()) popups->ShowToast(L(key), false, UIAudioType::Toast, false);
}

// Agreeing opens the shop's money tab, whichever currency was short. Both evolution handlers come
// here before closing the view, so the choice stays open.
void UIManager::ShowGoToStore() {
    auto* popups = PopupManager::Instance();
    if (!popups) return;
    popups->ShowYes(PopupYesNo::YesSetting(
        L("go_to_store"), [this] { GotoStore(ShopTabMoney); }, std::nullopt, true, std::nullopt, true, true));
}

// Only looks at the balance and takes nothing; an exact balance is enough. Any type other than
// "coin" is measured against gems, so a caller must check the name first.
bool UIManager::CanPay(const std::string& moneyType, int amount) {
    const auto& player = Data::StaticData::Player();
    return (moneyType == "coin" ? player.GetCoin() : player.GetGem()) >= amount;
}

// Names the currency by the same rule as CanPay, but takes the money and reports whether that
// worked. It runs from the callbacks given to StartEvolutionIfReady, so the balance may have
// changed since CanPay looked.
bool UIManager::TryPay(const std::string& moneyType, int amount) {
    auto& player = Data::StaticData::Player();
    return moneyType == "coin" ? player.TrySubtractCoin(amount) : player.TrySubtractGem(amount);
}

// Each refusal before the close leaves the view open with nothing spent: pet not ready, top level,
// no price, unknown currency, request refused, balance too low.
void UIManager::OnClickLevelUpButton() {
    auto* pets = CharacterManager::Instance();
    if (!pets || !pets->IsEvolutionReady()) return EvolutionToast("cant_evolve");
    const CharacterType ct = Data::StaticData::Character().GetAppearance().CType();
    if (Data::StaticData::CharacterCollection().GetOverMaxLevel(ct)) return EvolutionToast("charlv_max");
    const auto cost = ParseLevelUpCost(ct);
    if (!cost) return EvolutionToast("cant_evolve");
    // CanPay and TryPay take any other name for gems, so a cell such as "500_abc" would otherwise
    // be charged in gems.
    if (cost->moneyType != "coin" && cost->moneyType != "gem") {
        CustomLogger::Logger::LogError("Invalid money type", this);
        return;
    }
    // Nothing is charged for a request that would be refused.
    if (!pets->CheckEvolutionRequest(true, std::nullopt, false).Accepted())
        return EvolutionToast("cant_evolve");
    if (!CanPay(cost->moneyType, cost->amount)) return ShowGoToStore();
    CloseEvolutionView(false);
    // The evolution takes the price once its result is written, so a failed write or a kill before
    // never costs the money.
    if (!pets->StartEvolutionIfReady(true, std::nullopt, false,
                                     [cost = *cost] { return TryPay(cost.moneyType, cost.amount); }))
        EvolutionToast("cant_evolve");
}

// Follows the level-up path with false as the first argument, which asks for a new species instead
// of a level. The price is one setting in gems, so no table row or currency check is needed.
void UIManager::OnClickNewSkinButton() {
    auto* pets = CharacterManager::Instance();
    if (!pets || !pets->IsEvolutionReady()) return EvolutionToast("cant_evolve");
    if (!pets->CheckEvolutionRequest(false, std::nullopt, false).Accepted())
        return EvolutionToast("cant_evolve");
    int gems = 0;
    try {
        gems = ExtendClass::ToInt(ExtendClass::ToCommon("evolution_need_gem"));
    } catch (const std::exception& e) {
        CustomLogger::Logger::LogException(e, this);
        // Going on with gems still at 0 would start a free evolution.
        return EvolutionToast("cant_evolve");
    }
    if (!CanPay("gem", gems)) return ShowGoToStore();
    // The view is gone from here on, so a late refusal can only be told by toast. The callback
    // holds its own copy of the price because it may run after this function has returned.
    CloseEvolutionView(false);
    if (!pets->StartEvolutionIfReady(false, std::nullopt, false, [gems] { return TryPay("gem", gems); }))
        EvolutionToast("cant_evolve");
}

void UIManager::OnClickSkinChangeButton() {
    GotoSkinPage();
    CloseEvolutionView(true);
}

void UIManager::OnClickEvolutionClose() {
    CloseEvolutionView(true);
}

void UIManager::GotoStore(int tab) {
    if (auto* popups = PopupManager::Instance()) popups->ShowShop(tab);
}

void UIManager::GotoSkinPage() {
    if (auto* popups = PopupManager::Instance()) popups->ShowCharInfo(CharInfoTabSkin);
}

// ---- what the evolution show asks of the screen ----

engine::Color UIManager::GetColorFadeScreen() const {
    return screenFadeImage ? screenFadeImage->GetColor() : engine::Color::Clear();
}

// Switches between the normal screen and waiting for the tap. It must be called again with false,
// or the care and mini-game groups stay transparent and untouchable. Without a bottom view it
// stops after the top bar, and the touch hint is left alone too.
void UIManager::SetReadyEvolution(bool ready) {
    // Leaving the ready state brings the top bar back only if the UI as a whole is meant to be
    // visible.
    if (auto* top = TopViewInstance.Get()) top->SetVisible(!ready && _isVisible);
    auto* bottom = BottomViewInstance.Get();
    if (!bottom) return;
    if (ready) bottom->SetVisible(true);
    // The tap that starts the show may land anywhere: no button of the bar may take it.
    for (engine::CanvasGroup* group : {bottom->CareCanvasGroup.Get(), bottom->MiniGameCanvasGroup.Get()}) {
        if (!group) continue;
        group->SetAlpha(ready ? 0.f : 1.f);
        group->SetInteractable(!ready);
        group->SetBlocksRaycasts(!ready);
    }
    if (auto* bar = bottom->EvolutionBar.Get()) bar->SetActive(!ready);
    ShowPressTouchText(ready, "evo_tap_to_evolve", "evo_sparkle");
}

void UIManager::PlayEvolutionFinishMent() {
    auto* bottom = BottomViewInstance.Get();
    UIItem* ment = bottom ? bottom->EvolutionFinishMent.Get() : nullptr;
    if (!ment) return;
    ment->GetGameObject()->SetActive(true);
    engine::Ref<UIItem> ref(ment);
    ment->StartRoutine([ref]() -> engine::Task<> {
        // Pops in, stays a moment, and goes.
        float t = 0.f;
        // Lasts about 3.2 seconds, of which the first 0.35 are the pop. The ref is tested again
        // after every frame, since the item can be destroyed while the routine waits.
        while (t < 3.2f && ref) {
            t += engine::Time::deltaTime();
            const float in = std::clamp(t / 0.35f, 0.f, 1.f);
            // Grows from 0.6 to 1, slowing on the way: in = 0.5 gives 0.6 + 0.275 - 0.0375 =
            // 0.8375, and near in = 1 the curve reaches 0.6 + 0.55 - 0.15 = 1, so the switch to a
            // constant makes no jump.
            const float s = in < 1.f ? 0.6f + 0.55f * in - 0.15f * in * in : 1.f;
            ref->GetTransform()->SetLocalScale(glm::vec3(s));
            co_await engine::NextFrame();
        }
        if (ref) ref->GetGameObject()->SetActive(false);
    });
}
