/*
 * Turns the platform's callback interface into awaitable tasks and drives the boot step over them:
 * configure, set up, sign in, report done. Each platform callback completes a TaskCompletionSource
 * that the calling coroutine awaits, so a flow reads from top to bottom. Three flags carry the
 * boot state between attempts, and a retry resumes after the last step that succeeded. The table
 * of linked providers is a copy of what the player information says, refilled after a link or a
 * switch of player and patched after an unlink. Store calls encode values on the way in and decode
 * them on the way out.
 */
#include "services/ZyvoManager.h"

#include <string>
#include <tuple>

#include "core/ExtendClass.h"
#include "core/Logger.h"
#include "core/Services.h"
#include "core/boot/GameManager.h"
#include "core/data/PlayerData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/localization/Extend.h"
#include "core/services/ICloudStore.h"
#include "core/services/IGenericPopups.h"
#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "platform/engine/Ref.h"
#include "platform/sdk/ZyvoPlatform.h"

using CustomLogger::Logger;
using engine::TaskCompletionSource;
using engine::sdk::PlayerInfo;
using engine::sdk::SdkResult;
namespace DetailCode = engine::sdk::DetailCode;
using engine::sdk::ZyvoPlatform;

// Both are defined here because the header only forward-declares ZyvoPlatform, and destroying the
// unique_ptr member needs the complete type.
ZyvoManager::ZyvoManager() = default;
ZyvoManager::~ZyvoManager() = default;

// The two callbacks read the live fields at each poll. They test the Ref first, so with an empty
// one the step reads as not done with progress 0.
std::shared_ptr<CustomizableAsyncOperation> ZyvoManager::GetAsyncOperation() {
    engine::Ref<ZyvoManager> self(this);
    return CustomizableAsyncOperation::Create([self] { return self && self->_isInitialized; },
                                              [self] { return self ? self->_initProgress : 0.f; });
}

// Only a running attempt blocks a new one. After a finished attempt the call starts Initialize
// again, which returns at once unless Reset has cleared the done flag.
void ZyvoManager::StartProcess() {
    if (_initialization.Valid() && !_initialization.IsDone()) return;
    _initialization = StartRoutine([this] { return Initialize(); });
}

// Clears just the two values GetAsyncOperation reports and starts nothing, so StartProcess has to
// follow. With _isSetup and _isLogIn still true, that run configures the platform and goes
// straight to done.
void ZyvoManager::Reset() {
    _initProgress = 0.f;
    _isInitialized = false;
}

// Being const, it reads _platform directly and never creates it, so a call before the first use of
// Platform() gives -1 as well.
std::int64_t ZyvoManager::GetPlayerID() const {
    if (!_platform) return -1;
    auto info = _platform->GetPlayerInfo();
    return info ? info->playerId : -1;
}

// Nothing resets _platform once it is made, so the returned reference stays good for as long as
// the service lives.
ZyvoPlatform& ZyvoManager::Platform() {
    if (!_platform) _platform = std::make_unique<ZyvoPlatform>(ZyvoPlatform::FromSettings());
    return *_platform;
}

// The values are passed by position, so their order must follow that of ResultAPI. The success
// flag is worked out here once and travels as a plain value.
zyvo::ResultAPI ZyvoManager::ToResultAPI(const SdkResult& result) {
    return zyvo::ResultAPI{result.code, result.detailCode, result.CodeName(), result.message,
                           result.IsSuccess()};
}

// Runs at the start of every attempt, so a retry picks up changed settings and scene values. The
// plugin is initialized before the configuration is handed over.
void ZyvoManager::ApplyConfiguration() {
    auto& platform = Platform();
    platform.InitializePlugin();
    engine::sdk::SdkConfig config;
    config.zone = zoneType;
    config.theme = themeType;
    config.certKey = engine::Settings::Get<std::string>(CertKeySetting, "");
    config.coreLogLevel = coreLogType;
    config.serviceLogLevel = serviceLogType;
    platform.Configure(config);
}

void ZyvoManager::ApplicationQuit() {
    GameManager::ExitGame();
}

