// A full redraw of the Waypoints map with every path in use: 16 paths of 15 waypoints each, all
// overlays on, the current path with both runway markers and fly-by points. Dragging a waypoint
// redraws this on every mouse move, so it has to stay well inside a screen frame.

#include "maps/briefingmaps.h"
#include "maps/pathdrawing.h"
#include "sixteenpaths.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace plotar;

namespace {

void FillMission(App& app)
{
    auto& f = app.frm;
    f.mapWayPoints.setPictureProbe([](const QString&) { return std::optional<QSizeF>(QSizeF(8640, 5400)); });
    app.vars.gMapFolder = QStringLiteral("maps/");
    SetMap(app, f.mapWayPoints, 5);
    bench::FillSixteenPaths(app, QRectF(400, 500, 7800, 4400));
}

void BM_DrawPathsFull(benchmark::State& state)
{
    App app;
    FillMission(app);
    for (auto _ : state) {
        DrawPaths(app, app.frm.mapWayPoints);
        benchmark::DoNotOptimize(app.frm.mapWayPoints.drawing().data());
    }
    state.counters["ops"] = double(app.frm.mapWayPoints.drawing().size());
}
BENCHMARK(BM_DrawPathsFull)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
