#pragma once
#include "core/services/ICloudStore.h"

namespace services {

// The core's cloud data store, answered by ZyvoManager while it exists; without it, the Null answers.
class CloudStoreService : public core::NullCloudStore {
public:
    std::int64_t GetPlayerID() override;
    engine::Task<std::optional<zyvo::ResultAPI>> SetGameData(
        std::map<std::string, std::string> values) override;
    engine::Task<core::CloudValueReply> GetMyGameData(std::string key) override;
    engine::Task<core::CloudMapReply> GetAllMyGameData() override;
    engine::Task<core::CloudValueReply> GetUserData(std::string key, std::int64_t playerId) override;
};

}  // namespace services