// The callback holds its own copy of done, and both copies refer to one result: completing the
// copy finishes the task awaited here. The lambda is mutable because TrySetResult is called on
// that captured copy. The other platform calls of the class follow the same pattern.
engine::Task<SdkResult> ZyvoManager::SetupAccount() {
    TaskCompletionSource<SdkResult> done;
    Platform().Setup([done](SdkResult result) mutable { done.TrySetResult(std::move(result)); });
    co_return co_await done.GetTask();
}

// Tries without any dialog first. Success and exit go back unchanged; every other answer is passed
// to SignInProcess, which may open dialogs before it gives the final one.
engine::Task<ZyvoManager::SignInResultWrapper> ZyvoManager::LogIn() {
    TaskCompletionSource<SignInResultWrapper> done;
    Platform().SignInImplicit([done](SdkResult result, std::optional<PlayerInfo> info) mutable {
        done.TrySetResult(SignInResultWrapper{std::move(result), std::move(info)});
    });
    SignInResultWrapper answer = co_await done.GetTask();
    if (answer.Result.IsSuccess() || answer.Result.IsExit()) co_return answer;
    co_return co_await SignInProcess(std::move(answer));
}

// Gives the dialog's answer back uninterpreted; the loop in SignInProcess decides what it means.
engine::Task<ZyvoManager::SignInResultWrapper> ZyvoManager::OpenSignInDialog() {
    TaskCompletionSource<SignInResultWrapper> done;
    Platform().ShowSignIn([done](SdkResult result, std::optional<PlayerInfo> info) mutable {
        done.TrySetResult(SignInResultWrapper{std::move(result), std::move(info)});
    });
    co_return co_await done.GetTask();
}

// The preview may be absent: SignInProcess never has one, and ShowConflictPopup passes one only
// when the other player's save could be read.
engine::Task<SdkResult> ZyvoManager::OpenConflictDialog(std::optional<engine::sdk::ConflictPreview> preview) {
    TaskCompletionSource<SdkResult> done;
    Platform().ShowConflict(std::move(preview),
                            [done](SdkResult result) mutable { done.TrySetResult(std::move(result)); });
    co_return co_await done.GetTask();
}

// Each dialog's answer becomes the input of the next turn, so dialogs can chain. For example,
// NoStoredSignIn opens the sign-in dialog, its answer AccountConflict opens the conflict dialog,
// and a final Success leaves the loop. A detail code without a dialog ends the loop, and
// Initialize then judges the answer.
engine::Task<ZyvoManager::SignInResultWrapper> ZyvoManager::SignInProcess(SignInResultWrapper answer) {
    for (;;) {
        const std::int32_t detail = answer.Result.detailCode;
        if (detail == DetailCode::Success) co_return answer;
        if (detail == DetailCode::ImplicitSignInFailed) {
            Logger::LogWarning("묵시적 로그인에 실패");
            answer = co_await OpenSignInDialog();
        } else if (detail == DetailCode::NoStoredSignIn) {
            answer = co_await OpenSignInDialog();
        } else if (detail == DetailCode::AccountConflict) {
            SdkResult result = co_await OpenConflictDialog(std::nullopt);
            // A device the platform does not know must end the game, as in the conflict of a link.
            if (IsExitCondition(result))
                result.code = static_cast<std::int32_t>(engine::sdk::ResultCode::NeedExit);
            // The conflict callback delivers a result but no player, so the player is read from
            // the platform after the dialog has closed.
            answer = SignInResultWrapper{std::move(result), Platform().GetPlayerInfo()};
            if (answer.Result.IsExit()) co_return answer;
        } else if (detail == DetailCode::AlreadyAuthorized) {
            Logger::LogWarning("Already authorized");
            co_return answer;
        } else {
            Logger::LogError("Login failed: " + std::to_string(detail));
            co_return answer;
        }
        // Tested before the next turn, because the loop looks at detail codes only: an exit answer
        // carrying one of the dialog codes would otherwise open another dialog.
        if (answer.Result.IsExit()) co_return answer;
    }
}

