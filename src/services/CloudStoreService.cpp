/*
 * Forwards each cloud store call to ZyvoManager, or to the NullCloudStore base when there is no
 * instance. The manager is looked up on every call and never kept, so the answers switch as soon
 * as it appears or goes away.
 */
#include "services/CloudStoreService.h"

#include <utility>

#include "services/ZyvoManager.h"

namespace services {

std::int64_t CloudStoreService::GetPlayerID() {
    if (auto* zyvo = ZyvoManager::Instance()) return zyvo->GetPlayerID();
    return NullCloudStore::GetPlayerID();
}

engine::Task<std::optional<zyvo::ResultAPI>> CloudStoreService::SetGameData(
    std::map<std::string, std::string> values) {
    // The return ends the call here, so values is moved from only once and the fallback below
    // still finds it whole.
    if (auto* zyvo = ZyvoManager::Instance()) return zyvo->SetGameData(std::move(values));
    return NullCloudStore::SetGameData(std::move(values));
}

engine::Task<core::CloudValueReply> CloudStoreService::GetMyGameData(std::string key) {
    if (auto* zyvo = ZyvoManager::Instance()) return zyvo->GetMyGameData(std::move(key));
    return NullCloudStore::GetMyGameData(std::move(key));
}

engine::Task<core::CloudMapReply> CloudStoreService::GetAllMyGameData() {
    if (auto* zyvo = ZyvoManager::Instance()) return zyvo->GetAllMyGameData();
    return NullCloudStore::GetAllMyGameData();
}

engine::Task<core::CloudValueReply> CloudStoreService::GetUserData(std::string key, std::int64_t playerId) {
    if (auto* zyvo = ZyvoManager::Instance()) return zyvo->GetUserData(std::move(key), playerId);
    return NullCloudStore::GetUserData(std::move(key), playerId);
}

}  // namespace services
