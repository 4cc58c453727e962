#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "platform/engine/Debug.h"
#include "platform/sdk/DeviceId.h"
#include "platform/sdk/ZyvoPlatform.h"
#include "support/TestEngine.h"

using namespace engine::sdk;
using testing_support::TempDir;
using testing_support::TestEngine;
using Values = std::map<std::string, std::string>;

namespace {

// Restores a process-wide environment variable.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class ZyvoPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedSettings_ = engine::Settings::All();
        engine::Settings::SetForTests(nlohmann::json::object());
    }
    void TearDown() override { engine::Settings::SetForTests(savedSettings_); }

    std::unique_ptr<ZyvoPlatform> Device(const std::string& folder) {
        return std::make_unique<ZyvoPlatform>(
            ZyvoPlatform::Options{dir.Path() / folder, dir.Path() / "platform.sqlite"});
    }
    void Faults(nlohmann::json faults) {
        engine::Settings::SetForTests({{"platform", {{"faults", std::move(faults)}}}});
    }

    SdkResult SetUpDevice(ZyvoPlatform& sdk) {
        std::optional<SdkResult> got;
        sdk.Setup([&](SdkResult r) { got = r; });
        engine.RunFrames(1);
        EXPECT_TRUE(got.has_value());
        return got.value_or(SdkResult{});
    }
    std::pair<SdkResult, std::optional<PlayerInfo>> SignIn(ZyvoPlatform& sdk) {
        std::optional<std::pair<SdkResult, std::optional<PlayerInfo>>> got;
        sdk.SignInImplicit([&](SdkResult r, std::optional<PlayerInfo> info) { got.emplace(r, info); });
        engine.RunFrames(1);
        EXPECT_TRUE(got.has_value());
        return got.value_or(std::pair<SdkResult, std::optional<PlayerInfo>>{});
    }
    // A set-up, signed-in device.
    std::unique_ptr<ZyvoPlatform> SignedIn(const std::string& folder) {
        auto sdk = Device(folder);
        EXPECT_TRUE(SetUpDevice(*sdk).IsSuccess());
        EXPECT_TRUE(SignIn(*sdk).first.IsSuccess());
        return sdk;
    }
    SdkResult Set(ZyvoPlatform& sdk, Values values) {
        std::optional<SdkResult> got;
        sdk.SetGameData(std::move(values), [&](SdkResult r) { got = r; });
        engine.RunFrames(1);
        return got.value_or(SdkResult::Failure(ResultCode::InternalFailure, -1, "no answer"));
    }
    std::pair<SdkResult, std::optional<std::string>> Get(ZyvoPlatform& sdk, const std::string& key) {
        std::optional<std::pair<SdkResult, std::optional<std::string>>> got;
        sdk.GetGameData(key, [&](SdkResult r, std::optional<std::string> v) { got.emplace(r, v); });
        engine.RunFrames(1);
        return got.value();
    }
    std::pair<SdkResult, std::optional<Values>> GetMine(ZyvoPlatform& sdk) {
        std::optional<std::pair<SdkResult, std::optional<Values>>> got;
        sdk.GetMyGameData([&](SdkResult r, std::optional<Values> v) { got.emplace(r, v); });
        engine.RunFrames(1);
        return got.value();
    }
    std::pair<SdkResult, std::optional<std::map<std::int64_t, std::string>>> GetUsers(
        ZyvoPlatform& sdk, const std::string& key) {
        std::optional<std::pair<SdkResult, std::optional<std::map<std::int64_t, std::string>>>> got;
        sdk.GetUsersGameData(
            key, [&](SdkResult r, std::string k, std::optional<std::map<std::int64_t, std::string>> v) {
                EXPECT_EQ(k, key);
                got.emplace(r, v);
            });
        engine.RunFrames(1);
        return got.value();
    }

    TestEngine engine;
    TempDir dir;

private:
    nlohmann::json savedSettings_;
};