engine::Task<> ZyvoManager::ShowNetworkPopup() {
    // Every way of closing the popup ends the wait once: its button, its close button, the back key.
    TaskCompletionSource<bool> closed;
    core::YesSetting setting;
    setting.content = Localization::Extend::ToLocalize("please_check_internet");
    setting.yes = Localization::Extend::ToLocalize("retry");
    setting.hidePopupOnClickDim = false;
    setting.autoHideOnClickYes = true;
    setting.visibleCloseButton = true;
    // Both actions complete the same source. When the button press also hides the popup, both may
    // run, and the second TrySetResult finds the source already completed.
    setting.yesAction = [closed]() mutable { closed.TrySetResult(true); };
    setting.onHideAction = [closed]() mutable { closed.TrySetResult(true); };
    core::Services::Get<core::IGenericPopups>().ShowYes(std::move(setting));
    co_await closed.GetTask();
}

// One attempt after another until both set-up and sign-in have succeeded.
engine::Task<> ZyvoManager::Initialize() {
    // Each continue begins a new attempt with a fresh configuration, but finished steps are
    // skipped. If set-up succeeded and sign-in then met a network failure, the next turn
    // configures and goes directly to LogIn. The loop ends on success, on exit or on a local
    // fault; the last two leave _isInitialized false, so the boot step never reports done.
    for (;;) {
        // Covers a StartProcess made after completion without a Reset: the platform is not
        // configured a second time.
        if (_isInitialized) co_return;
        _initProgress = 0.f;
        ApplyConfiguration();

        if (!_isSetup) {
            SdkResult setup = co_await SetupAccount();
            // The two final outcomes are tested before the general failure branch, which would
            // otherwise retry them without end.
            if (setup.IsExit()) {
                ApplicationQuit();
                co_return;
            }
            if (setup.IsLocalFault()) {
                // A file of this machine is unusable: no retry can mend it, the player must.
                engine::Application::Fail("the platform stand-in cannot start: " + setup.message);
                co_return;
            }
            if (!setup.IsSuccess()) {
                Logger::LogError("SDKSetup failed: " + std::to_string(setup.code));
                // A network failure waits for the player to close the popup and then retries
                // without a delay; other failures wait RetryDelaySeconds, so the loop does not
                // spin.
                if (setup.code == static_cast<std::int32_t>(engine::sdk::ResultCode::NetworkFailure)) {
                    co_await ShowNetworkPopup();
                    continue;
                }
                Logger::LogError("SDKSetup failed: " + std::to_string(setup.code) + " / " + setup.message);
                co_await engine::Seconds(RetryDelaySeconds);
                continue;
            }
            // Recorded only after success and cleared nowhere, so set-up runs to success at most
            // once in the life of the service.
            _isSetup = true;
        }

        if (!_isLogIn) {
            SignInResultWrapper signIn = co_await LogIn();
            if (signIn.Result.IsExit()) {
                ApplicationQuit();
                co_return;
            }
            if (signIn.Result.IsLocalFault()) {
                engine::Application::Fail("the platform stand-in cannot sign in: " + signIn.Result.message);
                co_return;
            }
            // "Already signed in" with the player is a sign-in: retrying it would never end.
            const bool already =
                signIn.Result.detailCode == DetailCode::AlreadyAuthorized && signIn.PlayerInfo.has_value();
            // AlreadyAuthorized without player information is still a failure here: there would be
            // no player to answer for, so it goes through the delayed retry.
            if (!signIn.Result.IsSuccess() && !already) {
                if (signIn.Result.code ==
                    static_cast<std::int32_t>(engine::sdk::ResultCode::NetworkFailure)) {
                    co_await ShowNetworkPopup();
                    continue;
                }
                co_await engine::Seconds(RetryDelaySeconds);
                Logger::LogError("Login failed: " + std::to_string(signIn.Result.code) + " / " +
                                 signIn.Result.message);
                continue;
            }
            // PlayerDelete clears this again, which makes the next full run of Initialize sign in
            // anew while set-up stays done.
            _isLogIn = true;
        }

        // The platform never changes the links by itself; the table follows the game's own calls.
        Platform().SetProviderChangedHandler([] {});
        _isInitialized = true;
        _initProgress = 1.f;
        co_return;
    }
}

