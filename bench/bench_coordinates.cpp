// Coordinate texts both ways: a mission load converts thousands of them. The "per_conversion"
// counter is the time of one conversion; target below 0.3 us (median of the repetitions).

#include "state/coordinates.h"
#include "state/geodesy.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr int kCount = 100000;

std::vector<double> Degrees(bool latitude)
{
    // The fixed seed gives the same values on every run, so that runs can be compared.
    std::mt19937 rng(1940);
    // Stays 0.1 degrees short of the poles and of the 180 degree meridian, so no value falls on a
    // limit.
    std::uniform_real_distribution<double> d(latitude ? -89.9 : -179.9, latitude ? 89.9 : 179.9);
    std::vector<double> values(kCount);
    for (double& v : values)
        v = d(rng);
    return values;
}

// Latitudes sit at even positions and longitudes at odd ones, each taken from its own list at the
// same index, so half of each list is used.
std::vector<QString> Texts()
{
    const std::vector<double> lat = Degrees(true);
    const std::vector<double> lon = Degrees(false);
    std::vector<QString> texts;
    texts.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        const bool isLat = i % 2 == 0;
        QString t = plotar::DegToLatLonText(isLat ? lat[std::size_t(i)] : lon[std::size_t(i)], isLat, "00.0000");
        if (i % 4 < 2)
            plotar::FormatLatLonMinutes(t, "00.00");  // the shown form, as waypoints hold it
        texts.push_back(t);
    }
    return texts;
}

void SetPerConversion(benchmark::State& state)
{
    state.SetItemsProcessed(int64_t(state.iterations()) * kCount);
    // The rate is conversions per second and kInvert turns it into seconds per conversion: 100
    // iterations are 10,000,000 conversions, and if they take 2 s the counter shows 0.2 us.
    state.counters["per_conversion"] =
        benchmark::Counter(double(state.iterations()) * kCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void TextToDegrees(benchmark::State& state)
{
    // Built ahead of the loop, so making the texts is not timed.
    const std::vector<QString> texts = Texts();
    for (auto _ : state) {
        // Adding up the results and handing over the sum keeps the compiler from dropping the
        // conversions.
        double sum = 0;
        for (const QString& t : texts)
            sum += plotar::LatLonTextToDeg(t);
        benchmark::DoNotOptimize(sum);
    }
    SetPerConversion(state);
}
// Seven repetitions, of which only the aggregates are printed; the median among them is the figure
// to hold against the target.
BENCHMARK(TextToDegrees)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

void DegreesToText(benchmark::State& state)
{
    const std::vector<double> values = Degrees(true);
    for (auto _ : state) {
        // The total length stands in for the texts themselves: it depends on each one, so none can
        // be left out.
        qsizetype length = 0;
        for (double v : values)
            length += plotar::DegToLatLonText(v, true, "00.0000").size();
        benchmark::DoNotOptimize(length);
    }
    SetPerConversion(state);
}
BENCHMARK(DegreesToText)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

void ReformatMinutes(benchmark::State& state)
{
    const std::vector<QString> texts = Texts();
    for (auto _ : state) {
        qsizetype length = 0;
        for (const QString& t : texts)
            length += plotar::FormatLatLonMinutes(t, "00.00").size();
        benchmark::DoNotOptimize(length);
    }
    SetPerConversion(state);
}
BENCHMARK(ReformatMinutes)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
