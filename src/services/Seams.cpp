/*
 * Fills the function slots of core::Seams with lambdas that reach the platform services. Each
 * lambda asks for its instance when it is called, so registering needs no service to exist yet.
 */
#include "services/Seams.h"

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/Seams.h"
#include "services/AdManager.h"
#include "services/ZyvoManager.h"

namespace services {

namespace {
// The data calls below have no fallback value, so a missing manager raises std::logic_error here
// instead of a null dereference.
ZyvoManager& Zyvo() {
    ZyvoManager* zyvo = ZyvoManager::Instance();
    if (!zyvo) throw std::logic_error("ZyvoManager is not available outside a running game");
    return *zyvo;
}
}  // namespace

void RegisterSeams() {
    auto& s = core::Seams::Get();
    s.ZyvoManager = [] { return static_cast<Load::IAsyncInit*>(ZyvoManager::Instance()); };
    // Unlike the data calls, this one answers -1 when there is no manager.
    s.GetPlayerID = [] {
        ZyvoManager* zyvo = ZyvoManager::Instance();
        return zyvo ? zyvo->GetPlayerID() : std::int64_t{-1};
    };
    s.SetGameData = [](std::map<std::string, std::string> values) {
        return Zyvo().SetGameData(std::move(values));
    };
    s.GetMyGameData = [](std::string key) { return Zyvo().GetMyGameData(std::move(key)); };
    s.GetAllMyGameData = [] { return Zyvo().GetAllMyGameData(); };
    s.GetUserData = [](std::string key, std::int64_t playerId) {
        return Zyvo().GetUserData(std::move(key), playerId);
    };
    s.AdManager = [] { return static_cast<Load::IAsyncInit*>(Advertisement::AdManager::Instance()); };
}

}  // namespace services