// Asks the platform at each call and caches nothing, so a change of player shows at once. Like the
// three getters below, it gives none while no platform has been created.
std::optional<PlayerInfo> ZyvoManager::GetPlayerInfo() const {
    return _platform ? _platform->GetPlayerInfo() : std::nullopt;
}

std::optional<std::string> ZyvoManager::GetPlayerToken() const {
    auto info = _platform ? _platform->GetPlayerInfo() : std::nullopt;
    return info ? std::optional<std::string>(info->playerToken) : std::nullopt;
}

std::optional<std::string> ZyvoManager::GetPlayerName() const {
    auto info = _platform ? _platform->GetPlayerInfo() : std::nullopt;
    return info ? std::optional<std::string>(info->playerName) : std::nullopt;
}

std::optional<std::string> ZyvoManager::GetPlayerDid() const {
    auto info = _platform ? _platform->GetPlayerInfo() : std::nullopt;
    return info ? std::optional<std::string>(info->did) : std::nullopt;
}

// A kind with no entry and a kind stored as false give the same answer.
bool ZyvoManager::IsIntegrated(ProviderType kind) const {
    bool linked = false;
    // TryGetValue has to come first, since it fills linked; the right-hand side is evaluated only
    // when the key was found.
    return _providerIntegrationStates.TryGetValue(kind, linked) && linked;
}

std::vector<ZyvoManager::ProviderType> ZyvoManager::GetProviderTypeList() {
    return ZyvoPlatform::GetProviderTypeList();
}

// The one place that writes a single entry, so observers added by SubscribeIntegrated hear of each
// link and unlink the class records.
void ZyvoManager::SetIntegrated(ProviderType kind, bool value) {
    _providerIntegrationStates.Set(kind, value);
}

// Rebuilds the table from the platform's player information, with one entry for each listed kind,
// including the unlinked ones. A player linked to the second of two kinds gives false, true;
// without player information every entry is false.
void ZyvoManager::RefreshIntegratedProviders() {
    _providerIntegrationStates.Clear();
    auto info = Platform().GetPlayerInfo();
    for (ProviderType kind : GetProviderTypeList())
        SetIntegrated(kind, info && info->providerInfoData.contains(kind));
}

// The subscriptions hold copies of kind and action and do not use the service itself. What the
// action captures must therefore stay valid until the caller disposes them.
std::optional<std::vector<engine::rx::Subscription>> ZyvoManager::SubscribeIntegrated(
    ProviderType kind, std::function<void(bool)> action) {
    if (!action) {
        Logger::LogError("SubscribeIntegrated: action is null");
        return std::nullopt;
    }
    auto info = Platform().GetPlayerInfo();
    // Written before the subscriptions exist. Done after them, this write could trigger the action
    // by itself, and the direct call below would report the same value twice.
    SetIntegrated(kind, info && info->providerInfoData.contains(kind));
    action(IsIntegrated(kind));
    std::vector<engine::rx::Subscription> subscriptions;
    subscriptions.push_back(_providerIntegrationStates.ObserveAdd().Subscribe([kind, action](const auto& e) {
        if (e.Key == kind) action(e.Value);
    }));
    subscriptions.push_back(
        _providerIntegrationStates.ObserveReplace().Subscribe([kind, action](const auto& e) {
            if (e.Key == kind) action(e.NewValue);
        }));
    // A removed entry is reported as false, matching what IsIntegrated answers for a missing key.
    subscriptions.push_back(
        _providerIntegrationStates.ObserveRemove().Subscribe([kind, action](const auto& e) {
            if (e.Key == kind) action(false);
        }));
    return subscriptions;
}

