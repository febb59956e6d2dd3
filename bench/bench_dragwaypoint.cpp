// Dragging a waypoint across the Waypoints map with every path in use: 16 paths of 15 waypoints,
// all overlays on. One step is what the program does for one mouse move: the move reaches the
// picture widget, the page moves the waypoint and redraws every path, and the widget repaints.
// The counters say how often the widget heard of the drawing and painted per move.

#include "editor/waypointspage.h"
#include "maps/briefingmaps.h"
#include "maps/pathdrawing.h"
#include "state/picturefile.h"
#include "widgets/picturewidget.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace plotar;

namespace {

// Counts the paints the widget gets.
class PaintCounter : public QObject {
public:
    // Counted since the last reset; the drag benchmark sets it back to 0 after the press.
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The comparison adds 1 for a paint event and 0 for any other.
        paints += event->type() == QEvent::Paint;
        // False passes the event on, so the widget still paints itself; true would swallow it.
        return false;
    }
};

// Fills the records and controls for all 16 paths. The positions are worked out from
// app.maps.wayPoints, so both benchmarks call SetMap first.
void FillMission(App& app)
{
    auto& f = app.frm;
    for (ComboBox* box : {&f.cmbStartAtRwy, &f.cmbEndAtRwy})
        for (int i = 0; i < 24; ++i)
            box->addItem(QStringLiteral("Airfield %1").arg(i));
    app.vars.gDistFactor = 1.0;
    const MapGeometry& g = app.maps.wayPoints;
    for (int p = 0; p < 16; ++p) {
        PathRecord& path = app.mission.PathRec[std::size_t(p)];
        // This is also the index of the end record: 0 is the start, 1 to 15 are the waypoints and
        // 16 is the end, so the loop below fills 17 records.
        path.PathWPCount = 16;  // start, 15 waypoints, end
        path.PathStartRwy = std::int16_t(p);
        path.PathEndRwy = std::int16_t(p + 1);
        path.PathGroup = std::uint8_t(p);
        app.mission.GroupRec[std::size_t(p)].GrpTOLandFlag = 3;
        for (int s = 0; s <= 16; ++s) {
            const double x = 300 + 4400.0 * s / 16;
            // Each path runs left to right in steps of 275 from 300 to 4700 and swings between 510
            // and 4290. The phase p shifts the wave from one path to the next, so the paths differ
            // and cross. Waypoint 7 has x = 300 + 4400 * 7 / 16 = 2225.
            const double y = 300 + 4200.0 * (0.5 + 0.45 * std::sin(0.7 * s + p));
            const LatLonDeg d = LatLonOfMapPosition(g, x, y);
            auto& wp = app.mission.WaypointRec[std::size_t(p)][std::size_t(s)];
            wp.WPLat = MapLatText(d.lat, QStringLiteral("##00.00"));
            wp.WPLon = MapLonText(d.lon, QStringLiteral("##00.00"));
        }
        f.chkOverlay[p].setValue(1);
    }
    app.vars.gCurPath = 3;
    // Lists the waypoints of path 3, the current path, without its start and end. Points 4, 8 and
    // 12 get the value 1 and the others 0.
    for (int s = 1; s < 16; ++s) {
        const auto& wp = app.mission.WaypointRec[3][std::size_t(s)];
        f.lstPoints.addItem(QStringLiteral("%1. %2 %3").arg(s, 2, 10, QLatin1Char('0')).arg(wp.WPLat, wp.WPLon),
                            s % 4 == 0 ? 1 : 0);
    }
    // Both gates open last, when the records and controls are complete.
    app.gates.gEventsOn = true;
    app.gates.gUIReady = true;
}

