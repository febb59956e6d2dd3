// A full redraw of the Waypoints map with every path in use: 16 paths of 15 waypoints each, all
// overlays on, the current path with both runway markers and fly-by points. Dragging a waypoint
// redraws this on every mouse move, so it has to stay well inside a screen frame.

#include "maps/briefingmaps.h"
#include "maps/pathdrawing.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace plotar;

namespace {

void FillMission(App& app)
{
    auto& f = app.frm;
    f.mapWayPoints.setPictureProbe([](const QString&) { return std::optional<QSizeF>(QSizeF(8640, 5400)); });
    app.vars.gMapFolder = QStringLiteral("maps/");
    SetMap(app, f.mapWayPoints, 5);
    for (ComboBox* box : {&f.cmbStartAtRwy, &f.cmbEndAtRwy})
        for (int i = 0; i < 24; ++i)
            box->addItem(QStringLiteral("Airfield %1").arg(i));
    app.vars.gDistFactor = 1.0;
    const MapGeometry& g = app.maps.wayPoints;
    for (int p = 0; p < 16; ++p) {
        PathRecord& path = app.mission.PathRec[std::size_t(p)];
        path.PathWPCount = 16;  // start, 15 waypoints, end
        path.PathStartRwy = std::int16_t(p);
        path.PathEndRwy = std::int16_t(p + 1);
        path.PathGroup = std::uint8_t(p);
        path.PathSelPoint = 7;
        app.mission.GroupRec[std::size_t(p)].GrpTOLandFlag = 3;
        for (int s = 0; s <= 16; ++s) {
            // A zig-zag across the map, different for each path.
            const double x = 400 + 7800.0 * s / 16;
            const double y = 500 + 4400.0 * (0.5 + 0.45 * std::sin(0.7 * s + p));
            const LatLonDeg d = LatLonOfMapPosition(g, x, y);
            auto& wp = app.mission.WaypointRec[std::size_t(p)][std::size_t(s)];
            wp.WPLat = MapLatText(d.lat, QStringLiteral("##00.00"));
            wp.WPLon = MapLonText(d.lon, QStringLiteral("##00.00"));
        }
        f.chkOverlay[p].setValue(1);
    }
    for (int s = 1; s < 16; ++s)
        f.lstPoints.addItem(QStringLiteral("%1. point").arg(s, 2, 10, QLatin1Char('0')), s % 4 == 0 ? 1 : 0);
    app.vars.gCurPath = 3;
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