// Ends in one of three ways: linked, conflict settled through ShowConflictPopup, or failed. An
// exit chosen in the conflict dialog comes back as a result with all flags false.
engine::Task<ZyvoManager::ConnectResult> ZyvoManager::Connect(ProviderType kind) {
    return RunOwned([this, kind]() -> engine::Task<ConnectResult> {
        using Reply = std::pair<SdkResult, std::optional<PlayerInfo>>;
        TaskCompletionSource<Reply> done;
        Platform().Connect(kind, [done](SdkResult result, std::optional<PlayerInfo> other) mutable {
            done.TrySetResult(Reply{std::move(result), std::move(other)});
        });
        auto [result, other] = co_await done.GetTask();
        if (result.detailCode == DetailCode::Success) {
            // Reads the whole table again and does not just set this kind, so it matches what the
            // platform now holds. The player is the same, hence no change of player and no cloud
            // load in the result.
            RefreshIntegratedProviders();
            co_return ConnectResult{true, false, false};
        }
        // The dialog needs the other player's information. A conflict reported without it takes
        // the failure path below.
        if (result.detailCode == DetailCode::AccountConflict && other) {
            ConnectResult handled = co_await ShowConflictPopup(*other);
            Logger::Log(std::string("handleResult.success: ") + (handled.success ? "True" : "False"));
            // After a switch the table still describes the former player. When the current player
            // is kept, the links have not moved and the table stays as it is.
            if (handled.playerChanged) RefreshIntegratedProviders();
            co_return handled;
        }
        Logger::LogError("Connect failed: " + std::to_string(result.detailCode));
        co_return ConnectResult{};
    });
}

// Fills the result step by step from all-false defaults, so an early return leaves the flags that
// say how far it got. Reads and parsing that fail are logged and not passed on as errors.
engine::Task<ZyvoManager::ConflictInfo> ZyvoManager::CreateConflictInfo(PlayerInfo playerInfo) {
    // The read is the one LoadDataFromCloudForTarget makes, kept here whole so that a failed read is
    // told apart from a player who has no record: only the latter may skip loading after a switch.
    ConflictInfo out;
    engine::sdk::ConflictPreview preview(playerInfo.playerId);
    core::CloudValueReply reply =
        co_await core::Services::Get<core::ICloudStore>().GetUserData("PlayerSaveData", playerInfo.playerId);
    // Returns with noRecord still false: a failed read says nothing about whether the record
    // exists.
    if (reply.result && !reply.result->IsSuccess()) {
        Logger::LogError(reply.result->codeName);
        Logger::LogError(reply.result->message);
        co_return out;
    }
    if (!reply.value || reply.value->empty()) {
        Logger::LogWarningFormat(nullptr, "{0}에 해당하는 데이터가 없습니다.", playerInfo.playerId);
        // A failed result has already returned above, so a result present here is a success and
        // proves there is no record. A reply with no result at all proves nothing and leaves the
        // flag false.
        out.noRecord = reply.result.has_value();
        co_return out;
    }
    // The preview is built in a local and published last, with dataShown after it. If parsing or a
    // conversion throws halfway, the caller sees dataShown false and no half-filled preview.
    try {
        auto record = SaveNLoadManager::GetDataFromRawFileString<Data::PlayerData>(*reply.value);
        // A value was found but gave no record, so noRecord stays false and the save is still to
        // be loaded after a switch.
        if (!record) co_return out;
        preview.AddInfo("Player Lv", static_cast<std::int64_t>(record->GetLevel()));
        preview.AddInfo("Coin", ExtendClass::ToNumber(record->GetCoin()));
        preview.AddInfo("Gem", ExtendClass::ToNumber(record->GetGem()));
        out.preview = std::move(preview);
        out.dataShown = true;
    } catch (const std::exception& e) {
        Logger::LogError(e);
    }
    co_return out;
}

// Reads the other player's save before opening the dialog, because the dialog takes its preview
// when it opens. A failed read does not stop it; the dialog then opens without a preview.
engine::Task<ZyvoManager::ConnectResult> ZyvoManager::ShowConflictPopup(PlayerInfo playerInfo) {
    return RunOwned([this, playerInfo = std::move(playerInfo)]() -> engine::Task<ConnectResult> {
        ConflictInfo info = co_await CreateConflictInfo(playerInfo);
        // Named first: a temporary inside the awaited expression is not safe with every compiler.
        std::optional<engine::sdk::ConflictPreview> preview;
        if (info.dataShown) preview = info.preview;
        SdkResult result = co_await OpenConflictDialog(std::move(preview));
        // The empty result tells Connect that nothing changed, so it does not refresh the table
        // while the game is ending.
        if (IsExitCondition(result)) {
            GameManager::ExitGame();
            co_return ConnectResult{};
        }
        bool playerChanged = false;
        // The detail code decides playerChanged and with it the load. With a switch after a failed
        // read, playerChanged is true and noRecord false, so the load is requested; after a switch
        // with a proven missing record it is not.
        const bool success = HandleConflictResult(result, playerChanged);
        // The other player's save is loaded unless the read succeeded and found none.
        co_return ConnectResult{success, playerChanged, playerChanged && !info.noRecord};
    });
}

