#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Data {

// The pet's six personality stats. The stat table's keys and the food table's columns name the fields.
class Stats {
public:
    float statArtistic = 0;
    float statBluff = 0;
    float statCute = 0;
    float statLazy = 0;
    float statSmart = 0;
    float statTxiste = 0;

    template <class V>
    void VisitFields(V& v) {
        v("statArtistic", statArtistic);
        v("statBluff", statBluff);
        v("statCute", statCute);
        v("statLazy", statLazy);
        v("statSmart", statSmart);
        v("statTxiste", statTxiste);
    }

    // Adds each field of `other` into this one.
    Stats& operator+=(const Stats& other);
    // A copy with each field below min raised to min, otherwise each field above max lowered to max.
    Stats ClampValue(float min, float max) const;
    // Field name to value, the six fields in declaration order.
    std::vector<std::pair<std::string, float>> ToStringDict() const;
    // The field named `name`, or nullptr.
    float* Field(const std::string& name);
    // "Cute: {0} Smart: {1}, Txiste: {2}, Lazy: {3}, Artistic: {4}, Bluff: {5}".
    std::string ToString() const;

    // The start values of the stat table; fields no row names stay 0.
    static Stats CreateStartStat();

    bool operator==(const Stats&) const = default;
};

inline Stats operator+(Stats left, const Stats& right) {
    return left += right;
}

}  // namespace Data
