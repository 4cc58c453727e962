/*
 * Checks how a pet's six stats become the fractions of a polygon chart. Each case builds its own
 * tables with another stat_max, loads them, then checks the fractions and the chart filled from
 * them.
 */
#include "progression/charinfo/StatChart.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/DataTableLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/PolygonChart.h"
#include "support/TestEngine.h"
#include "support/TestTables.h"

using CharInfoUI::StatChart;

namespace {

TEST(StatChartTest, StatsAreFractionsOfTheMaximumAndABadMaximumLeavesTheChartEmpty) {
    Data::Stats stats;
    stats.statArtistic = 50;
    stats.statBluff = 250;  // above the maximum
    stats.statCute = -10;   // below nothing
    stats.statLazy = 100;
    stats.statSmart = 0;
    stats.statTxiste = 25;
    struct Case {
        const char* statMax;
        std::vector<float> expected;
    };
    const std::vector<float> empty(6, 0.f);
    // With a maximum of 200, a stat of 50 gives 0.25, while 250 would give 1.25 and is cut to 1.
    // With -100, plain division would turn -10 into 0.1, yet the chart must stay empty.
    const Case cases[] = {
        {"100", {0.5f, 1.f, 0.f, 1.f, 0.f, 0.25f}},
        {"200", {0.25f, 1.f, 0.f, 0.5f, 0.f, 0.125f}},
        {"0", empty},
        {"-100", empty},
        {"lots", empty},
        {"", empty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statMax);
        testing_support::TestTables tables;
        tables.SetCommon("stat_max", c.statMax);
        testing_support::TestEngine engine;
        DataTableLoader::Instance()->StartProcess();
        EXPECT_EQ(StatChart::Fractions(stats), c.expected);

        auto* chart = engine::GameObject::Create("chart")->AddComponent<engine::PolygonChart>();
        StatChart::Fill(*chart, stats, 64, 64);
        EXPECT_EQ(chart->VertexCount(), 6);
        EXPECT_FLOAT_EQ(chart->Fraction(0), c.expected[0]);
    }
}

}  // namespace