TEST_F(ZyvoPlatformTest, TwoDataFoldersAreTwoDevicesAndTwoPlayersInOneDatabase) {
    auto a = SignedIn("device-a");
    auto b = SignedIn("device-b");
    ASSERT_TRUE(a->GetPlayerInfo() && b->GetPlayerInfo());
    EXPECT_NE(a->GetPlayerInfo()->playerId, b->GetPlayerInfo()->playerId);
    EXPECT_NE(a->GetPlayerInfo()->did, b->GetPlayerInfo()->did);
    EXPECT_GT(a->GetPlayerInfo()->playerId, 0);

    // Each folder keeps its device id, so the same folder signs in as the same player next time.
    std::ifstream idFile(dir.Path() / "device-a" / DeviceId::FileName);
    std::string storedId;
    idFile >> storedId;
    EXPECT_EQ(storedId, a->GetPlayerInfo()->did);
    const auto firstId = a->GetPlayerInfo()->playerId;
    a.reset();
    auto again = SignedIn("device-a");
    EXPECT_EQ(again->GetPlayerInfo()->playerId, firstId);
}

TEST_F(ZyvoPlatformTest, AnswersArriveOnTheNextFrameNeverInsideTheCall) {
    auto sdk = Device("d");
    bool answered = false;
    sdk->Setup([&](SdkResult) { answered = true; });
    EXPECT_FALSE(answered);
    engine.RunFrames(1);
    EXPECT_TRUE(answered);

    answered = false;
    sdk->SignInImplicit([&](SdkResult, std::optional<PlayerInfo>) { answered = true; });
    EXPECT_FALSE(answered);
    EXPECT_TRUE(sdk->GetPlayerInfo().has_value());  // the work itself is done at once
    engine.RunFrames(1);
    EXPECT_TRUE(answered);
}

TEST_F(ZyvoPlatformTest, SetGetOneAllAndOtherPlayersKeys) {
    auto a = SignedIn("a");
    auto b = SignedIn("b");
    const auto idA = a->GetPlayerInfo()->playerId;
    const auto idB = b->GetPlayerInfo()->playerId;

    EXPECT_TRUE(Set(*a, {{"PlayerSaveData", "pa"}, {"OptionSaveData", "oa"}}).IsSuccess());
    std::optional<SdkResult> single;
    a->SetGameData("FoodSaveData", "fa", [&](SdkResult r) { single = r; });
    engine.RunFrames(1);
    ASSERT_TRUE(single && single->IsSuccess());
    EXPECT_TRUE(Set(*b, {{"PlayerSaveData", "pb"}}).IsSuccess());

    EXPECT_EQ(Get(*a, "PlayerSaveData").second, "pa");
    EXPECT_EQ(Get(*b, "PlayerSaveData").second, "pb");
    // An absent key reads as the empty text, successfully.
    auto absent = Get(*b, "OptionSaveData");
    EXPECT_TRUE(absent.first.IsSuccess());
    EXPECT_EQ(absent.second, "");

    EXPECT_EQ(GetMine(*a).second,
              (Values{{"FoodSaveData", "fa"}, {"OptionSaveData", "oa"}, {"PlayerSaveData", "pa"}}));
    EXPECT_EQ(GetMine(*b).second, (Values{{"PlayerSaveData", "pb"}}));

    auto users = GetUsers(*b, "PlayerSaveData");
    EXPECT_TRUE(users.first.IsSuccess());
    EXPECT_EQ(users.second, (std::map<std::int64_t, std::string>{{idA, "pa"}, {idB, "pb"}}));
    EXPECT_EQ(GetUsers(*b, "OptionSaveData").second, (std::map<std::int64_t, std::string>{{idA, "oa"}}));
}

TEST_F(ZyvoPlatformTest, DataCallsBeforeSetUpOrSignInFailWithoutTouchingTheStore) {
    auto sdk = Device("d");
    auto beforeSetup = Get(*sdk, "k");
    EXPECT_FALSE(beforeSetup.first.IsSuccess());
    EXPECT_EQ(beforeSetup.first.code, static_cast<int>(ResultCode::NotInitialized));
    EXPECT_FALSE(SignIn(*sdk).first.IsSuccess());

    ASSERT_TRUE(SetUpDevice(*sdk).IsSuccess());
    auto beforeSignIn = Set(*sdk, {{"k", "v"}});
    EXPECT_FALSE(beforeSignIn.IsSuccess());
    EXPECT_EQ(beforeSignIn.code, static_cast<int>(ResultCode::NotSignedIn));
    EXPECT_EQ(beforeSignIn.CodeName(), "NOT_SIGNED_IN");
    EXPECT_FALSE(GetMine(*sdk).second.has_value());
}

