/*
 * Builds the list of mini games and sends each tap to its game. Build creates the buttons, stores
 * them in the popup's fields and then calls Wire, which binds the handlers to those fields. Four
 * games open through static handlers that await an ad placement and then call the popup manager.
 * Hide-and-seek and avoid the poops first ask whether they may be played, and answer with a toast
 * if not. OnEnable sets both countdowns anew, and their start and end events switch the look of
 * the buttons.
 */
#include "minigames/PopupMiniGames.h"

#include <string>

#include "core/ExtendClass.h"
#include "core/Localize.h"
#include "core/Logger.h"
#include "core/Services.h"
#include "core/boot/SceneController.h"
#include "core/data/CollectiblesLandSaveData.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "core/services/IAds.h"
#include "minigames/AvoidPoopsGameController.h"
#include "minigames/MiniGameLook.h"
#include "minigames/island/ClMiniGames.h"
#include "minigames/island/CollectiblesLandInitParam.h"
#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/CountdownText.h"
#include "ui/PopupLook.h"
#include "ui/PopupManager.h"
#include "ui/UIItem.h"

using namespace engine;
using namespace PopupLook;

namespace {
constexpr glm::vec2 kPanelSize{940, 1300};
constexpr glm::vec2 kButtonSize{400, 250};

// The interstitial of a game button (it shows nothing), then the gated opener.
engine::Task<> OpenAfterPlacement(void (PopupManager::*open)()) {
    // The result of the ad call is not looked at: the game opens whether or not anything was
    // shown.
    co_await core::Services::Get<core::IAds>().ShowAd(core::AdPlacement::MiniGameButtonClicked);
    // The manager is looked up after the wait, since it may have gone in the meantime. The routine
    // holds nothing of the list, so closing the list does not disturb it.
    if (auto* popups = PopupManager::Instance()) (popups->*open)();
}

void ShowToastOf(const std::string& key) {
    if (auto* popups = PopupManager::Instance()) popups->ShowToast(Localization::Extend::ToLocalize(key));
}

UIItem* GameButton(GameObject* panel, const std::string& name, glm::vec2 centre, const Color& fill,
                   const std::string& nameKey, const std::string& icon, bool withTimer) {
    UIItem* item = MiniGameLook::PillItem(panel, name, centre, kButtonSize, fill, "");
    GameObject* go = item->GetGameObject();
    // The icon above, the game's name below.
    if (Text* old = item->GetText("text")) old->GetGameObject()->SetActive(false);
    item->images["icon"].Reset(Picture(go, "icon", icon, {0, 40}, {120, 120}));
    item->texts["text"].Reset(
        MiniGameLook::LocalizedLabel(go, "Name", nameKey, {0, -70}, {370, 80}, 38, Color::White(), true));
    if (withTimer) {
        // Placed at the icon's centre, so the countdown reads over the icon.
        Text* timerText = MiniGameLook::TextBox(go, "timer", {0, 40}, {240, 90}, 46, Color::White(), true);
        auto* countdown = timerText->GetGameObject()->AddComponent<CountdownText>();
        countdown->text.Reset(timerText);
        // FollowCountdown and the timer setters find the countdown under this key; without the
        // entry they would skip the button.
        item->comps["timer"].Reset(timerText->GetGameObject());
    }
    return item;
}

// While a timed game rests its button shows the countdown over a dimmed icon.
void FollowCountdown(UIItem* item) {
    auto* countdown = item ? item->GetCustomComponent<CountdownText>("timer") : nullptr;
    // A missing button and a button built without a timer both end here, so neither needs a check
    // by the caller.
    if (!countdown) return;
    // The listeners keep a Ref to the button, so an event that comes after the button has gone
    // does nothing.
    Ref<UIItem> self(item);
    auto resting = [self](bool rest) {
        if (!self) return;
        // Resting lowers only the icon's alpha, to 0.35; the end of the countdown restores full
        // white and hides the timer.
        if (Image* icon = self->GetImage("icon"))
            icon->SetColor(rest ? Color{1, 1, 1, 0.35f} : Color::White());
        if (GameObject* timer = self->comps["timer"].Get()) timer->SetActive(rest);
    };
    countdown->onTimerStart.AddListener([resting] { resting(true); });
    countdown->onTimeOver.AddListener([resting] { resting(false); });
}
}  // namespace

