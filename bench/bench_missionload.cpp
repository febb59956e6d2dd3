// Opening the largest mission the writer produces (17 groups of 20 pilots, 16 paths of 15
// waypoints, 20 layouts of 59 units) into the tables and the controls with their handlers,
// catalogue look-ups included; against reading the same file and splitting it into lines (as
// bytes, and as text), and against QSettings parsing it as an INI file, in the same run. A small
// mission's open shows what every open costs besides its lines.
#include "editor/windowhandlers.h"
#include "missionfile/loadmission.h"
#include "missionfile/missionlines.h"
#include "missionfile/missionwriter.h"
#include "missionfile/openmission.h"
#include "state/catalogue.h"
#include "state/geodesy.h"
#include "state/mission.h"
#include "state/sqlscript.h"
#include "maps/briefingmaps.h"
#include "support/fixturefiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

using namespace plotar;

namespace {

constexpr int kGroups = 17;
constexpr int kPilots = 20;
constexpr int kPaths = 16;
constexpr int kWaypoints = 15;
constexpr int kLayouts = 20;
constexpr int kUnits = 59;
// Ties the pieces together: the GrndNames row, its GrndTypes rows and the list entries of the
// placed layouts all carry this ID.
constexpr int kLayoutId = 40;

// Gives an empty text when the file cannot be opened, so the caller cannot tell that from an empty
// file.
QString Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The test missions' catalogue, with a pattern of twenty positions and a layout of 59 units.
bool MakeCatalogue(const QString& path)
{
    QString rows = QStringLiteral("INSERT INTO frmNames (frmID, TotalUnits) VALUES (7003, 20);\n");
    // One position for each pilot of a full group, along a diagonal: position 3 is at 60, -60.
    for (int i = 0; i < kPilots; ++i)
        rows += QStringLiteral("INSERT INTO frmPatterns (frmID, frmPos, frmX, frmY, frmZ) VALUES (7003, %1, %2, %3, 0);\n")
                    .arg(i)
                    .arg(20 * i)
                    .arg(-20 * i);
    // UnitTotal comes to 59 * 4001 = 236059. That is the sum of the UnitType values of the rows
    // below, not their number.
    rows += QStringLiteral("INSERT INTO GrndNames (ID, LayoutName, UnitTotal, IsDefault, GUType) VALUES (%1, 'Depot', %2, 0, 1);\n")
                .arg(kLayoutId)
                .arg(kUnits * 4001 + 0);
    // Headings go round in steps of 45, so unit 9 has 45 again. Points alternate between 0 and 1,
    // and the offsets are a fixed scatter around the centre.
    for (int e = 0; e < kUnits; ++e)
        rows += QStringLiteral("INSERT INTO GrndTypes (ID, UnitType, Points, Heading, XOffset, YOffset, DamageID) "
                               "VALUES (%1, 4001, %2, %3, %4, %5, 0);\n")
                    .arg(kLayoutId)
                    .arg(e % 2)
                    .arg((e * 45) % 360)
                    .arg(0.01 * ((e * 37) % 61) - 0.3)
                    .arg(0.01 * ((e * 53) % 67) - 0.33);
    // The order matters: the schema creates the tables the later scripts insert into. The line
    // breaks between the parts keep the last line of one script from running into the first of the
    // next.
    const QStringList statements =
        SplitSqlScript(Read(QStringLiteral(PLOTAR_SOURCE_DIR "/data/catalogue/schema.sql")) + QLatin1Char('\n') +
                       Read(QStringLiteral(PLOTAR_SOURCE_DIR "/tests/data/missions/writer.sql")) + QLatin1Char('\n') +
                       Read(QStringLiteral(PLOTAR_SOURCE_DIR "/tests/data/missions/catalogue.sql")) + QLatin1Char('\n') +
                       rows);
    bool ok = true;
    {
        // The inner block ends the life of the handle before removeDatabase is called, since Qt
        // warns of a connection still in use if a copy exists then.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(path);
        // One transaction for all statements, because SQLite would otherwise commit each insert on
        // its own and sync the file every time.
        ok = db.open() && db.transaction();
        // After the first failure the rest are skipped and so is the commit, which leaves none of
        // the rows in the file.
        for (const QString& s : statements)
            ok = ok && QSqlQuery(db).exec(s);
        ok = ok && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return ok;
}

// The largest mission, built in the tables and controls and written by the writer.
bool WriteLargestMission(App& app, const QString& path)
{
    auto& f = app.frm;
    auto& t = app.mission;
    f.txtTitle.setText(QStringLiteral("The largest mission"));
    f.cmbSelectMap.setListIndex(2);
    for (int g = 0; g < kGroups; ++g) {
        f.lstGroupName.addItem(QStringLiteral("Group %1").arg(g + 1));
        GroupRecord& r = t.GroupRec[std::size_t(g)];
        r.GrpPattern = 2;  // 7003
        r.GrpDirective = 1;
        r.GrpTOLandFlag = 3;
        r.GrpTakeoffRwy = 4;
        r.GrpLandingRwy = std::uint8_t(g % 5);
        // Path numbers start at 5000. With 17 groups on 16 paths the last group shares path 5000
        // with the first; the others have a path each.
        r.GrpPathStr = QString::number(5000 + g % kPaths);
        for (int p = 0; p < kPilots; ++p) {
            PilotRecord& pilot = t.PilotRec[std::size_t(g)][std::size_t(p)];
            pilot.PilotName = QStringLiteral("Pilot %1-%2").arg(g + 1).arg(p + 1);
            // The two types alternate within a group, so neighbouring pilots differ.
            pilot.PilotACType = p % 2 ? 999 : 12;
            pilot.PilotSkill = std::uint8_t(p % 5);
            pilot.PilotLevel = std::uint8_t(p % 3);
            pilot.PilotDamage = 0;
            pilot.PilotPoints = std::uint8_t(p % 2);
            // Exactly one pilot is the player. The group and pilot numbers set after the loop name
            // the same one and have to be kept in step with this line.
            pilot.PilotIsPlayer = g == 0 && p == 0 ? 1 : 0;
        }
    }
    app.vars.gPlayerSet = true;
    app.vars.gPlayerGroup = app.vars.gPlayerPilot = 0;
    for (int p = 0; p < kPaths; ++p) {
        // Starts at 1 because record 0 is the start of the path. Neither it nor the end record is
        // filled in here.
        for (int k = 1; k <= kWaypoints; ++k) {
            WaypointRecord& w = t.WaypointRec[std::size_t(p)][std::size_t(k)];
            // Waypoint 3 of path 4 gets N51 13.14 and W00 23.50. The paths differ only in the
            // decimals of the latitude.
            w.WPLat = QStringLiteral("N51 %1.%2").arg(k + 10).arg(p + 10);
            w.WPLon = QStringLiteral("W00 %1.50").arg(k + 20);
            w.WPAlt = 1000 * k;
            w.WPSpeed = std::int16_t(300 + p);
            w.WPWarp = w.WPShowOnMap = 1;
            w.WPName = QStringLiteral("Point %1").arg(k);
            w.WPTip = QStringLiteral("Tip %1 of path %2").arg(k).arg(p);
        }
        // One more than the waypoints, 16, which is the index of the end record.
        t.PathRec[std::size_t(p)].PathWPCount = kWaypoints + 1;
    }
    // The index of the last path in use, 15, not the number of paths.
    app.vars.gLastPath = kPaths - 1;
    for (int k = 0; k < kLayouts; ++k) {
        // Row k of the list and GroundUnitRec[k] describe the same placed layout, so both are
        // filled in the same pass.
        f.lstGUAdded.addItem(GroundSlotRowText(k, QStringLiteral("Depot")), kLayoutId);
        GroundUnitRecord& r = t.GroundUnitRec[std::size_t(k)];
        r.GULat = QStringLiteral("N51 %1.2500").arg(10 + k);
        r.GULon = QStringLiteral("W00 %1.6500").arg(10 + k);
        r.GURotation = float(15 * k);
        r.GUScored = 1;
    }
    // A count, 20, unlike gLastPath above.
    app.vars.gGUSlotCount = kLayouts;
    // SaveMissionFile takes nothing but the App, so the target is passed through these two fields
    // and must be set before the call.
    app.vars.gMissionPath = path;
    app.vars.gMissionFileName = QStringLiteral("Largest.mis");
    return SaveMissionFile(app) == SaveResult::Saved;
}

// The files the benchmarks share: catalogue, map pictures and the largest mission. The members are
// initialised before the constructor body runs, so dir can be used there although it is declared
// further down. ok is true only if the catalogue was made and opened and the mission saved.
struct Fixture {
    Fixture()
    {
        catalogue = dir.filePath(QStringLiteral("CFS Missions.mdb"));
        // The map pictures, as an installation has them.
        QDir(dir.path()).mkpath(QStringLiteral("maps"));
        maps = dir.filePath(QStringLiteral("maps")) + QLatin1Char('/');
        // One picture for every briefing map, under the name the program looks for.
        for (const BriefingMap& m : BriefingMaps()) {
            QFile picture(maps + QLatin1String(m.pictureFile));
            if (picture.open(QIODevice::WriteOnly))
                picture.write(test::BmpBytes(576, 360));
        }
        mission = dir.filePath(QStringLiteral("Largest.mis"));
        ok = MakeCatalogue(catalogue);
        // An App used only for writing. It is gone when the constructor returns, so the benchmarks
        // start from Apps of their own and get the mission from the file alone.
        App writer;
        ok = ok && OpenDatabase(writer, catalogue) == CatalogueOpen::Opened;
        writer.vars.gMapFolder = maps;
        if (ok) {
            // Created after the catalogue is open and before the controls are filled, so the
            // handlers are in place while the mission is built. The block ends their life before
            // that of writer.
            WindowHandlers handlers(writer);
            // The same setting as in the benchmarks that open missions, so the file is written and
            // read under one choice of units.
            writer.vars.gMetric = true;
            ok = WriteLargestMission(writer, mission);
        }
        QFile f(mission);
        // Kept for the QSettings benchmark, which writes these bytes to files of its own.
        bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        // Goes to stderr to stay out of the results on stdout.
        std::fprintf(stderr, "largest mission: %lld bytes\n", static_cast<long long>(bytes.size()));
    }
    QTemporaryDir dir;
    QString catalogue, mission, maps;
    QByteArray bytes;
    bool ok = false;
};

Fixture& Shared()
{
    // Built on the first call, thus after main has created the application object that the SQL
    // driver needs; a namespace-scope object would be built before main. The benchmarks call this
    // ahead of their loops, so the building is not timed.
    static Fixture f;
    return f;
}

// Opens and reads the file on every call instead of using the bytes in the fixture, because
// reading is part of what is compared.
QByteArray ReadMission(const Fixture& fx, benchmark::State& state)
{
    QFile f(fx.mission);
    if (!f.open(QIODevice::ReadOnly))
        state.SkipWithError("no mission");
    return f.readAll();
}

void BM_ReadAndSplitLines(benchmark::State& state)
{
    Fixture& fx = Shared();
    std::size_t lines = 0;
    for (auto _ : state) {
        const QByteArray bytes = ReadMission(fx, state);
        // The views point into bytes and copy nothing, so they are valid only as long as it is;
        // both end with the iteration.
        std::vector<QByteArrayView> split;
        // Assumes about 16 bytes a line to avoid most regrowth: 1600 bytes reserve 100 places. A
        // wrong guess costs time, not lines.
        split.reserve(std::size_t(bytes.size() / 16));
        const char* p = bytes.constData();
        const char* end = p + bytes.size();
        while (p < end) {
            const char* nl = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
            // A last line without a line break ends where the text ends.
            const char* stop = nl ? nl : end;
            // Drops the carriage return before the line feed: for "ab" and CR LF, stop is at
            // offset 3 and the length becomes 2. The test stop > p keeps an empty line from
            // looking at the byte before it.
            split.emplace_back(p, stop > p && stop[-1] == '\r' ? stop - p - 1 : stop - p);
            // Steps over the line feed. A text that ends with one adds no empty line here, while
            // the split in the next benchmark does, so its count can be one higher.
            p = stop + 1;
        }
        lines = split.size();
        benchmark::DoNotOptimize(split.data());
    }
    state.counters["lines"] = double(lines);
}

// The same read as text: the bytes decoded and the text split into a list of lines.
void BM_ReadAndSplitText(benchmark::State& state)
{
    Fixture& fx = Shared();
    qsizetype lines = 0;
    for (auto _ : state) {
        // Latin-1 turns each byte into one character, so no byte can fail to decode.
        const QStringList split = QString::fromLatin1(ReadMission(fx, state)).split(QStringLiteral("\r\n"));
        lines = split.size();
        benchmark::DoNotOptimize(split.constData());
    }
    state.counters["lines"] = double(lines);
}

void BM_QSettingsIni(benchmark::State& state)
{
    Fixture& fx = Shared();
    int n = 0;
    for (auto _ : state) {
        // A file QSettings has not seen, so that it parses it rather than answer from its cache.
        state.PauseTiming();
        const QString path = fx.dir.filePath(QStringLiteral("ini%1.ini").arg(n++));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(fx.bytes) != fx.bytes.size())
            state.SkipWithError("no ini file");
        // Writes out what QFile still holds in its buffer; QSettings opens the file by its path
        // and would otherwise miss the end.
        f.close();
        state.ResumeTiming();
        QSettings ini(path, QSettings::IniFormat);
        // Asks for the keys so that the parsed content is really used.
        benchmark::DoNotOptimize(ini.allKeys().size());
    }
}

void BM_OpenLargestMission(benchmark::State& state)
{
    Fixture& fx = Shared();
    // Without the mission file there is nothing to open, so the failure of the fixture is reported
    // here rather than as a failed open.
    if (!fx.ok) {
        state.SkipWithError("the largest mission could not be written");
        return;
    }
    // One App serves all iterations, so from the second open on it already holds the mission of
    // the one before, as when a user opens one file after another.
    App app;
    if (OpenDatabase(app, fx.catalogue) != CatalogueOpen::Opened) {
        state.SkipWithError("catalogue");
        return;
    }
    app.vars.gMetric = true;
    app.vars.gMapFolder = fx.maps;
    // Comes after gMetric, so that the unit setting is in place when it runs.
    ApplyUnitModel(app);
    WindowHandlers handlers(app);
    for (auto _ : state) {
        if (!OpenMissionFromPath(app, fx.mission))
            state.SkipWithError("the mission did not open");
    }
    // Worked out from the groups, 17 * 20 = 340, not counted pilot by pilot. With 20 layouts
    // beside it, it shows whether the whole mission arrived.
    state.counters["pilots"] = double(app.frm.lstGroupName.count() * kPilots);
    state.counters["layouts"] = double(app.frm.lstGUAdded.count());
}

void BM_OpenSmallMission(benchmark::State& state)
{
    // Needed only for the catalogue and the map folder; the mission itself comes from the test
    // data.
    Fixture& fx = Shared();
    App app;
    if (OpenDatabase(app, fx.catalogue) != CatalogueOpen::Opened) {
        state.SkipWithError("catalogue");
        return;
    }
    app.vars.gMetric = true;
    app.vars.gMapFolder = fx.maps;
    ApplyUnitModel(app);
    WindowHandlers handlers(app);
    QFile f(QStringLiteral(PLOTAR_SOURCE_DIR "/tests/data/missions/example.mis"));
    f.open(QIODevice::ReadOnly);
    // Read once before the loop, so unlike the largest mission this one is timed without its file
    // access.
    const QByteArray bytes = f.readAll();
    for (auto _ : state) {
        // Part of the measured time, so that every load begins from a new mission.
        NewMission(app);
        LoadMissionBytes(app, bytes);
    }
}

}  // namespace

// These lines only register the functions, before main runs. Nothing is called until
// RunSpecifiedBenchmarks, by which time the application object exists.
BENCHMARK(BM_OpenSmallMission)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadAndSplitLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadAndSplitText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QSettingsIni)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenLargestMission)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Must exist before the first benchmark runs, since that one builds the fixture and with it
    // the catalogue through Qt's SQL driver.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
