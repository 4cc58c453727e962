#include "services/ZyvoManager.h"

#include <string>
#include <tuple>

#include "core/Logger.h"
#include "core/boot/GameManager.h"
#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "platform/engine/Ref.h"
#include "platform/sdk/ZyvoPlatform.h"

using CustomLogger::Logger;
using engine::TaskCompletionSource;
using engine::sdk::SdkResult;
using engine::sdk::ZyvoPlatform;

ZyvoManager::ZyvoManager() = default;
ZyvoManager::~ZyvoManager() = default;

std::shared_ptr<CustomizableAsyncOperation> ZyvoManager::GetAsyncOperation() {
    engine::Ref<ZyvoManager> self(this);
    return CustomizableAsyncOperation::Create([self] { return self && self->_isInitialized; },
                                              [self] { return self ? self->_initProgress : 0.f; });
}

void ZyvoManager::StartProcess() {
    if (_initialization.Valid() && !_initialization.IsDone()) return;
    _initialization = StartRoutine([this] { return Initialize(); });
}

void ZyvoManager::Reset() {
    _initProgress = 0.f;
    _isInitialized = false;
}

std::int64_t ZyvoManager::GetPlayerID() const {
    if (!_platform) return -1;
    auto info = _platform->GetPlayerInfo();
    return info ? info->playerId : -1;
}

ZyvoPlatform& ZyvoManager::Platform() {
    if (!_platform) _platform = std::make_unique<ZyvoPlatform>(ZyvoPlatform::FromSettings());
    return *_platform;
}

zyvo::ResultAPI ZyvoManager::ToResultAPI(const SdkResult& result) {
    return zyvo::ResultAPI{result.code, result.detailCode, result.CodeName(), result.message,
                           result.IsSuccess()};
}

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

engine::Task<SdkResult> ZyvoManager::SetupAccount() {
    TaskCompletionSource<SdkResult> done;
    Platform().Setup([done](SdkResult result) mutable { done.TrySetResult(std::move(result)); });
    co_return co_await done.GetTask();
}

engine::Task<ZyvoManager::SignInResultWrapper> ZyvoManager::LogIn() {
    TaskCompletionSource<SignInResultWrapper> done;
    Platform().SignInImplicit([done](SdkResult result, std::optional<engine::sdk::PlayerInfo> info) mutable {
        done.TrySetResult(SignInResultWrapper{std::move(result), std::move(info)});
    });
    co_return co_await done.GetTask();
}

// One attempt after another until both set-up and sign-in have succeeded. The network popup
// ("please_check_internet" with "retry") needs the popup layer; until it exists a network failure
// is retried after the same delay as any other failure.
engine::Task<> ZyvoManager::Initialize() {
    for (;;) {
        if (_isInitialized) co_return;
        _initProgress = 0.f;
        ApplyConfiguration();

        if (!_isSetup) {
            SdkResult setup = co_await SetupAccount();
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
                Logger::LogError("SDKSetup failed: " + std::to_string(setup.code) + " / " + setup.message);
                co_await engine::Seconds(RetryDelaySeconds);
                continue;
            }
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
            if (!signIn.Result.IsSuccess()) {
                co_await engine::Seconds(RetryDelaySeconds);
                Logger::LogError("Login failed: " + std::to_string(signIn.Result.code) + " / " +
                                 signIn.Result.message);
                continue;
            }
            _isLogIn = true;
        }

        _isInitialized = true;
        _initProgress = 1.f;
        co_return;
    }
}

// The store operations keep no reference to the service past their first step: the platform's
// answer is decoded by the routine alone, so a service destroyed meanwhile is never touched.

engine::Task<std::optional<zyvo::ResultAPI>> ZyvoManager::SetGameData(std::string key, std::string value) {
    return RunOwned([platform = &Platform(), key = std::move(key),
                     value = std::move(value)]() -> engine::Task<std::optional<zyvo::ResultAPI>> {
        TaskCompletionSource<SdkResult> done;
        platform->SetGameData(key, CloudValueEncoding::CompressString(value),
                              [done](SdkResult result) mutable { done.TrySetResult(std::move(result)); });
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
        if (values)
            for (auto& [key, value] : *values) value = CloudValueEncoding::ParseDataStoreValue(value);
        co_return core::CloudMapReply{ToResultAPI(result), std::move(values)};
    });
}

engine::Task<core::CloudValueReply> ZyvoManager::GetUserData(std::string key, std::int64_t playerId) {
    return RunOwned(
        [platform = &Platform(), key = std::move(key), playerId]() -> engine::Task<core::CloudValueReply> {
            using Values = std::optional<std::map<std::int64_t, std::string>>;
            using Reply = std::pair<SdkResult, Values>;
            TaskCompletionSource<Reply> done;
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
