// The positions of every unit of the largest set of placed layouts a mission holds: 20 layouts of
// 59 units, each with its base set once and then its units computed, as the writer does.
#include "missionfile/elementpositions.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace plotar;

namespace {

constexpr int kLayouts = 20;
constexpr int kUnits = 59;

// One placed layout: the base as coordinate texts, its heading, and three lists that run in
// parallel, where index e in each belongs to unit e.
struct Layout {
    QString lat, lon;
    double heading = 0;
    std::vector<float> x, y;
    std::vector<double> unitHeading;
};

std::vector<Layout> MakeLayouts()
{
    std::vector<Layout> layouts(kLayouts);
    for (int k = 0; k < kLayouts; ++k) {
        Layout& l = layouts[std::size_t(k)];
        // Layout 3 gets N50 13.1237 here and W3 06.0000 below. Minutes stay under 60 in both.
        l.lat = QStringLiteral("N%1 %2.%3").arg(50 + k % 3).arg(10 + k, 2, 10, QLatin1Char('0')).arg(1234 + k);
        l.lon = QStringLiteral("%1%2 %3.0000").arg(k % 2 ? 'W' : 'E').arg(k % 4).arg(k * 2, 2, 10, QLatin1Char('0'));
        // Layouts 0, 5, 10 and 15 are not turned, so the unturned case is measured too. The others
        // go up to 712.5, past a full turn.
        l.heading = k % 5 == 0 ? 0 : 37.5 * k;
        for (int e = 0; e < kUnits; ++e) {
            // A fixed scatter from -0.3 to 0.3 across and -0.33 to 0.33 down; unit 1 lies at 0.07,
            // 0.20.
            l.x.push_back(float(0.01 * ((e * 37) % 61) - 0.3));
            l.y.push_back(float(0.01 * ((e * 53) % 67) - 0.33));
            l.unitHeading.push_back(double((e * 45) % 360));
        }
    }
    return layouts;
}

void BM_ElementPositions(benchmark::State& state)
{
    App app;
    const std::vector<Layout> layouts = MakeLayouts();
    for (auto _ : state) {
        for (const Layout& l : layouts) {
            // Heading and base are set once per layout and before its units, because the unit call
            // is given neither and works on what app holds.
            app.vars.gRwyROT = l.heading;
            SetGUBasePosition(app, l.lat, l.lon);
            for (int e = 0; e < kUnits; ++e) {
                CalcGUUnitPosition(app, l.unitHeading[std::size_t(e)], l.x[std::size_t(e)], l.y[std::size_t(e)]);
                // Each unit overwrites the same two texts, so they are consumed before the next
                // call.
                benchmark::DoNotOptimize(app.vars.gGULatStr.constData());
                benchmark::DoNotOptimize(app.vars.gGULonStr.constData());
            }
        }
    }
    // One iteration computes 20 * 59 = 1180 positions; the inverted rate is the time of one.
    state.counters["per_unit"] =
        benchmark::Counter(double(state.iterations()) * kLayouts * kUnits,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ElementPositions)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
