// Catalogue lookups on a catalogue of 500 aircraft: the aircraft, runway and map lookups that the
// writer and the pages run per pilot and per runway, and filling the aircraft box. The catalogue
// keeps SQLite's default rollback journal, which opening it leaves as it is, so every lookup
// takes and gives back the file's shared lock as it would in the program.
#include "state/lookups.h"
#include "state/sqlscript.h"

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

QString gCatalogue;

bool MakeCatalogue(const QString& path)
{
    QFile schema(QStringLiteral(PLOTAR_SOURCE_DIR "/data/catalogue/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly))
        return false;
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(path);
        ok = db.open() && db.transaction();
        for (const QString& s : SplitSqlScript(QString::fromUtf8(schema.readAll())))
            ok = ok && QSqlQuery(db).exec(s);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO Aircraft (AcID, ShortName, Family, Allegiance, Gun, Cannon, Rockets, Bombs) "
                                 "VALUES (?,?,?,?,?,?,?,?)"));
        for (int i = 1; i <= kAircraft && ok; ++i) {
            const QVariantList values = {i, QStringLiteral("Aircraft%1").arg((i * 7919) % 1000), 1 + i % 3,
                                         1 + (i / 3) % 3, 2400, 120, 0, 500};
            for (int v = 0; v < int(values.size()); ++v)
                q.bindValue(v, values[v]);
            ok = q.exec();
        }
        q.prepare(QStringLiteral("INSERT INTO Airfields (Recnum, RwyID, RwyLat, RwyLon, TypeID, Elevation, ROT, Name) "
                                 "VALUES (?,?,?,?,?,?,?,?)"));
        for (int i = 1; i <= kAirfields && ok; ++i) {
            const QVariantList values = {i, 1000 + i, 50.0 + i * 0.05, -1.0 + i * 0.07, 1, 100, 240,
                                         QStringLiteral("Field %1").arg(i, 2, 10, QLatin1Char('0'))};
            for (int v = 0; v < int(values.size()); ++v)
                q.bindValue(v, values[v]);
            ok = q.exec();
        }
        ok = ok && QSqlQuery(db).exec(QStringLiteral(
                       "INSERT INTO Maps (Recnum, Name, Top, \"Left\", Bottom, \"Right\") VALUES "
                       "(1,'Map1Bob',52.4667,1.6333,49.9333,-2.4833),(2,'Map2Bob',51.3667,2.5167,48.5333,-2.0667),"
                       "(3,'Map3Bob',51.7667,0.6,50.5,-1.45),(4,'Map4Bob',51.85,3.2,49.1667,-1.1833),"
                       "(5,'Map1BfE',55.55,3.9333,44.2167,-13.5833),(6,'Map2BfE',53.0167,4.0,47.3,-4.2),"
                       "(7,'Map3BfE',50.4667,4.1333,45.3833,-2.05),(8,'Map4BfE',54.5667,-3.6,47.4,-14.2833)"));
        ok = ok && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return ok;
}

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
        GetRunwayByID(app, lat, lon, position, std::int16_t(1001 + i++ % kAirfields));
        benchmark::DoNotOptimize(position);
    }
}
BENCHMARK(BM_GetRunwayByID);

void BM_GetMapRecnum(benchmark::State& state)
{
    App app;
    Open(app, state);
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
    app.mission.PilotRec[0][0].PilotACType = 250;
    for (auto _ : state) {
        FillAircraftCombo(app, 3, 3);
        benchmark::DoNotOptimize(app.frm.cmbMovingType.count());
    }
    state.counters["rows"] = app.frm.cmbMovingType.count();
}
BENCHMARK(BM_FillAircraftCombo)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    QTemporaryDir dir;
    gCatalogue = dir.filePath(QStringLiteral("CFS Missions.mdb"));
    if (!MakeCatalogue(gCatalogue)) {
        std::fprintf(stderr, "could not make the benchmark catalogue\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
