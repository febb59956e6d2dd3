// Resetting a mission: ResetMissionData over the full tables, as File > New and every open do, and
// NewMission over full tables and lists. Each run fills everything again first, untimed, so that
// every timed reset clears a full mission rather than the empty one the run before left.
#include "state/mission.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace plotar;

namespace {

// Every slot of every table in use, with texts that a reset must let go of, and the window's
// lists full of rows.
void FillMission(App& app)
{
    auto& t = app.mission;
    for (int g = 0; g < kGroupSlots; ++g) {
        auto& group = t.GroupRec[std::size_t(g)];
        group.GrpPattern = 3;
        group.GrpDirective = 4;
        group.GrpTOLandFlag = 1;
        group.GrpPathStr = QStringLiteral("0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15");
        for (int p = 0; p < kPilotSlots; ++p) {
            auto& pilot = t.PilotRec[std::size_t(g)][std::size_t(p)];
            pilot.PilotName = QStringLiteral("Pilot %1 of group %2").arg(p).arg(g);
            pilot.PilotACType = std::int16_t(1 + p);
            pilot.PilotSkill = pilot.PilotLevel = pilot.PilotDamage = 1;
        }
    }
    for (int path = 0; path < kPathSlots; ++path) {
        auto& p = t.PathRec[std::size_t(path)];
        p.PathWPCount = kPointSlots - 2;
        p.PathStartRwy = p.PathEndRwy = 4;
        p.PathSelPoint = 3;
        for (int slot = 0; slot < kPointSlots; ++slot) {
            auto& w = t.WaypointRec[std::size_t(path)][std::size_t(slot)];
            w.WPLat = QStringLiteral("N51 %1.1234").arg(slot, 2, 10, QLatin1Char('0'));
            w.WPLon = QStringLiteral("W01 %1.5678").arg(slot, 2, 10, QLatin1Char('0'));
            w.WPName = QStringLiteral("Waypoint %1").arg(slot);
            w.WPTip = QStringLiteral("Turn for home at waypoint %1").arg(slot);
            w.WPMapX = w.WPMapY = 1000.0f + float(slot);
            w.WPAlt = 12000;
            w.WPSpeed = 250;
        }
    }
    for (int s = 0; s < kGroundSlots; ++s) {
        auto& gu = t.GroundUnitRec[std::size_t(s)];
        gu.GULat = QStringLiteral("N50 30.0000");
        gu.GULon = QStringLiteral("E01 15.0000");
        gu.GUSpread = gu.GURotation = 1.5f;
        gu.GUScored = 0;
    }
    auto& f = app.frm;
    for (ListBox* list : {&f.lstGroupName, &f.lstPilotName, &f.lstPoints, &f.lstGUAdded}) {
        list->clear();
        for (int i = 0; i < 16; ++i)
            list->addItem(QStringLiteral("%1. Row").arg(i, 2, 10, QLatin1Char('0')), i);
    }
}

// Times only `step`, after FillMission has run untimed.
template <class Step>
void TimeOnFullMission(benchmark::State& state, Step step)
{
    App app;
    for (auto _ : state) {
        FillMission(app);
        const auto start = std::chrono::steady_clock::now();
        step(app);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(app.mission);
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

void BM_ResetMissionData(benchmark::State& state)
{
    TimeOnFullMission(state, [](App& app) { ResetMissionData(app); });
}
BENCHMARK(BM_ResetMissionData)->UseManualTime();

void BM_NewMission(benchmark::State& state)
{
    TimeOnFullMission(state, [](App& app) { NewMission(app); });
}
BENCHMARK(BM_NewMission)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
