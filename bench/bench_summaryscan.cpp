// The mission-summary scan of a missions folder of 10,000 missions, generated here in the shape
// Plotar writes them (two groups of four pilots, a ground layout of eight units, two paths of six
// waypoints, their strings), against reading the same files with cat in the same iterations.
// Target: the scan takes at most twice as long as cat (times_cat <= 2).
#include "benchcatalogue.h"
#include "frame/statusline.h"
#include "missionfile/missionsummary.h"
#include "missionfile/summaryscan.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace plotar;

namespace {

// PLOTAR_BENCH_MISSIONS sets another number of missions, to see that the scan stays linear.
const int kMissions = qEnvironmentVariableIntValue("PLOTAR_BENCH_MISSIONS") > 0
                          ? qEnvironmentVariableIntValue("PLOTAR_BENCH_MISSIONS")
                          : 10000;

QString gGame;
QString gCatalogue;
QStringList gFiles;

const char* const kMaps[] = {"Map1Bob", "Map2Bob", "Map3Bob", "Map4Bob", "Map1BfE", "Map2BfE", "Map3BfE", "Map4BfE"};

// The same n gives the same bytes, and the remainders vary the header from file to file. For n =
// 42 the allegiance is 1, the time 12:30, the map Map3Bob, cloud and visibility 2, and the
// required success 92. Texts appear in the sections as %key% and are spelt out under "key" in the
// [strings] section at the end, so a key changed in one place has to be changed in the other.
QByteArray MissionText(int n)
{
    QByteArray m;
    // Adds the CR LF ending, so the callers pass bare text and an empty string makes a blank line.
    const auto line = [&m](const QByteArray& l) { m += l + "\r\n"; };
    line("[mission]");
    for (const char* l : {"version=0.1", "title=%title_string%", "situation=", "summary=%summary_string%",
                          "objective=%objective_string%", "type=%type_string%", "tip=%tip_string%"})
        line(l);
    line("allegiance=" + QByteArray::number(1 + n % 3));
    line("player_aircraft=7");
    line("allowed_aircraft=7");
    line("airfield=%airfield_string%");
    line("date=%date_string%");
    // Hours run from 06 to 17; the padding keeps them at two digits.
    line("time=" + QByteArray::number(6 + n % 12).rightJustified(2, '0') + ":30");
    line(QByteArray("map=") + kMaps[n % 8]);
    for (const char* l : {"map_1=51.3667", "map_left=2.5167", "map_bottom=48.5333", "map_right=-2.0667"})
        line(l);
    line("cloud=" + QByteArray::number(n % 4));
    line("visibility=" + QByteArray::number(n % 5));
    line("wind=0");
    line("pre_video=");
    line("post_video=");
    line("required_success=" + QByteArray::number(50 + n % 50));
    line("");
    // Runs on through pilots and ground units, giving the pilots 0 to 7 and the ground units 8 to
    // 15. Its final value, 16, sets how many names the [strings] section gets.
    int unit = 0;
    for (int g = 0; g < 2; ++g) {
        for (int p = 0; p < 4; ++p, ++unit) {
            line("[unit." + QByteArray::number(unit) + "]");
            // Pilot 2 of group 1 gets 1022. The formation sections below work out the same number
            // again, so the two formulas must stay alike.
            line("id=" + QByteArray::number(1000 + 20 * g + p));
            line("type_id=7");
            line("name=%name_string." + QByteArray::number(unit) + "%");
            for (const char* l : {"position_lat=", "position_lon=", "position_alt=", "position_pbh=", "speed=0",
                                  "skill=2", "level=1", "points=0", "damage=0"})
                line(l);
            line("");
        }
    }
    // The IDs start at 2000, clear of the pilots' IDs; the ground formation below refers to the
    // first of them.
    for (int e = 0; e < 8; ++e, ++unit) {
        line("[unit." + QByteArray::number(unit) + "]");
        line("id=" + QByteArray::number(2000 + e));
        line("; Ground Layout=12,0,360");
        line("type_id=4003");
        line("name=%name_string." + QByteArray::number(unit) + "%");
        for (const char* l : {"position_lat=N51 30.1234", "position_lon=W1 07.6500", "position_alt=0.000",
                              "position_pbh=0.0,0.0,90.0", "skill=0", "level=0", "points=1", "damage=0"})
            line(l);
        line("");
    }
    for (const char* l : {"[unit_type.0]", "type_id=7", "unit_family=1", "name=Spitfire9", "allegiance=1",
                          "gun_ammo=2400", "cannon_ammo=120", "rocket_load=0", "bomb_load=0",
                          "addons=0000000000000000000000000000000", "", "[unit_type.1]", "type_id=4003",
                          "unit_family=4", "name=Hangar", "allegiance=2", "gun_ammo=0", ""})
        line(l);
    for (int path = 0; path < 2; ++path) {
        line("[waypoint_path." + QByteArray::number(path) + "]");
        line("id=" + QByteArray::number(5000 + path));
        for (int k = 0; k < 6; ++k) {
            // k stands as the last digit of the minutes, so waypoint 5 lies at N51 35.25, W01
            // 05.65. From k = 10 on, this would give three-digit minutes.
            const QByteArray kk = QByteArray::number(k), pp = QByteArray::number(path);
            line("waypoint." + kk + "=1,1,N51 3" + kk + ".25,W01 0" + kk + ".65,4000,,,,400,,0");
            line("waypointname." + kk + "=%waypointname." + kk + "_string." + pp + "%");
            line("waypointtip." + kk + "=%waypointtip." + kk + "_string." + pp + "%");
        }
        line("");
    }
    // Both air formations name path 5000, so the second path is written without a formation that
    // uses it.
    for (int g = 0; g < 2; ++g) {
        line("[formation." + QByteArray::number(g) + "]");
        line(";Name=Group " + QByteArray::number(g));
        line(";Formation Pattern=0");
        line("id=" + QByteArray::number(6000 + g));
        for (const char* l : {"type=air", "waypoint_path_id=5000", "suspended=0", "directive=1", "takeoff_land_flag=0"})
            line(l);
        for (int p = 0; p < 4; ++p)
            line("unit_id_position." + QByteArray::number(p) + "=" + QByteArray::number(1000 + 20 * g + p) +
                 ",1,0.0,-40.0,0.0");
        line("");
    }
    line("[formation.2]");
    for (const char* l : {"id=6999", "type=ground", "waypoint_path_id=-1", "unit_id_position.0=2000", ""})
        line(l);
    line("[strings]");
    line("\"title_string\"=Mission number " + QByteArray::number(n));
    line("\"summary_string\"=A sweep along the coast to draw the enemy's fighters up before the bombers come.");
    line("\"objective_string\"=Destroy at least half of the enemy's fighters and come home.");
    line("\"type_string\"=Fighter Sweep");
    line("\"tip_string\"=God save the King!");
    line("\"airfield_string\"=Tangmere");
    line("\"date_string\"=9/15/1940");
    // The 8 is the number of pilots, two groups of four, and has to follow the loops above if they
    // change.
    for (int u = 0; u < unit; ++u)
        line("\"name_string." + QByteArray::number(u) + "\"=" + (u < 8 ? "*Pilot " : "Hangar ") +
             QByteArray::number(u));
    for (int path = 0; path < 2; ++path)
        for (int k = 0; k < 6; ++k) {
            const QByteArray kk = QByteArray::number(k), pp = QByteArray::number(path);
            line("\"waypointname." + kk + "_string." + pp + "\"=Point " + kk);
            line("\"waypointtip." + kk + "_string." + pp + "\"=Fly on");
        }
    m.chop(2);
    return m + "\r\n";
}

// Stops at the first file that cannot be opened or written and returns false, with the files made
// so far left in the folder.
bool MakeMissions(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
    // The number is padded to five digits, and one name in ten has its suffix in capitals:
    // Mission00010.MIS, then Mission00011.mis.
    for (int n = 0; n < kMissions; ++n) {
        const QString name = QStringLiteral("Mission%1%2").arg(n, 5, 10, QLatin1Char('0'))
                                 .arg(n % 10 == 0 ? QStringLiteral(".MIS") : QStringLiteral(".mis"));
        QFile f(QDir(folder).filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(MissionText(n)) < 0)
            return false;
        // Full paths, as cat gets them as arguments. The file itself is closed at the end of this
        // pass, when f goes out of scope.
        gFiles << f.fileName();
    }
    return true;
}

// A hundred thousand names do not fit one command line: cat reads them in batches, as xargs
// would run it.
double CatSeconds()
{
    constexpr qsizetype kBatch = 5000;
    QElapsedTimer t;
    t.start();
    for (qsizetype first = 0; first < gFiles.size(); first += kBatch) {
        QProcess cat;
        cat.setStandardOutputFile(QProcess::nullDevice());
        cat.start(QStringLiteral("cat"), gFiles.mid(first, kBatch));
        if (!cat.waitForFinished(120000) || cat.exitStatus() != QProcess::NormalExit || cat.exitCode() != 0)
            return -1;
    }
    return double(t.nsecsElapsed()) / 1e9;
}

// Answers at once, so a question put through this port cannot hold up a timed run waiting for a
// person.
class AnswerYes : public MessagePort {
public:
    MsgAnswer ask(const QString&, const QString&, MsgButtons, MsgIcon) override { return MsgAnswer::Yes; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
};

// Each iteration reads the files with cat, then scans them: a busy machine slows both alike, and
// the counter is the ratio of their sums.
void RunScan(benchmark::State& state, App& app)
{
    app.ports.messages = std::make_shared<AnswerYes>();
    app.vars.gCFSFolder = gGame + QLatin1Char('/');
    if (OpenDatabase(app, gCatalogue) != CatalogueOpen::Opened) {
        state.SkipWithError("catalogue did not open");
        return;
    }
    double scans = 0, cats = 0;
    for (auto _ : state) {
        const double cat = CatSeconds();
        if (cat < 0) {
            state.SkipWithError("cat failed");
            return;
        }
        cats += cat;
        QElapsedTimer t;
        t.start();
        const bool done = LoadMissionSummaries(app);
        const double seconds = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        scans += seconds;
        if (!done)
            state.SkipWithError("the scan did not run to its end");
    }
    if (cats > 0)
        state.counters["times_cat"] = scans / cats;
    state.counters["files"] = double(gFiles.size());
}

// Reading the summary keys of one mission already in memory.
void BM_ReadMissionSummary(benchmark::State& state)
{
    // Built once outside the loop, so generating the text is not measured.
    const QByteArray bytes = MissionText(42);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadMissionSummary(bytes));
    // Total bytes over all iterations, from which the library works out a rate per second.
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The scan with quiet ports, as the core runs it.
void BM_SummaryScan(benchmark::State& state)
{
    App app;
    RunScan(state, app);
}

// The same with the frame's status line on screen, which paints the progress as it grows.
void BM_SummaryScanWithStatusLine(benchmark::State& state)
{
    App app;
    StatusLine line;
    line.resize(600, 18);
    line.show();
    // The port is attached to the visible line and put into the App before RunScan, so it is in
    // place when the scan starts.
    auto port = std::make_shared<QtStatusPort>();
    port->attach(&line);
    app.ports.status = port;
    RunScan(state, app);
}

}  // namespace

BENCHMARK(BM_ReadMissionSummary)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SummaryScan)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SummaryScanWithStatusLine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)
    ->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("cat")).isEmpty()) {
        std::fprintf(stderr, "cat is not on the path\n");
        return 1;
    }
    QTemporaryDir dir;
    gGame = dir.filePath(QStringLiteral("game"));
    gCatalogue = dir.filePath(QStringLiteral("CFS Missions.mdb"));
    if (!dir.isValid() || !bench::WriteCatalogue(gCatalogue) || !MakeMissions(gGame + QStringLiteral("/missions"))) {
        std::fprintf(stderr, "could not make the missions folder or the catalogue\n");
        return 1;
    }
    // Both read from the page cache: one pass of cat first.
    CatSeconds();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