TEST_F(ZyvoPlatformTest, FaultScriptsFailCallsAsWritten) {
    auto sdk = SignedIn("d");
    ASSERT_TRUE(Set(*sdk, {{"k", "old"}}).IsSuccess());

    struct Case {
        const char* fault;
        ResultCode code;
    };
    for (auto c : {Case{"network", ResultCode::NetworkFailure}, Case{"fail", ResultCode::ServerFailure},
                   Case{"exit", ResultCode::NeedExit}}) {
        SCOPED_TRACE(c.fault);
        Faults({{"setGameData", c.fault},
                {"getGameData", c.fault},
                {"getMyGameData", c.fault},
                {"getUsersGameData", c.fault}});
        auto set = Set(*sdk, {{"k", "new"}});
        EXPECT_FALSE(set.IsSuccess());
        EXPECT_EQ(set.code, static_cast<int>(c.code));
        EXPECT_LT(set.detailCode, 0);
        EXPECT_EQ(Get(*sdk, "k").first.code, static_cast<int>(c.code));
        EXPECT_FALSE(GetMine(*sdk).second.has_value());
        EXPECT_FALSE(GetUsers(*sdk, "k").second.has_value());
    }

    // A failed write wrote nothing.
    Faults(nlohmann::json::object());
    EXPECT_EQ(Get(*sdk, "k").second, "old");
}

TEST_F(ZyvoPlatformTest, AFaultListAppliesCallByCallThenCallsSucceed) {
    Faults({{"signIn", {"network", "fail", "ok", "fail"}}});
    auto sdk = Device("d");
    ASSERT_TRUE(SetUpDevice(*sdk).IsSuccess());
    std::vector<int> codes;
    for (int i = 0; i < 6; ++i) {
        auto [result, info] = SignIn(*sdk);
        codes.push_back(result.code);
        EXPECT_EQ(info.has_value(), result.IsSuccess());
    }
    EXPECT_EQ(codes, (std::vector<int>{-5, static_cast<int>(ResultCode::ServerFailure), 0,
                                       static_cast<int>(ResultCode::ServerFailure), 0, 0}));
}

TEST_F(ZyvoPlatformTest, AnUnusableDatabaseFailsSetUpWithAResult) {
    const auto blocker = dir.Path() / "not-a-folder";
    std::ofstream(blocker) << "x";
    ZyvoPlatform sdk(ZyvoPlatform::Options{dir.Path() / "d", blocker / "platform.sqlite"});
    std::optional<SdkResult> got;
    sdk.Setup([&](SdkResult r) { got = r; });
    engine.RunFrames(1);
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->IsSuccess());
    EXPECT_EQ(got->code, static_cast<int>(ResultCode::InternalFailure));
    EXPECT_FALSE(sdk.IsSetup());
}

TEST_F(ZyvoPlatformTest, DatabasePathComesFromTheEnvironmentThenTheSettingThenTheDefault) {
    {
        ScopedEnv noEnv(ZyvoPlatform::DatabaseEnv, nullptr);
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(ZyvoPlatform::DatabasePathFromSettings(), "/xdg/data/tibbelot-platform/platform.sqlite");
        engine::Settings::SetForTests({{"platform", {{"standInDatabase", "/from/settings.sqlite"}}}});
        EXPECT_EQ(ZyvoPlatform::DatabasePathFromSettings(), "/from/settings.sqlite");
        ScopedEnv env(ZyvoPlatform::DatabaseEnv, "/from/env.sqlite");
        EXPECT_EQ(ZyvoPlatform::DatabasePathFromSettings(), "/from/env.sqlite");
    }
}

TEST_F(ZyvoPlatformTest, ADamagedDeviceIdIsReplacedAndKept) {
    std::filesystem::create_directories(dir.Path() / "d");
    std::ofstream(dir.Path() / "d" / DeviceId::FileName) << "bad id with spaces\n";
    engine::ScopedLogCapture log;
    const std::string id = DeviceId::LoadOrCreate(dir.Path() / "d");
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "damaged"));
    EXPECT_EQ(DeviceId::LoadOrCreate(dir.Path() / "d"), id);
    EXPECT_NE(DeviceId::LoadOrCreate(dir.Path() / "other"), id);
}

}  // namespace
