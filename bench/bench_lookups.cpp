// Catalogue lookups on a catalogue of 500 aircraft: the aircraft, runway and map lookups that the
// writer and the pages run per pilot and per runway, and filling the aircraft box. The catalogue
// keeps SQLite's default rollback journal, which opening it leaves as it is, so every lookup
// takes and gives back the file's shared lock as it would in the program.
#include "benchcatalogue.h"
#include "state/lookups.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace plotar;

namespace {

constexpr int kAircraft = 500;
constexpr int kAirfields = 36;

// Path of the catalogue. It is at namespace scope because a benchmark function receives only its
// State; main sets it before any benchmark runs.
QString gCatalogue;

// Adds the aircraft and then the airfields with one query object, prepared anew for the second
// table. A failed statement stops its loop and everything after it.
bool MakeCatalogue(const QString& path)
{
    return bench::WriteCatalogue(path, [](QSqlDatabase& db) {
        QSqlQuery q(db);
        bool ok = q.prepare(QStringLiteral("INSERT INTO Aircraft (AcID, ShortName, Family, Allegiance, Gun, Cannon, "
                                           "Rockets, Bombs) VALUES (?,?,?,?,?,?,?,?)"));
        // 7919 and 1000 have no common factor, so the 500 names are all different but not in the
        // order of their IDs: 1 is Aircraft919, 2 is Aircraft838, 3 is Aircraft757.
        for (int i = 1; i <= kAircraft && ok; ++i)
            ok = bench::Exec(q, {i, QStringLiteral("Aircraft%1").arg((i * 7919) % 1000), 1 + i % 3, 1 + (i / 3) % 3,
                                 2400, 120, 0, 500});
        ok = ok && q.prepare(QStringLiteral("INSERT INTO Airfields (Recnum, RwyID, RwyLat, RwyLon, TypeID, Elevation, "
                                            "ROT, Name) VALUES (?,?,?,?,?,?,?,?)"));
        // Recnum runs from 1 to 36 and RwyID from 1001 to 1036, so a lookup by position and one by
        // ID need different numbers for the same field.
        for (int i = 1; i <= kAirfields && ok; ++i)
            ok = bench::Exec(q, {i, 1000 + i, 50.0 + i * 0.05, -1.0 + i * 0.07, 1, 100, 240,
                                 QStringLiteral("Field %1").arg(i, 2, 10, QLatin1Char('0'))});
        return ok;
    });
}

// Can return nothing, because a State marked with an error before its loop runs no iterations: the
// caller needs no check of its own.
void Open(App& app, benchmark::State& state)
{
    if (OpenDatabase(app, gCatalogue) != CatalogueOpen::Opened)
        state.SkipWithError("catalogue did not open");
}

void BM_GetAircraftData(benchmark::State& state)
{
    App app;
    Open(app, state);
    int id = 0;
    for (auto _ : state) {
        // Walks through the IDs 1 to 500 and starts again, so the lookups do not keep hitting one
        // row. The remainder is taken before the cast, which keeps the value within 16 bits.
        GetAircraftData(app, std::int16_t(1 + id++ % kAircraft));
        benchmark::DoNotOptimize(app.vars.gCurRecID);
    }
}
BENCHMARK(BM_GetAircraftData);

void BM_GetAirfieldRunway(benchmark::State& state)
{
    App app;
    Open(app, state);
    QString lat, lon;
    std::int16_t type = 0, elevation = 0, id = 0;
    double heading = 0;
    int p = 0;
    for (auto _ : state) {
        // Asks by position, 0 to 35, while the next benchmark asks by runway ID. The results come
        // back through the other arguments.
        GetAirfieldRunway(app, lat, lon, std::int16_t(p++ % kAirfields), type, elevation, heading, id);
        benchmark::DoNotOptimize(lat);
    }
}
BENCHMARK(BM_GetAirfieldRunway);

void BM_GetRunwayByID(benchmark::State& state)
{
    App app;
    Open(app, state);
    QString lat, lon;
    std::int16_t position = 0;
    int i = 0;
    for (auto _ : state) {
        // Gives 1001 to 1036, exactly the IDs that were inserted, so each call looks for a runway
        // that exists.
        GetRunwayByID(app, lat, lon, position, std::int16_t(1001 + i++ % kAirfields));
        benchmark::DoNotOptimize(position);
    }
}
BENCHMARK(BM_GetRunwayByID);

void BM_GetMapRecnum(benchmark::State& state)
{
    App app;
    Open(app, state);
    // Four names in different mixes of upper and lower case, asked for in turn.
    const QStringList names = {QStringLiteral("Map1Bob"), QStringLiteral("map2bob"), QStringLiteral("Map3BfE"),
                               QStringLiteral("MAP4BFE")};
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(GetMapRecnum(app, names[i++ % names.size()]));
}
BENCHMARK(BM_GetMapRecnum);

void BM_FillAircraftCombo(benchmark::State& state)
{
    App app;
    Open(app, state);
    // An AcID from the inserted range of 1 to 500, given to the first pilot of the first group.
    app.mission.PilotRec[0][0].PilotACType = 250;
    for (auto _ : state) {
        FillAircraftCombo(app, 3, 3);
        benchmark::DoNotOptimize(app.frm.cmbMovingType.count());
    }
    // Read after the last fill, so it is the length of the list as one fill leaves it.
    state.counters["rows"] = app.frm.cmbMovingType.count();
}
BENCHMARK(BM_FillAircraftCombo)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    // Owned by main, so the catalogue file stays in place until all benchmarks are done and is
    // then removed with the directory.
    QTemporaryDir dir;
    gCatalogue = dir.filePath(QStringLiteral("CFS Missions.mdb"));
    // Nothing could be measured without the catalogue, so the program ends with exit code 1 before
    // the benchmarks start.
    if (!MakeCatalogue(gCatalogue)) {
        std::fprintf(stderr, "could not make the benchmark catalogue\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
