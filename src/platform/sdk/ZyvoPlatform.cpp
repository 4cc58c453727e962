#include "platform/sdk/ZyvoPlatform.h"

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "platform/engine/Debug.h"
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

// One thread that runs the database work in the order of the calls.
class ZyvoPlatform::Worker {
public:
    Worker() : thread_([this] { Loop(); }) {}
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();  // queued work still runs: a cloud save asked for is not dropped
    }
    void Push(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_all();
    }
    void Drain() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }

private:
    void Loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            lock.unlock();
            job();
            lock.lock();
            busy_ = false;
            if (jobs_.empty()) idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: started once the rest exists
};

namespace {

// A fault of a local file is the player's to mend; a busy database or anything else may pass.
SdkResult FailureOf(const std::exception& e, std::int32_t detail) {
    if (const auto* db = dynamic_cast<const PlatformDatabaseError*>(&e); db && !db->IsBusy())
        return SdkResult::Failure(ResultCode::InternalFailure, DetailCode::LocalStoreFault, e.what());
    if (dynamic_cast<const DeviceIdError*>(&e))
        return SdkResult::Failure(ResultCode::InternalFailure, DetailCode::LocalStoreFault, e.what());
    return SdkResult::Failure(ResultCode::InternalFailure, detail, e.what());
}

// Every live platform, for DrainAll. Main thread only, like the platforms themselves.
std::vector<ZyvoPlatform*>& LivePlatforms() {
    static std::vector<ZyvoPlatform*> live;
    return live;
}

}  // namespace

ZyvoPlatform::ZyvoPlatform(Options options) : options_(std::move(options)) {
    LivePlatforms().push_back(this);
}

ZyvoPlatform::~ZyvoPlatform() {
    std::erase(LivePlatforms(), this);
}

void ZyvoPlatform::DrainAll() {
    for (ZyvoPlatform* platform : LivePlatforms()) platform->Drain();
}

void ZyvoPlatform::Deliver(std::function<void()> fn) {
    if (auto* engine = Engine::Current())
        engine->Post(std::move(fn));
    else
        fn();
}

void ZyvoPlatform::Run(std::function<std::function<void()>(Backend&)> work) {
    Engine* engine = Engine::Current();
    if (!engine) {
        work(backend_)();
        return;
    }
    if (!worker_) worker_ = std::make_unique<Worker>();
    worker_->Push([this, engine, work = std::move(work)] {
        std::function<void()> answer;
        try {
            answer = work(backend_);
        } catch (const std::exception& e) {
            // The work catches its own faults; this is a last guard so the worker never dies.
            Debug::LogError(std::string("Platform stand-in: ") + e.what());
            return;
        }
        engine->Post(std::move(answer));
    });
}

void ZyvoPlatform::Drain() {
    if (worker_) worker_->Drain();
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
    if (!session_->isSetup)
        return SdkResult::Failure(ResultCode::NotInitialized, DetailCode::NotInitialized,
                                  "The SDK is not set up");
    if (!session_->player)
        return SdkResult::Failure(ResultCode::NotSignedIn, DetailCode::NotSignedIn, "No player is signed in");
    return std::nullopt;
}

void ZyvoPlatform::InitializePlugin() {}

void ZyvoPlatform::Configure(const SdkConfig& config) {
    config_ = config;
    ++configureCount_;
}

void ZyvoPlatform::Setup(ResultCallback callback) {
    if (auto fault = Fault("setup", DetailCode::SetupFailed)) {
        Deliver([callback = std::move(callback), result = *fault] { callback(result); });
        return;
    }
    if (session_->isSetup) {
        Deliver([callback = std::move(callback)] { callback(SdkResult::Ok()); });
        return;
    }
    Run([session = session_, options = options_, callback = std::move(callback)](Backend& backend) {
        SdkResult result;
        try {
            if (!backend.db) backend.db = std::make_unique<PlatformDatabase>(options.databaseFile);
            if (backend.deviceId.empty()) backend.deviceId = DeviceId::LoadOrCreate(options.dataFolder);
        } catch (const std::exception& e) {
            result = FailureOf(e, DetailCode::SetupFailed);
        }
        return std::function<void()>([session, callback, result] {
            if (result.IsSuccess()) session->isSetup = true;
            callback(result);
        });
    });
}

