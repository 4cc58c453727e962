#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/data/CloudReply.h"
#include "core/data/ResultAPI.h"
#include "platform/engine/Task.h"

namespace core {

// The publisher platform's cloud data store (ZyvoManager); values are plain document texts.
class ICloudStore {
public:
    virtual ~ICloudStore() = default;
    // The signed-in player's id; -1 when nobody is signed in.
    virtual std::int64_t GetPlayerID() = 0;
    virtual engine::Task<std::optional<zyvo::ResultAPI>> SetGameData(
        std::map<std::string, std::string> values) = 0;
    virtual engine::Task<CloudValueReply> GetMyGameData(std::string key) = 0;
    virtual engine::Task<CloudMapReply> GetAllMyGameData() = 0;
    virtual engine::Task<CloudValueReply> GetUserData(std::string key, std::int64_t playerId) = 0;

    // Without the platform service: no player (-1), and every call completes at once with a failed
    // result "NotAvailable".
    static ICloudStore& Null();
};

class NullCloudStore : public ICloudStore {
public:
    static zyvo::ResultAPI NotAvailable();

    std::int64_t GetPlayerID() override;
    engine::Task<std::optional<zyvo::ResultAPI>> SetGameData(
        std::map<std::string, std::string> values) override;
    engine::Task<CloudValueReply> GetMyGameData(std::string key) override;
    engine::Task<CloudMapReply> GetAllMyGameData() override;
    engine::Task<CloudValueReply> GetUserData(std::string key, std::int64_t playerId) override;
};

}  // namespace core