// The two outputs are independent: the return value comes from IsSuccess(), playerChanged from the
// detail code alone. The out parameter is reset first, so a value left by the caller cannot
// survive. A detail code other than the two conflict outcomes is logged.
bool ZyvoManager::HandleConflictResult(const SdkResult& result, bool& playerChanged) {
    Logger::Log("Handle Conflict Result: " + std::to_string(result.detailCode) + " / " +
                (result.IsSuccess() ? "True" : "False"));
    playerChanged = false;
    if (result.detailCode == DetailCode::ConflictSwitchedPlayer)
        playerChanged = true;
    else if (result.detailCode != DetailCode::ConflictKeptPlayer)
        Logger::LogError(std::to_string(result.detailCode));
    return result.IsSuccess();
}

// Wider than IsExit(): an unregistered device counts too. Both conflict paths use it, while set-up
// and implicit sign-in test IsExit() alone.
bool ZyvoManager::IsExitCondition(const SdkResult& result) {
    return result.IsExit() || result.detailCode == DetailCode::DeviceNotRegistered;
}

// Unlinks unless this would take the player's last link. The refusal popup is not awaited, so the
// caller gets false while it is still on screen.
engine::Task<bool> ZyvoManager::Disconnect(ProviderType kind) {
    return RunOwned([this, kind]() -> engine::Task<bool> {
        auto info = Platform().GetPlayerInfo();
        // Counts the platform's own list, since the table also holds entries for unlinked kinds
        // and its size says nothing. Without player information the request goes on to the
        // platform, which then decides.
        if (info && info->providerInfoData.size() == 1) {
            core::YesSetting setting;
            setting.content = Localization::Extend::ToLocalize("must_keep_account");
            core::Services::Get<core::IGenericPopups>().ShowYes(std::move(setting));
            co_return false;
        }
        TaskCompletionSource<SdkResult> done;
        Platform().Disconnect(kind,
                              [done](SdkResult result) mutable { done.TrySetResult(std::move(result)); });
        SdkResult result = co_await done.GetTask();
        if (result.detailCode == DetailCode::Success) {
            // The other links are unaffected by an unlink, so one entry is patched and no refresh
            // is made.
            SetIntegrated(kind, false);
            co_return true;
        }
        Logger::LogError("Disconnect failed: " + std::to_string(result.detailCode));
        co_return false;
    });
}

// Success only makes sign-in due again; _isInitialized stays true. To get a new player, the caller
// has to use Reset and then StartProcess, and set-up is not repeated.
engine::Task<bool> ZyvoManager::PlayerDelete() {
    return RunOwned([this]() -> engine::Task<bool> {
        TaskCompletionSource<SdkResult> done;
        Platform().DeletePlayer([done](SdkResult result) mutable { done.TrySetResult(std::move(result)); });
        SdkResult result = co_await done.GetTask();
        if (result.detailCode == DetailCode::Success) {
            _isLogIn = false;
            co_return true;
        }
        Logger::LogError(std::to_string(result.detailCode));
        co_return false;
    });
}

// The store operations keep no reference to the service past their first step: the platform's
// answer is decoded by the routine alone, so a service destroyed meanwhile is never touched.

