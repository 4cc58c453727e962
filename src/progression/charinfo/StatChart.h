#pragma once
#include <string>
#include <utility>
#include <vector>

#include "core/data/Stats.h"

namespace engine {
class PolygonChart;
}

namespace CharInfoUI {

// The Info tab's radar chart of the pet's six stats.
class StatChart {
public:
    // Each stat as a fraction of the common table's "stat_max", clamped to 0..1, in the stats' order. A
    // missing, unreadable or non-positive maximum gives every stat 0 (logged): an empty chart.
    static std::vector<float> Fractions(const Data::Stats& stats);
    // Sets the chart's vertices from the stats and redraws it at the layout size.
    static void Fill(engine::PolygonChart& chart, const Data::Stats& stats, int width, int height);
};

}  // namespace CharInfoUI
