#include "platform/sdk/ZyvoPlatform.h"

#include <cstdlib>
#include <exception>
#include <utility>

#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/DeviceId.h"
#include "platform/sdk/PlatformDatabase.h"

namespace engine::sdk {

std::filesystem::path ZyvoPlatform::DatabasePathFromSettings() {
    if (const char* env = std::getenv(DatabaseEnv); env && *env) return env;
    std::string fromSettings = Settings::Get<std::string>(DatabaseSetting, "");
    if (!fromSettings.empty()) return fromSettings;
    // Next to the game's own data folder, not inside it: every data folder shares this file.
    return std::filesystem::path(Application::DefaultDataPath()).parent_path() / "tibbelot-platform" /
           "platform.sqlite";
}

ZyvoPlatform::Options ZyvoPlatform::FromSettings() {
    return Options{Application::PersistentDataPath(), DatabasePathFromSettings()};
}

ZyvoPlatform::ZyvoPlatform(Options options) : options_(std::move(options)) {}
ZyvoPlatform::~ZyvoPlatform() = default;

void ZyvoPlatform::Deliver(std::function<void()> fn) {
    if (auto* engine = Engine::Current())
        engine->Post(std::move(fn));
    else
        fn();
}

std::optional<SdkResult> ZyvoPlatform::Fault(const std::string& operation, std::int32_t failDetail) {
    switch (faults_.Next(operation)) {
        case FaultKind::None:
            return std::nullopt;
        case FaultKind::Network:
            return SdkResult::Failure(ResultCode::NetworkFailure, DetailCode::NetworkUnreachable,
                                      "The network is unreachable");
        case FaultKind::Fail:
            return SdkResult::Failure(ResultCode::ServerFailure, failDetail,
                                      operation + " failed on the server");
        case FaultKind::Exit:
            return SdkResult::Failure(ResultCode::NeedExit, DetailCode::ExitRequested,
                                      "The platform requires the app to end");
    }
    return std::nullopt;
}

std::optional<SdkResult> ZyvoPlatform::RequirePlayer() const {
    if (!isSetup_)
        return SdkResult::Failure(ResultCode::NotInitialized, DetailCode::NotInitialized,
                                  "The SDK is not set up");
    if (!player_)
        return SdkResult::Failure(ResultCode::NotSignedIn, DetailCode::NotSignedIn, "No player is signed in");
    return std::nullopt;
}

void ZyvoPlatform::InitializePlugin() {}

void ZyvoPlatform::Configure(const SdkConfig& config) {
    config_ = config;
    ++configureCount_;
}

void ZyvoPlatform::Setup(ResultCallback callback) {
    SdkResult result;
    if (auto fault = Fault("setup", DetailCode::SetupFailed)) {
        result = *fault;
    } else if (!isSetup_) {
        try {
            if (!db_) db_ = std::make_unique<PlatformDatabase>(options_.databaseFile);
            if (deviceId_.empty()) deviceId_ = DeviceId::LoadOrCreate(options_.dataFolder);
            isSetup_ = true;
        } catch (const std::exception& e) {
            result = SdkResult::Failure(ResultCode::InternalFailure, DetailCode::SetupFailed, e.what());
        }
    }
    Deliver([callback = std::move(callback), result] { callback(result); });
}

void ZyvoPlatform::SignInImplicit(SignInCallback callback) {
    SdkResult result;
    if (auto fault = Fault("signIn", DetailCode::ImplicitSignInFailed)) {
        result = *fault;
    } else if (!isSetup_) {
        result = SdkResult::Failure(ResultCode::NotInitialized, DetailCode::NotInitialized,
                                    "The SDK is not set up");
    } else {
        try {
            player_ = PlayerInfo{db_->FindOrCreatePlayerForDevice(deviceId_), deviceId_};
        } catch (const std::exception& e) {
            result =
                SdkResult::Failure(ResultCode::InternalFailure, DetailCode::ImplicitSignInFailed, e.what());
        }
    }
    std::optional<PlayerInfo> info = result.IsSuccess() ? player_ : std::nullopt;
    Deliver([callback = std::move(callback), result, info = std::move(info)] { callback(result, info); });
}

void ZyvoPlatform::SetGameData(std::string key, std::string value, ResultCallback callback) {
    std::map<std::string, std::string> one;
    one.emplace(std::move(key), std::move(value));
    SetGameData(std::move(one), std::move(callback));
}

void ZyvoPlatform::SetGameData(std::map<std::string, std::string> values, ResultCallback callback) {
    SdkResult result;
    if (auto fault = Fault("setGameData", DetailCode::StorageFailure)) {
        result = *fault;
    } else if (auto missing = RequirePlayer()) {
        result = *missing;
    } else {
        try {
            db_->SetValues(player_->playerId, values);
        } catch (const std::exception& e) {
            result = SdkResult::Failure(ResultCode::InternalFailure, DetailCode::StorageFailure, e.what());
        }
    }
    Deliver([callback = std::move(callback), result] { callback(result); });
}

void ZyvoPlatform::GetGameData(std::string key, ValueCallback callback) {
    SdkResult result;
    std::optional<std::string> value;
    if (auto fault = Fault("getGameData", DetailCode::StorageFailure)) {
        result = *fault;
    } else if (auto missing = RequirePlayer()) {
        result = *missing;
    } else {
        try {
            value = db_->GetValue(player_->playerId, key).value_or(std::string());
        } catch (const std::exception& e) {
            result = SdkResult::Failure(ResultCode::InternalFailure, DetailCode::StorageFailure, e.what());
        }
    }
    Deliver([callback = std::move(callback), result, value = std::move(value)] { callback(result, value); });
}

void ZyvoPlatform::GetMyGameData(MapCallback callback) {
    SdkResult result;
    std::optional<std::map<std::string, std::string>> values;
    if (auto fault = Fault("getMyGameData", DetailCode::StorageFailure)) {
        result = *fault;
    } else if (auto missing = RequirePlayer()) {
        result = *missing;
    } else {
        try {
            values = db_->GetAllValues(player_->playerId);
        } catch (const std::exception& e) {
            result = SdkResult::Failure(ResultCode::InternalFailure, DetailCode::StorageFailure, e.what());
        }
    }
    Deliver(
        [callback = std::move(callback), result, values = std::move(values)] { callback(result, values); });
}

void ZyvoPlatform::GetUsersGameData(std::string key, UsersCallback callback) {
    SdkResult result;
    std::optional<std::map<std::int64_t, std::string>> values;
    if (auto fault = Fault("getUsersGameData", DetailCode::StorageFailure)) {
        result = *fault;
    } else if (auto missing = RequirePlayer()) {
        result = *missing;
    } else {
        try {
            values = db_->GetValueOfAllPlayers(key);
        } catch (const std::exception& e) {
            result = SdkResult::Failure(ResultCode::InternalFailure, DetailCode::StorageFailure, e.what());
        }
    }
    Deliver([callback = std::move(callback), result, key = std::move(key), values = std::move(values)] {
        callback(result, key, values);
    });
}

}  // namespace engine::sdk
