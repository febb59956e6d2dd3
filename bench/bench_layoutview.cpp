// One redraw of the layout view for a layout of 59 units of 12 types, turned by a quarter and a
// fine turn, spread, shifted and zoomed: the layout editor redraws this after every step of an
// up-down control, so it has to stay far inside a screen frame.

#include "benchcatalogue.h"
#include "editor/layoutview.h"
#include "state/catalogue.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

using namespace plotar;

namespace {

constexpr int kUnits = 59;
constexpr int kTypes = 12;

// Writes one layout with ID 1, its 12 object types and its 59 units. The lambda returns false as
// soon as one insert fails, and the loops stop there.
bool MakeCatalogue(const QString& path)
{
    return bench::WriteCatalogue(path, [](QSqlDatabase& db) {
        bool ok = QSqlQuery(db).exec(QStringLiteral("INSERT INTO GrndNames (ID, LayoutName, GUType) VALUES (1, 'Base', 2)"));
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO Stationary (UnitType, FullName, StationaryName) VALUES (?, ?, ?)"));
        for (int t = 0; t < kTypes && ok; ++t) {
            // Types 4000 to 4011, the range the units below choose from.
            q.bindValue(0, 4000 + t);
            q.bindValue(1, QStringLiteral("Object type %1").arg(t, 2, 10, QLatin1Char('0')));
            q.bindValue(2, QStringLiteral("object_%1").arg(t));
            ok = q.exec();
        }
        q.prepare(QStringLiteral("INSERT INTO GrndTypes (ID, UnitType, XOffset, YOffset) VALUES (1, ?, ?, ?)"));
        for (int i = 0; i < kUnits && ok; ++i) {
            // 5 and 12 have no common factor, so the units step through all 12 types before one
            // repeats: 4000, 4005, 4010, 4003 and so on.
            q.bindValue(0, 4000 + (i * 5) % kTypes);
            // Sine and cosine with different steps scatter the units within 0.6 of the centre on
            // both axes, the same way on every run.
            q.bindValue(1, 0.6 * std::sin(0.37 * i));
            q.bindValue(2, 0.6 * std::cos(0.23 * i));
            ok = q.exec();
        }
        return ok;
    });
}

void BM_DrawGU(benchmark::State& state)
{
    // Outlives app, which is declared later and holds the catalogue file in this directory open.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CFS Missions.mdb"));
    if (!MakeCatalogue(path)) {
        state.SkipWithError("cannot build the catalogue");
        return;
    }
    App app;
    QString error;
    if (!app.db.openExisting(path, error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    app.frm.mapGroundUnits.resize(9100, 5390);
    app.vars.gRwyROT = 230;
    auto& s = app.layoutEdit;
    // These two match the ID and GUType of the GrndNames row written above.
    s.gEditLayoutID = 1;
    s.GUType = 2;
    s.gGUZoom = 2;
    // Every adjustment is away from its neutral value, so that a redraw does not get by with a
    // shorter calculation.
    s.gGUQuarterTurns = 1;
    s.gGURotFine = 17;
    s.Spread = 0.5f;
    s.XFactor = 0.2f;
    s.YFactor = -0.1f;
    for (auto _ : state) {
        DrawGU(app);
        // Takes the address of the finished drawing, so that the compiler has to treat it as used.
        benchmark::DoNotOptimize(app.frm.mapGroundUnits.drawing().data());
    }
    // The size of the drawing as the last redraw left it, to set the time against.
    state.counters["ops"] = double(app.frm.mapGroundUnits.drawing().size());
}
BENCHMARK(BM_DrawGU)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // The drawing goes into a model and no widget is made, so the core application is enough; Qt
    // needs it to load the SQL driver.
    QCoreApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
