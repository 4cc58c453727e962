/*
 * Fills the core::Seams hooks with lookups over the data tables, so that users of the seams need
 * not know the loader. The lambdas capture nothing and fetch the loader on each call, so
 * registration itself needs no loader. CommonValue answers nullopt when there is no loader,
 * whereas the other hooks go through Loader and throw.
 */
#include "core/data/tables/RegisterTableSeams.h"

#include <stdexcept>

#include "core/Seams.h"
#include "core/data/DataTableLoader.h"

namespace data {
namespace {

DataTableLoader& Loader() {
    auto* loader = DataTableLoader::Instance();
    if (!loader) throw std::runtime_error("DataTableLoader is not available outside play");
    return *loader;
}

// Turns a null table into an exception naming the row type, so the hooks below can loop over the
// result unchecked.
template <class T>
const std::vector<T>& Rows() {
    const std::vector<T>* rows = Loader().GetData<T>();
    if (!rows) throw std::runtime_error("data table of " + std::string(T::TypeName) + " is not available");
    return *rows;
}

}  // namespace

void RegisterTableSeams() {
    auto& seams = core::Seams::Get();
    seams.CommonValue = [](const std::string& key) -> std::optional<std::string> {
        auto* loader = DataTableLoader::Instance();
        if (!loader) return std::nullopt;
        return loader->TryGetCommonValue(key);
    };
    seams.PlayerLevelRows = [] {
        std::vector<core::PlayerLevelRow> result;
        // The values are copied into core's own row type, which keeps the caller independent of
        // the loader's storage.
        for (const PlayerLevelInfo& row : Rows<PlayerLevelInfo>())
            result.push_back({row.key, row.needExp, row.availableRewards, row.rewards});
        return result;
    };
    seams.StatStartValues = [] {
        std::vector<std::pair<std::string, float>> result;
        for (const StatData& row : Rows<StatData>()) result.emplace_back(row.key, row.start);
        return result;
    };
    // Two kinds of absence are kept apart: a table that is not available throws, while a player
    // level without a row gives nullopt.
    seams.LevelUpExp = [](int playerLevel) -> std::optional<int> {
        const auto* byLevel = Loader().GetDataAsDict<LevelUpExpData>();
        if (!byLevel) throw std::runtime_error("data table of LevelUpExpData is not available");
        const auto it = byLevel->find(playerLevel);
        if (it == byLevel->end()) return std::nullopt;
        return it->second.Exp;
    };
    seams.CharacterKeys = [] {
        std::vector<int> result;
        for (const CharactersInfo& row : Rows<CharactersInfo>()) result.push_back(row.key);
        return result;
    };
    seams.FoodKeys = [] {
        std::vector<std::string> result;
        for (const FoodInfo& row : Rows<FoodInfo>()) result.push_back(row.key);
        return result;
    };
}

}  // namespace data