engine::Task<std::optional<zyvo::ResultAPI>> ZyvoManager::SetGameData(std::string key, std::string value) {
    // Platform() is called while the captures are built, so the platform exists before the routine
    // runs. The key and value are moved in because the routine outlives this call's parameters.
    return RunOwned([platform = &Platform(), key = std::move(key),
                     value = std::move(value)]() -> engine::Task<std::optional<zyvo::ResultAPI>> {
        TaskCompletionSource<SdkResult> done;
        platform->SetGameData(key, CloudValueEncoding::CompressString(value),
                              [done](SdkResult result) mutable { done.TrySetResult(std::move(result)); });
        // The optional is filled on failure as well, so callers must look at the success flag
        // inside and not only at whether a result is present.
        co_return ToResultAPI(co_await done.GetTask());
    });
}

engine::Task<std::optional<zyvo::ResultAPI>> ZyvoManager::SetGameData(
    std::map<std::string, std::string> map) {
    return RunOwned(
        [platform = &Platform(), map = std::move(map)]() -> engine::Task<std::optional<zyvo::ResultAPI>> {
            std::map<std::string, std::string> encoded;
            for (const auto& [key, value] : map)
                encoded.emplace(key, CloudValueEncoding::CompressString(value));
            TaskCompletionSource<SdkResult> done;
            platform->SetGameData(std::move(encoded),
                                  [done](SdkResult result) mutable { done.TrySetResult(std::move(result)); });
            co_return ToResultAPI(co_await done.GetTask());
        });
}

engine::Task<core::CloudValueReply> ZyvoManager::GetMyGameData(std::string key) {
    return RunOwned([platform = &Platform(), key = std::move(key)]() -> engine::Task<core::CloudValueReply> {
        using Reply = std::pair<SdkResult, std::optional<std::string>>;
        TaskCompletionSource<Reply> done;
        platform->GetGameData(key, [done](SdkResult result, std::optional<std::string> value) mutable {
            done.TrySetResult(Reply{std::move(result), std::move(value)});
        });
        auto [result, value] = co_await done.GetTask();
        // Decoded whatever the result says; a missing value stays missing.
        if (value) value = CloudValueEncoding::ParseDataStoreValue(*value);
        // The result goes along with the value, so a caller can tell a failed read from a key that
        // has no value.
        co_return core::CloudValueReply{ToResultAPI(result), std::move(value)};
    });
}

engine::Task<core::CloudMapReply> ZyvoManager::GetAllMyGameData() {
    return RunOwned([platform = &Platform()]() -> engine::Task<core::CloudMapReply> {
        using Values = std::optional<std::map<std::string, std::string>>;
        using Reply = std::pair<SdkResult, Values>;
        TaskCompletionSource<Reply> done;
        platform->GetMyGameData([done](SdkResult result, Values values) mutable {
            done.TrySetResult(Reply{std::move(result), std::move(values)});
        });
        auto [result, values] = co_await done.GetTask();
        // Values are replaced in place through the reference and keys stay untouched. When the
        // platform gives no map, the reply has none either, which differs from an empty map.
        if (values)
            for (auto& [key, value] : *values) value = CloudValueEncoding::ParseDataStoreValue(value);
        co_return core::CloudMapReply{ToResultAPI(result), std::move(values)};
    });
}

// The platform answers for a key with a map from player id to value, and this picks one entry.
// With entries for 7 and 9, asking for 9 decodes the second, while asking for 5 gives no value but
// still returns the platform's result.
engine::Task<core::CloudValueReply> ZyvoManager::GetUserData(std::string key, std::int64_t playerId) {
    return RunOwned(
        [platform = &Platform(), key = std::move(key), playerId]() -> engine::Task<core::CloudValueReply> {
            using Values = std::optional<std::map<std::int64_t, std::string>>;
            using Reply = std::pair<SdkResult, Values>;
            TaskCompletionSource<Reply> done;
            // The middle argument is left unnamed because the reply does not use it.
            platform->GetUsersGameData(key, [done](SdkResult result, std::string, Values values) mutable {
                done.TrySetResult(Reply{std::move(result), std::move(values)});
            });
            auto [result, values] = co_await done.GetTask();
            std::optional<std::string> value;
            if (values)
                if (auto it = values->find(playerId); it != values->end())
                    value = CloudValueEncoding::ParseDataStoreValue(it->second);
            co_return core::CloudValueReply{ToResultAPI(result), std::move(value)};
        });
}