UIPopup* PopupMiniGames::Build(GameObject* parent) {
    auto* root = MiniGameLook::PopupRoot("PopupMiniGames", parent, 0.45f);
    auto* popup = root->AddComponent<PopupMiniGames>();
    auto* panel = MiniGameLook::Panel(root, "Panel", {0, 0}, kPanelSize);
    MiniGameLook::LocalizedLabel(panel, "Title", "minigame_list_title", {0, kPanelSize.y / 2 - 100},
                                 {700, 110}, 64, kBrown);
    // Columns at -215 and 215 with buttons 400 wide leave a gap of 30, and rows 280 apart with a
    // height of 250 leave the same. The rows sit at 360, 80 and -200, and the wide button below
    // them at -460, all within the panel's half height of 650.
    const float x = 215, y0 = 360, dy = 280;
    popup->pairingCardGameButton.Reset(GameButton(panel, "PairingCardGameButton", {-x, y0}, kPink,
                                                  "pairing_cards_game", "card_face_1", false));
    popup->avoidPoopsButton.Reset(
        GameButton(panel, "AvoidPoopsButton", {x, y0}, kOrange, "avoid_poops_game", "poop", true));
    popup->matchingGameButton.Reset(GameButton(panel, "MatchingGameButton", {-x, y0 - dy}, kTeal,
                                               "matching_game", "icon_game_matching", false));
    popup->cuttingCakeButton.Reset(GameButton(panel, "CuttingCakeButton", {x, y0 - dy}, kBlue, "cookie_tower",
                                              "icon_game_cookie", false));
    popup->footballGameButton.Reset(GameButton(panel, "FootballGameButton", {-x, y0 - 2 * dy}, kTeal,
                                               "football_game", "icon_game_football", false));
    popup->hideNSeekButton.Reset(GameButton(panel, "HideNSeekButton", {x, y0 - 2 * dy}, kPink,
                                            "hidenseek_game", "icon_game_hidenseek", true));
    popup->gotoVexhollowButton.Reset(MiniGameLook::PillItem(
        panel, "GotoVexhollowButton", {0, y0 - 3 * dy + 20}, {600, 130}, kCoin, "minigame_other_game"));
    auto* close = Node("CloseButton", panel);
    Centre(close->GetComponent<RectTransform>(), {kPanelSize.x / 2 - 40, kPanelSize.y / 2 - 40}, {110, 110});
    CloseFace(close);
    auto* closeItem = close->AddComponent<UIItem>();
    // The close button has no field of its own, so it is bound here and not in Wire.
    Ref<PopupMiniGames> self(popup);
    closeItem->Clickable(Delegate<void()>([self] {
        if (self) self->Hide();
    }));
    // Has to come after the buttons are stored: Wire skips a field that is still empty.
    popup->Wire();
    return popup;
}

void PopupMiniGames::Wire() {
    // The four static handlers are bound as plain functions and need no popup; the other three go
    // through this Ref, so a late tap on a destroyed list does nothing. Build calls Wire once, and
    // a further call would add the countdown listeners again.
    Ref<PopupMiniGames> self(this);
    auto bind = [](UIItem* item, std::function<void()> action) {
        if (item) item->Clickable(Delegate<void()>(std::move(action)));
    };
    bind(matchingGameButton.Get(), &PopupMiniGames::OnClickMatchingGame);
    bind(cuttingCakeButton.Get(), &PopupMiniGames::OnClickCuttingCake);
    bind(pairingCardGameButton.Get(), &PopupMiniGames::OnClickPairingCardGame);
    bind(footballGameButton.Get(), &PopupMiniGames::OnClickFootballGame);
    bind(hideNSeekButton.Get(), [self] {
        if (self) self->OnClickHideNSeek();
    });
    bind(avoidPoopsButton.Get(), [self] {
        if (self) self->OnClickAvoidPoops();
    });
    bind(gotoVexhollowButton.Get(), [self] {
        if (self) self->OnClickGoToVexhollow();
    });
    FollowCountdown(hideNSeekButton.Get());
    FollowCountdown(avoidPoopsButton.Get());
}

