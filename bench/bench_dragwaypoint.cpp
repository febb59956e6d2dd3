// Dragging a waypoint across the Waypoints map with every path in use: 16 paths of 15 waypoints,
// all overlays on. One step is what the program does for one mouse move: the move reaches the
// picture widget, the page moves the waypoint and redraws every path, and the widget repaints.
// The counters say how often the widget heard of the drawing and painted per move; the second
// benchmark is the repaint alone.

#include "editor/waypointspage.h"
#include "maps/briefingmaps.h"
#include "maps/pathdrawing.h"
#include "sixteenpaths.h"
#include "state/picturefile.h"
#include "widgets/picturewidget.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace plotar;

namespace {

// Counts the paints the widget gets.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// The Waypoints map as the window shows it, on a briefing-map picture, drawn once.
struct Scene {
    Scene()
    {
        QImage picture(334, 324, QImage::Format_RGB32);
        picture.fill(QColor(0xF3, 0xF0, 0xE4));
        picture.save(dir.filePath(QLatin1String(BriefingMaps()[0].pictureFile)), "BMP");
        app.vars.gMapFolder = dir.path() + QLatin1Char('/');
        app.frm.mapWayPoints.move(0, 0, 334 * kTwipsPerPixel, 326 * kTwipsPerPixel);
        view.resize(334, 326);
        SetMap(app, app.frm.mapWayPoints, 0);
        bench::FillSixteenPaths(app, QRectF(300, 300, 4400, 4200));
        app.gates.gEventsOn = true;
        app.gates.gUIReady = true;
        view.show();
        DrawPaths(app, app.frm.mapWayPoints);
        QApplication::processEvents();
    }

    QTemporaryDir dir;
    App app;
    PictureWidget view{app.frm.mapWayPoints};
};

void BM_DragWaypointOneMouseMove(benchmark::State& state)
{
    Scene scene;
    WaypointsPage page(scene.app);
    Connections wiring = page.wire();
    PictureWidget& view = scene.view;
    int drawings = 0;
    view.binder()->setObserver([&](ModelChange c) { drawings += c == ModelChange::Drawing; });
    PaintCounter counter;
    view.installEventFilter(&counter);

    // Take waypoint 7 of the current path.
    const WaypointRecord& wp = scene.app.mission.WaypointRec[3][7];
    const QPointF start = PictureWidget::toPixels(QPointF(wp.WPMapX, wp.WPMapY));
    QMouseEvent press(QEvent::MouseButtonPress, start, view.mapToGlobal(start), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
    if (!scene.app.vars.gDragging) {
        state.SkipWithError("the press did not pick the waypoint");
        return;
    }
    drawings = 0;
    counter.paints = 0;
    std::int64_t moves = 0;
    for (auto _ : state) {
        const QPointF at = start + QPointF(double(moves % 40) - 20, double((moves * 7) % 30) - 15);
        QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        QApplication::processEvents();
        ++moves;
    }
    state.counters["drawings_per_move"] = double(drawings) / double(moves);
    state.counters["paints_per_move"] = double(counter.paints) / double(moves);
    state.counters["ops"] = double(scene.app.frm.mapWayPoints.drawing().size());
}
BENCHMARK(BM_DragWaypointOneMouseMove)->Unit(benchmark::kMicrosecond);

void BM_RepaintFullDrawing(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state)
        scene.view.repaint();
}
BENCHMARK(BM_RepaintFullDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
