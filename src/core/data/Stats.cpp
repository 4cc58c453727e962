/*
 * Does the arithmetic on the six stat values, gives access to them by name and builds the starting
 * set from the stat table. Field() ties table text to members: CreateStartStat() looks up each
 * row's key with it and writes through the returned pointer.
 */
#include "core/data/Stats.h"

#include "core/CompositeFormat.h"
#include "core/Logger.h"
#include "core/data/DataTableLoader.h"

namespace Data {

Stats& Stats::operator+=(const Stats& other) {
    statArtistic += other.statArtistic;
    statBluff += other.statBluff;
    statCute += other.statCute;
    statLazy += other.statLazy;
    statSmart += other.statSmart;
    statTxiste += other.statTxiste;
    return *this;
}

// With limits 0 and 100, -5 becomes 0, 130 becomes 100 and 40 stays. The lower limit is tested
// first, so if min exceeds max, a value below min still ends at min.
Stats Stats::ClampValue(float min, float max) const {
    Stats result = *this;
    for (float* f : {&result.statArtistic, &result.statBluff, &result.statCute, &result.statLazy,
                     &result.statSmart, &result.statTxiste}) {
        if (*f < min)
            *f = min;
        else if (*f > max)
            *f = max;
    }
    return result;
}

std::vector<std::pair<std::string, float>> Stats::ToStringDict() const {
    return {{"statArtistic", statArtistic}, {"statBluff", statBluff}, {"statCute", statCute},
            {"statLazy", statLazy},         {"statSmart", statSmart}, {"statTxiste", statTxiste}};
}

// The match is exact and case-sensitive. The pointer leads into this object and must not outlive
// it.
float* Stats::Field(const std::string& name) {
    if (name == "statArtistic") return &statArtistic;
    if (name == "statBluff") return &statBluff;
    if (name == "statCute") return &statCute;
    if (name == "statLazy") return &statLazy;
    if (name == "statSmart") return &statSmart;
    if (name == "statTxiste") return &statTxiste;
    return nullptr;
}

std::string Stats::ToString() const {
    // The arguments follow the placeholders, not the declaration order.
    return core::Format("Cute: {0} Smart: {1}, Txiste: {2}, Lazy: {3}, Artistic: {4}, Bluff: {5}", statCute,
                        statSmart, statTxiste, statLazy, statArtistic, statBluff);
}

Stats Stats::CreateStartStat() {
    Stats stats;
    auto* loader = DataTableLoader::Instance();
    const std::vector<StatData>* rows = loader ? loader->GetData<StatData>() : nullptr;
    if (!rows) {
        CustomLogger::Logger::LogWarning("Stats.Create() - the stat table is not available");
        return stats;
    }
    for (const StatData& row : *rows) {
        // The value is assigned, not added, so of two rows with the same key the later one wins.
        // An unknown key is logged and the remaining rows still apply.
        if (float* field = stats.Field(row.key))
            *field = row.start;
        else
            CustomLogger::Logger::LogWarning("Stats.Create() - Unknown field: " + row.key);
    }
    return stats;
}

}  // namespace Data
