#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Data {

// One reward of an attendance day, copied from its table row.
struct AttendanceRewardData {
    std::string rewardType;     // "coin", "gem" or "cook"
    std::string rewardSubtype;  // the food id of "cook"
    int rewardAmount = 0;
};

// The attendance table by (week, day): each day's rewards in reward order, built on first use once
// the data tables are loaded.
class AttendanceCheckDataTable {
public:
    using DayRewards = std::vector<AttendanceRewardData>;
    // Every day of the week with its rewards, by day.
    static std::map<int, DayRewards> GetRewardsForWeek(int week);
    // The last day of the week; 0 for a week without rows.
    static int GetMaxDayForWeek(int week);
    // Forgets the table, so the next use reads the loaded rows again.
    static void ResetForTests();
};

}  // namespace Data
