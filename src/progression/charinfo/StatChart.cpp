/*
 * Scales stats by one shared maximum and writes them to a radar chart, one vertex per stat.
 */
#include "progression/charinfo/StatChart.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/ExtendClass.h"
#include "core/Logger.h"
#include "platform/ui/PolygonChart.h"

using CustomLogger::Logger;

namespace CharInfoUI {

std::vector<float> StatChart::Fractions(const Data::Stats& stats) {
    const auto values = stats.ToStringDict();
    float max = 0.f;
    try {
        // If the lookup or conversion throws, max stays 0 and the check below returns the empty
        // chart.
        max = ExtendClass::ToFloat(ExtendClass::ToCommon("stat_max"));
    } catch (const std::exception& e) {
        Logger::LogException(e);
    }
    std::vector<float> fractions(values.size(), 0.f);
    // Written as a negation so that NaN fails too; max <= 0 would let it pass.
    if (!(max > 0.f) || !std::isfinite(max)) {
        Logger::LogError("stat_max must be a positive number; the stat chart stays empty");
        return fractions;
    }
    for (size_t i = 0; i < values.size(); ++i) {
        const float f = values[i].second / max;
        // With a maximum of 50, a stat of 60 gives 1.2 and is cut to 1. NaN is handled apart
        // because clamp would return it unchanged.
        fractions[i] = std::isnan(f) ? 0.f : std::clamp(f, 0.f, 1.f);
    }
    return fractions;
}

void StatChart::Fill(engine::PolygonChart& chart, const Data::Stats& stats, int width, int height) {
    const auto fractions = Fractions(stats);
    chart.SetVertexCount(static_cast<int>(fractions.size()));
    for (size_t i = 0; i < fractions.size(); ++i) chart.SetFraction(static_cast<int>(i), fractions[i]);
    chart.Redraw(width, height);
}

}  // namespace CharInfoUI
