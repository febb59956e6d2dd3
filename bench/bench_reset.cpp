// Resetting a mission: ResetMissionData over the full tables, as File > New and every open do.
#include "state/mission.h"

#include <benchmark/benchmark.h>

using namespace plotar;

static void BM_ResetMissionData(benchmark::State& state)
{
    App app;
    for (int g = 0; g < kGroupSlots; ++g)
        for (int p = 0; p < kPilotSlots; ++p)
            app.mission.PilotRec[std::size_t(g)][std::size_t(p)].PilotName = QStringLiteral("Pilot %1").arg(p);
    for (auto _ : state) {
        ResetMissionData(app);
        benchmark::DoNotOptimize(app.mission);
    }
}
BENCHMARK(BM_ResetMissionData);

static void BM_NewMission(benchmark::State& state)
{
    App app;
    for (auto _ : state) {
        NewMission(app);
        benchmark::DoNotOptimize(app.mission);
    }
}
BENCHMARK(BM_NewMission);

BENCHMARK_MAIN();
