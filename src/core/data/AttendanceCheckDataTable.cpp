/*
 * Groups the loaded attendance rows by week and day once, then answers both queries from that
 * cached map. Get is the single way in: it builds the map when the cache is empty and the rows are
 * available.
 */
#include "core/data/AttendanceCheckDataTable.h"

#include <algorithm>
#include <optional>

#include "core/data/DataTableLoader.h"
#include "core/data/tables/AttendanceCheck.h"
#include "platform/engine/StaticState.h"

namespace Data {

namespace {
using Table = std::map<std::pair<int, int>, std::vector<AttendanceCheck>>;

// Function-local, so the cache is constructed on first use, whatever the order of static
// initialisation.
std::optional<Table>& Cache() {
    static std::optional<Table> table;
    return table;
}
[[maybe_unused]] const bool kReset = engine::StaticState::Register(
    "AttendanceCheckDataTable", [] { AttendanceCheckDataTable::ResetForTests(); });

const Table& Get() {
    std::optional<Table>& cache = Cache();
    // An engaged cache is returned as it is, even if the loader's rows have changed since; only a
    // reset forces a rebuild.
    if (cache) return *cache;
    DataTableLoader* loader = DataTableLoader::Instance();
    const std::vector<AttendanceCheck>* rows = loader ? loader->GetData<AttendanceCheck>() : nullptr;
    // Before the tables are loaded there is nothing to keep; the next use asks again.
    if (!rows) {
        static const Table empty;
        return empty;
    }
    Table table;
    for (const AttendanceCheck& row : *rows) table[{row.week, row.day}].push_back(row);
    // The sort is stable, so rows sharing a rewardSequence keep their loaded order.
    for (auto& [key, day] : table)
        std::stable_sort(day.begin(), day.end(), [](const AttendanceCheck& a, const AttendanceCheck& b) {
            return a.rewardSequence < b.rewardSequence;
        });
    cache = std::move(table);
    return *cache;
}
}  // namespace

std::map<int, AttendanceCheckDataTable::DayRewards> AttendanceCheckDataTable::GetRewardsForWeek(int week) {
    std::map<int, DayRewards> days;
    for (const auto& [key, rows] : Get()) {
        if (key.first != week) continue;
        // Creates the day's entry, which the loop below fills in the order already sorted by Get.
        DayRewards& rewards = days[key.second];
        for (const AttendanceCheck& row : rows)
            rewards.push_back({row.rewardType, row.rewardSubtype, row.rewardAmount});
    }
    return days;
}

int AttendanceCheckDataTable::GetMaxDayForWeek(int week) {
    int max = 0;
    for (const auto& [key, rows] : Get())
        if (key.first == week) max = std::max(max, key.second);
    return max;
}

void AttendanceCheckDataTable::ResetForTests() {
    Cache().reset();
}

}  // namespace Data
