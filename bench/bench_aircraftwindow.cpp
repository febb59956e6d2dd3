// Opening the moving-units window on a catalogue of 500 units and scrolling its grid to the last
// one, painted each time: the window reads every unit when it opens, so this is what a user waits
// for after View > Aircrafts. Target: under 50 ms.

#include "benchcatalogue.h"
#include "frame/aircraftwindow.h"
#include "frame/datagridview.h"
#include "state/catalogue.h"

#include <QApplication>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace plotar;

namespace {

constexpr int kUnits = 500;

// Fills the two lookup tables first and then the units that refer to them by number. The first
// statement that fails clears ok, which ends the loop and is returned to the caller.
bool AddRows(QSqlDatabase& db)
{
    bool ok = QSqlQuery(db).exec(QStringLiteral(
                  "INSERT INTO tblFamily (UnitRole, Family) VALUES ('Fighter', 1), ('Bomber', 2), ('Other', 3)")) &&
              QSqlQuery(db).exec(QStringLiteral("INSERT INTO tblAllegiance (AirforceName, Allegiance) VALUES "
                                                "('RAF', 1), ('Luftwaffe', 2), ('USAAF', 3)"));
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO Aircraft (AcID, ShortName, LongName, Family, Allegiance, Gun, Cannon, "
                             "Rockets, Bombs) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 1; i <= kUnits && ok; ++i) {
        q.bindValue(0, i);
        // Padded to three digits, so unit 7 is Unit007 and the names sort as text in the same
        // order as their numbers up to 500.
        q.bindValue(1, QStringLiteral("Unit%1").arg(i, 3, 10, QLatin1Char('0')));
        q.bindValue(2, QStringLiteral("Moving unit number %1 of the benchmark").arg(i));
        q.bindValue(3, 1 + i % 3);
        // Family changes with every unit and allegiance with every third, so nine units in a row
        // cover all nine pairs: unit 1 gets family 2 and allegiance 1, unit 4 gets family 2 and
        // allegiance 2.
        q.bindValue(4, 1 + (i / 3) % 3);
        q.bindValue(5, 100 * (i % 30));
        q.bindValue(6, 10 * (i % 12));
        q.bindValue(7, i % 9);
        q.bindValue(8, 250 * (i % 8));
        ok = q.exec();
    }
    return ok;
}

void BM_OpenAircraftWindowAndScrollToTheEnd(benchmark::State& state)
{
    // Declared before app, so the directory is removed only after app is gone.
    QTemporaryDir dir;
    App app;
    if (!bench::OpenCatalogue(state, dir, app, AddRows))
        return;
    int rows = 0;
    for (auto _ : state) {
        // A new window for each iteration, so building, loading and destroying it are all part of
        // the time.
        FrmAircraft window(app);
        window.resize(619, 422);
        window.Form_Load();
        window.show();
        DataGridView* view = window.gridView();
        view->scrollToBottom();
        // Renders the window at once into a pixmap. No event loop runs here, so a posted repaint
        // would not be carried out inside the measured time.
        window.grab();
        rows = window.grid().recordCount();
        benchmark::DoNotOptimize(view->verticalScrollBar()->value());
    }
    state.counters["units"] = rows;
}
BENCHMARK(BM_OpenAircraftWindowAndScrollToTheEnd)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Has to come before QApplication, which picks its platform plugin while it is being
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
