// Saving the largest mission the tables hold: 17 groups of 20 pilots, 16 paths of 15 waypoints
// and 20 placed layouts of 59 units, with its catalogue look-ups, its text copy and the
// replacement of the old file; beside it, in the same iterations, building the same file in
// memory only, the mission file without its text copy, and a bare write and sync of the same
// bytes to the same folder.
#include "benchcatalogue.h"

#include "missionfile/missionwriter.h"
#include "missionfile/sectionwriters.h"

#include "state/catalogue.h"
#include "state/lookups.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

using namespace plotar;

namespace {

constexpr int kGroups = 17;
constexpr int kPilots = 20;
constexpr int kPaths = 16;
constexpr int kWaypoints = 15;
constexpr int kLayouts = 20;
constexpr int kUnits = 59;
constexpr int kAirfields = 20;

QTemporaryDir* gFolder = nullptr;
QString gCatalogue;

bool MakeCatalogue(const QString& path)
{
    using bench::Exec;
    return bench::WriteCatalogue(path, [](QSqlDatabase& db) {
        QSqlQuery q(db);
        bool ok = q.exec(QStringLiteral("INSERT INTO tblDamage VALUES (0,'None'),(1,'Smoke'),(2,'Fire')"));
        ok = ok && q.prepare(QStringLiteral("INSERT INTO Aircraft (AcID, ShortName, Family, Allegiance, Gun, Cannon, "
                                            "Rockets, Bombs) VALUES (?,?,?,?,?,?,?,?)"));
        for (int i = 1; i <= 40 && ok; ++i)
            ok = Exec(q, {i, QStringLiteral("Aircraft%1").arg(i), 1 + i % 3, 1 + i % 2, 2400, 120, 0, 500});
        ok = ok && q.prepare(QStringLiteral("INSERT INTO Airfields (Recnum, RwyID, RwyLat, RwyLon, TypeID, Elevation, "
                                            "ROT, Name, Units) VALUES (?,?,?,?,?,?,?,?,?)"));
        for (int i = 1; i <= kAirfields && ok; ++i)
            ok = Exec(q, {i, 1000 + i, 50.0 + i * 0.05, -1.0 + i * 0.07, 1, 100 + i, 10.0 * i,
                          QStringLiteral("Field %1").arg(i, 2, 10, QLatin1Char('0')), 2});
        ok = ok && q.exec(QStringLiteral("INSERT INTO frmNames (frmID, TotalUnits) VALUES (7000, 20)"));
        ok = ok && q.prepare(QStringLiteral("INSERT INTO frmPatterns (frmID, frmPos, frmX, frmY, frmZ) VALUES (7000,?,?,?,?)"));
        for (int i = 0; i < kPilots && ok; ++i)
            ok = Exec(q, {i, 40.0 * (i % 5), -40.0 * (i / 5), 5.0 * (i % 3)});
        ok = ok && q.prepare(QStringLiteral("INSERT INTO Stationary (FullName, UnitType, StationaryName, Allegiance) "
                                            "VALUES (?,?,?,?)"));
        for (int i = 0; i < 60 && ok; ++i)
            ok = Exec(q, {QStringLiteral("Object %1").arg(i), 4000 + i, QStringLiteral("object_%1").arg(i), i % 3});
        ok = ok && q.prepare(QStringLiteral("INSERT INTO GrndNames (ID, LayoutName, UnitTotal, GUType) VALUES (?,?,0,1)"));
        for (int k = 1; k <= kLayouts && ok; ++k)
            ok = Exec(q, {k, QStringLiteral("Layout %1").arg(k)});
        ok = ok && q.prepare(QStringLiteral("INSERT INTO GrndTypes (ID, UnitType, Points, Heading, XOffset, YOffset, "
                                            "DamageID) VALUES (?,?,?,?,?,?,?)"));
        for (int k = 1; k <= kLayouts && ok; ++k)
            for (int e = 0; e < kUnits && ok; ++e)
                ok = Exec(q, {k, 4000 + (e * 7 + k) % 60, e % 2, double((e * 45) % 360), 0.01 * ((e * 37) % 61) - 0.3,
                              0.01 * ((e * 53) % 67) - 0.33, e % 3});
        return ok;
    });
}

// The largest mission, through the tables and the editing window's controls.
void BuildMission(App& app)
{
    auto& f = app.frm;
    FillAirfieldList(app, f.cmbRunways);
    f.txtTitle.setText(QStringLiteral("The largest mission"));
    f.txtSummary.setText(QStringLiteral("Seventeen formations over the Channel."));
    f.txtObjective.setText(QStringLiteral("Hold the line."));
    f.txtType.setText(QStringLiteral("Plotar"));
    f.txtDate.setText(QStringLiteral("08/15/1940"));
    f.txtTime.setText(QStringLiteral("12:30"));
    f.txtPctReqd.setText(QStringLiteral("60"));
    f.cmbSelectMap.setListIndex(2);
    app.vars.gMetric = false;

    for (int g = 0; g < kGroups; ++g) {
        f.lstGroupName.addItem(QStringLiteral("Group %1").arg(g + 1));
        GroupRecord& r = app.mission.GroupRec[std::size_t(g)];
        r.GrpPattern = 0;
        r.GrpDirective = std::uint8_t(g % 5);
        r.GrpTOLandFlag = std::uint8_t(g % 4);
        r.GrpTakeoffRwy = std::uint8_t(g % kAirfields);
        r.GrpLandingRwy = std::uint8_t((g + 3) % kAirfields);
        r.GrpPathStr = QStringLiteral("%1:60,%2:40").arg(5000 + g % kPaths).arg(5000 + (g + 1) % kPaths);
        for (int p = 0; p < kPilots; ++p) {
            PilotRecord& pilot = app.mission.PilotRec[std::size_t(g)][std::size_t(p)];
            pilot.PilotName = QStringLiteral("Pilot %1-%2").arg(g + 1).arg(p + 1);
            pilot.PilotACType = std::int16_t(1 + (g * 3 + p) % 40);
            pilot.PilotSkill = std::uint8_t(p % 5);
            pilot.PilotLevel = std::uint8_t(p % 3);
            pilot.PilotDamage = std::uint8_t(p % 3);
            pilot.PilotPoints = std::uint8_t(p % 2);
            pilot.PilotIsPlayer = g == 0 && p == 0 ? 1 : 0;
        }
    }
    app.vars.gPlayerSet = true;
    app.vars.gPlayerGroup = 0;
    app.vars.gPlayerPilot = 0;

    for (int path = 0; path < kPaths; ++path) {
        for (int s = 1; s <= kWaypoints; ++s) {
            WaypointRecord& w = app.mission.WaypointRec[std::size_t(path)][std::size_t(s)];
            w.WPLat = QStringLiteral("N51 %1.%2").arg(s * 3, 2, 10, QLatin1Char('0')).arg(path, 2, 10, QLatin1Char('0'));
            w.WPLon = QStringLiteral("W00 %1.50").arg(path * 3, 2, 10, QLatin1Char('0'));
            w.WPAlt = 3000 + 100 * s;
            w.WPSpeed = std::int16_t(200 + s);
            w.WPWarp = 1;
            w.WPShowOnMap = 1;
            w.WPName = QStringLiteral("Point %1").arg(s);
            w.WPTip = QStringLiteral("Tip for point %1 of path %2").arg(s).arg(path);
        }
        app.mission.PathRec[std::size_t(path)].PathWPCount = kWaypoints + 1;
    }
    app.vars.gLastPath = kPaths - 1;

    for (int k = 0; k < kLayouts; ++k) {
        const int airfield = k % 2 ? k % kAirfields : -1;
        f.lstGUAdded.addItem(GroundSlotRowText(k, QStringLiteral("Layout %1").arg(k + 1)),
                             GroundSlotDatum(k + 1, airfield));
        GroundUnitRecord& r = app.mission.GroundUnitRec[std::size_t(k)];
        r.GULat = QStringLiteral("N50 %1.1234").arg(10 + k, 2, 10, QLatin1Char('0'));
        r.GULon = QStringLiteral("E0 %1.5000").arg(k * 2, 2, 10, QLatin1Char('0'));
        r.GURotation = float((k * 35) % 360);
        r.GUSpread = k % 3 ? 0.0f : 0.5f;
        r.GUScored = std::uint8_t(k % 3);
    }
}

struct Mission {
    Mission()
    {
        if (OpenDatabase(app, gCatalogue) != CatalogueOpen::Opened)
            return;
        opened = true;
        BuildMission(app);
        app.vars.gMissionFileName = QStringLiteral("Largest.mis");
        app.vars.gMissionPath = gFolder->filePath(app.vars.gMissionFileName);
        app.vars.gCFSFolder = gFolder->path() + QLatin1Char('/');
    }
    App app;
    bool opened = false;
};

double Seconds(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

// The bytes written and synced to a file of the same folder, as the floor of any durable save.
bool BareWriteAndSync(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        return false;
#ifdef Q_OS_WIN
    return _commit(f.handle()) == 0;
#else
    return fsync(f.handle()) == 0;
#endif
}

// The save, then in the same iteration the same file built in memory only, put in place of the
// old file without its text copy, and the bare write with sync: a busy machine slows them alike,
// and the counters are the ratios of their sums. Goal: times_bare_write <= 10.
void BM_SaveMissionFile(benchmark::State& state)
{
    Mission m;
    if (!m.opened || SaveMissionFile(m.app) != SaveResult::Saved)
        return state.SkipWithError("the save failed");
    const QString bare = gFolder->filePath(QStringLiteral("Bare.mis"));
    double save = 0, memory = 0, replace = 0, floor = 0;
    qsizetype bytes = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (SaveMissionFile(m.app) != SaveResult::Saved)
            return state.SkipWithError("the save failed");
        const double s = Seconds(t);
        state.SetIterationTime(s);
        save += s;

        t.start();
        MissionSave built;
        BuildMissionFile(m.app, built);
        benchmark::DoNotOptimize(built.file.bytes());
        memory += Seconds(t);

        t.start();
        MissionSave replaced;
        BuildMissionFile(m.app, replaced);
        ReplaceFile(m.app.vars.gMissionPath, replaced.file.bytes());
        replace += Seconds(t);

        const QByteArray written = built.file.bytes();
        bytes = written.size();
        t.start();
        if (!BareWriteAndSync(bare, written))
            return state.SkipWithError("the write failed");
        floor += Seconds(t);
    }
    state.counters["bytes"] = double(bytes);
    state.counters["bare_write_ms"] = floor / double(state.iterations()) * 1e3;
    state.counters["times_bare_write"] = save / floor;
    state.counters["in_memory_share"] = memory / save;
    state.counters["without_text_copy_share"] = replace / save;
}
BENCHMARK(BM_SaveMissionFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    gFolder = &folder;
    gCatalogue = folder.filePath(QStringLiteral("CFS Missions.mdb"));
    if (!MakeCatalogue(gCatalogue)) {
        std::fprintf(stderr, "could not build the catalogue\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