void PopupMiniGames::OnEnable() {
    // This may run before Build has stored the buttons, which is why both setters accept an empty
    // field.
    SetHideNSeekButtonTimer();
    SetAvoidPoopsButtonTimer();
}

void PopupMiniGames::OnClickMatchingGame() {
    OpenAfterPlacement(&PopupManager::ShowMatchingGame);
}
void PopupMiniGames::OnClickPairingCardGame() {
    OpenAfterPlacement(&PopupManager::ShowPairingCards);
}
void PopupMiniGames::OnClickCuttingCake() {
    OpenAfterPlacement(&PopupManager::ShowGame);
}
void PopupMiniGames::OnClickFootballGame() {
    OpenAfterPlacement(&PopupManager::ShowFootballGame);
}

double PopupMiniGames::HideNSeekCooldownSeconds() {
    // Stays 0 when the configured interval cannot be read. The error is logged, and a past play
    // then gives no rest at all.
    int interval = 0;
    try {
        interval = ExtendClass::ToInt(ExtendClass::ToCommon("minigame_interval"));
    } catch (const std::exception& e) {
        CustomLogger::Logger::LogException(e);
    }
    const DateTime last = Data::StaticData::CollectiblesLandSaveData()._lastMiniGamePlayTime.Value();
    // The time since the last play enters as a negative number: with an interval of 600, a play
    // 200 s ago gives -200 + 600 = 400 s to wait, and one 700 s ago gives -100.
    return (last - Clock::UtcNow()).TotalSeconds() + interval;
}

void PopupMiniGames::OnClickHideNSeek() {
    // The decision comes from this check and not from the countdown on the button, which is only a
    // display.
    if (!CollectiblesLand::Scripts::ClMiniGames::IsPlayableMiniGame()) {
        ShowToastOf("please_wait_game");
        return;
    }
    auto* scenes = SceneController::Instance();
    // Tested before Hide, so the list stays open when no scene change can start.
    if (!scenes || scenes->IsLoading()) return;
    Hide();
    // The island opens its game as soon as it reaches its main state.
    CollectiblesLand::Scripts::CollectiblesLandInitParam param;
    param.PreviousScreenName = CollectiblesLand::Scripts::CollectiblesLandInitParam::FromMiniGamePopup;
    param.MiniGameType = CollectiblesLand::Scripts::MiniGameType::HideNSeek;
    scenes->LoadSceneAsync(SceneName::CollectiblesLand, true, {}, param);
}

void PopupMiniGames::OnClickAvoidPoops() {
    // A refusal returns before Hide, which leaves the list open under the toast.
    if (!AvoidPoops::AvoidPoopsGameController::isPlayable()) {
        ShowToastOf("please_wait_game");
        return;
    }
    Hide();
    // Goes straight to the popup manager, with no ad placement awaited as in the four static
    // handlers.
    if (auto* popups = PopupManager::Instance()) popups->ShowAvoidPoops(false, 0);
}

std::string PopupMiniGames::VexhollowUrl() {
    // The settings may name another app id; the one given here is the fallback.
    return "market://launch?id=" +
           Settings::Get<std::string>("/store/otherGameAppId", "com.tibbelot.vexhollow");
}

void PopupMiniGames::OnClickGoToVexhollow() {
    const std::string url = VexhollowUrl();
    // A desktop without a handler for store addresses: the address is at least in the log.
    if (!Application::OpenURL(url))
        CustomLogger::Logger::Log("No store handler; the other game is at " + url);
}

void PopupMiniGames::SetHideNSeekButtonTimer() {
    if (auto* countdown =
            hideNSeekButton ? hideNSeekButton->GetCustomComponent<CountdownText>("timer") : nullptr)
        countdown->Initialize(TimeSpan::FromSeconds(std::max(0.0, HideNSeekCooldownSeconds())));
}

void PopupMiniGames::SetAvoidPoopsButtonTimer() {
    if (auto* countdown =
            avoidPoopsButton ? avoidPoopsButton->GetCustomComponent<CountdownText>("timer") : nullptr)
        countdown->Initialize(TimeSpan::FromSeconds(
            std::max(0.0, AvoidPoops::AvoidPoopsGameController::playCooldown().TotalSeconds())));
}