void BM_DragWaypointOneMouseMove(benchmark::State& state)
{
    QTemporaryDir dir;
    QImage picture(334, 324, QImage::Format_RGB32);
    picture.fill(QColor(0xF3, 0xF0, 0xE4));
    // A plain picture saved under the file name of the first map, the one SetMap is asked for
    // below, so no installed map files are needed.
    picture.save(dir.filePath(QLatin1String(BriefingMaps()[0].pictureFile)), "BMP");

    App app;
    app.vars.gMapFolder = dir.path() + QLatin1Char('/');
    PictureWidget view(app.frm.mapWayPoints);
    // The model is placed in twips while the widget is sized in pixels, hence the factor.
    app.frm.mapWayPoints.move(0, 0, 334 * kTwipsPerPixel, 326 * kTwipsPerPixel);
    view.resize(334, 326);
    SetMap(app, app.frm.mapWayPoints, 0);
    FillMission(app);
    WaypointsPage page(app);
    // Declared after page and so destroyed before it.
    Connections wiring = page.wire();
    view.show();
    // Handles the events of showing the widget now, and those of the first drawing below, so that
    // they do not fall into the counts or the timing.
    QApplication::processEvents();
    DrawPaths(app, app.frm.mapWayPoints);
    QApplication::processEvents();

    int drawings = 0;
    view.binder()->setObserver([&](ModelChange c) { drawings += c == ModelChange::Drawing; });
    PaintCounter counter;
    view.installEventFilter(&counter);

    // Take waypoint 7 of the current path.
    const WaypointRecord& wp = app.mission.WaypointRec[3][7];
    // FillMission sets only the texts of a waypoint, not WPMapX and WPMapY, so they are read here
    // after the paths have been drawn.
    const QPointF start = PictureWidget::toPixels(QPointF(wp.WPMapX, wp.WPMapY));
    QMouseEvent press(QEvent::MouseButtonPress, start, view.mapToGlobal(start), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
    // Without a picked waypoint the moves would drag nothing and the figures would mean something
    // else, so the run is reported as an error instead.
    if (!app.vars.gDragging) {
        state.SkipWithError("the press did not pick the waypoint");
        return;
    }
    // The press may have caused drawings and paints of its own; only those of the moves are to
    // count.
    drawings = 0;
    counter.paints = 0;
    std::int64_t moves = 0;
    for (auto _ : state) {
        // Moves within -20 to 19 pixels across and -15 to 14 down around the start: the first goes
        // to (-20, -15), the second to (-19, -8). Two moves in a row never share a position, so
        // each one is a real change, and the pattern repeats after 120.
        const QPointF at = start + QPointF(double(moves % 40) - 20, double((moves * 7) % 30) - 15);
        // As Qt reports a drag: no button caused the event, but the left one is held.
        QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        // Delivers the repaint that a change of the widget has posted. Without it the paints would
        // pile up into one outside the measured move.
        QApplication::processEvents();
        ++moves;
    }
    // Averages over the moves: 1 means the widget heard of one change per mouse move, 16 would be
    // one for each path.
    state.counters["drawings_per_move"] = double(drawings) / double(moves);
    state.counters["paints_per_move"] = double(counter.paints) / double(moves);
    state.counters["ops"] = double(app.frm.mapWayPoints.drawing().size());
}
BENCHMARK(BM_DragWaypointOneMouseMove)->Unit(benchmark::kMicrosecond);

// The repaint of the same drawing alone, the widget's share of a move.
void BM_RepaintFullDrawing(benchmark::State& state)
{
    QTemporaryDir dir;
    QImage picture(334, 324, QImage::Format_RGB32);
    picture.fill(QColor(0xF3, 0xF0, 0xE4));
    picture.save(dir.filePath(QLatin1String(BriefingMaps()[0].pictureFile)), "BMP");
    App app;
    app.vars.gMapFolder = dir.path() + QLatin1Char('/');
    PictureWidget view(app.frm.mapWayPoints);
    view.resize(334, 326);
    SetMap(app, app.frm.mapWayPoints, 0);
    FillMission(app);
    view.show();
    DrawPaths(app, app.frm.mapWayPoints);
    QApplication::processEvents();
    // repaint() paints before it returns, unlike update(), which only posts a request, so no
    // events need handling here.
    for (auto _ : state)
        view.repaint();
}
BENCHMARK(BM_RepaintFullDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // Set only when the variable is empty, so the benchmark can also be run on a real display by
    // naming a platform. It has to happen before QApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