void ZyvoPlatform::SignInImplicit(SignInCallback callback) {
    auto answer = [callback](SdkResult result) {
        Deliver([callback, result] { callback(result, std::nullopt); });
    };
    if (auto fault = Fault("signIn", DetailCode::ImplicitSignInFailed)) return answer(*fault);
    if (!session_->isSetup)
        return answer(SdkResult::Failure(ResultCode::NotInitialized, DetailCode::NotInitialized,
                                         "The SDK is not set up"));
    Run([session = session_, callback = std::move(callback)](Backend& backend) {
        SdkResult result;
        std::optional<PlayerInfo> info;
        try {
            info = PlayerInfo{backend.db->FindOrCreatePlayerForDevice(backend.deviceId), backend.deviceId};
        } catch (const std::exception& e) {
            result = FailureOf(e, DetailCode::ImplicitSignInFailed);
        }
        return std::function<void()>([session, callback, result, info] {
            if (info) session->player = info;
            callback(result, info);
        });
    });
}

void ZyvoPlatform::SetGameData(std::string key, std::string value, ResultCallback callback) {
    std::map<std::string, std::string> one;
    one.emplace(std::move(key), std::move(value));
    SetGameData(std::move(one), std::move(callback));
}

void ZyvoPlatform::SetGameData(std::map<std::string, std::string> values, ResultCallback callback) {
    std::optional<SdkResult> refused = Fault("setGameData", DetailCode::StorageFailure);
    if (!refused) refused = RequirePlayer();
    if (refused) {
        Deliver([callback = std::move(callback), result = *refused] { callback(result); });
        return;
    }
    Run([player = session_->player->playerId, values = std::move(values),
         callback = std::move(callback)](Backend& backend) {
        SdkResult result;
        try {
            backend.db->SetValues(player, values);
        } catch (const std::exception& e) {
            result = SdkResult::Failure(ResultCode::InternalFailure, DetailCode::StorageFailure, e.what());
        }
        return std::function<void()>([callback, result] { callback(result); });
    });
}

void ZyvoPlatform::GetGameData(std::string key, ValueCallback callback) {
    std::optional<SdkResult> refused = Fault("getGameData", DetailCode::StorageFailure);
    if (!refused) refused = RequirePlayer();
    if (refused) {
        Deliver([callback = std::move(callback), result = *refused] { callback(result, std::nullopt); });
        return;
    }
    Run([player = session_->player->playerId, key = std::move(key),
         callback = std::move(callback)](Backend& backend) {
        SdkResult result;
        std::optional<std::string> value;
        try {
            value = backend.db->GetValue(player, key).value_or(std::string());
        } catch (const std::exception& e) {
            result = SdkResult::Failure(ResultCode::InternalFailure, DetailCode::StorageFailure, e.what());
        }
        return std::function<void()>([callback, result, value] { callback(result, value); });
    });
}

void ZyvoPlatform::GetMyGameData(MapCallback callback) {
    std::optional<SdkResult> refused = Fault("getMyGameData", DetailCode::StorageFailure);
    if (!refused) refused = RequirePlayer();
    if (refused) {
        Deliver([callback = std::move(callback), result = *refused] { callback(result, std::nullopt); });
        return;
    }
    Run([player = session_->player->playerId, callback = std::move(callback)](Backend& backend) {
        SdkResult result;
        std::optional<std::map<std::string, std::string>> values;
        try {
            values = backend.db->GetAllValues(player);
        } catch (const std::exception& e) {
            result = SdkResult::Failure(ResultCode::InternalFailure, DetailCode::StorageFailure, e.what());
        }
        return std::function<void()>([callback, result, values] { callback(result, values); });
    });
}

void ZyvoPlatform::GetUsersGameData(std::string key, UsersCallback callback) {
    std::optional<SdkResult> refused = Fault("getUsersGameData", DetailCode::StorageFailure);
    if (!refused) refused = RequirePlayer();
    if (refused) {
        Deliver([callback = std::move(callback), result = *refused, key = std::move(key)] {
            callback(result, key, std::nullopt);
        });
        return;
    }
    Run([key = std::move(key), callback = std::move(callback)](Backend& backend) {
        SdkResult result;
        std::optional<std::map<std::int64_t, std::string>> values;
        try {
            values = backend.db->GetValueOfAllPlayers(key);
        } catch (const std::exception& e) {
            result = SdkResult::Failure(ResultCode::InternalFailure, DetailCode::StorageFailure, e.what());
        }
        return std::function<void()>([callback, result, key, values] { callback(result, key, values); });
    });
}

}  // namespace engine::sdk
