// Opening missions into the tables and the controls with their handlers, catalogue look-ups and
// the editing window's refresh included, each against reading the same file in the same
// repetitions:
// - the largest mission the writer produces (tools/mklargest: 17 groups of 20 pilots, 16 paths of
//   15 waypoints, 20 distinct layouts of 59 units, four on airfields) against reading and
//   splitting its lines, and against QSettings parsing it as an INI file. Goals: the open takes
//   at most 10 times the reading and splitting (times_split <= 10) and at most a fifth of
//   QSettings (of_qsettings <= 0.2).
// - every demo mission against QSettings. Goal: of_qsettings < 1.
// Each iteration times all of them one after the other, so that a busy machine slows them alike;
// the counters are the ratios of their sums. A small mission's open shows what every open costs
// besides its lines.
// The reading and splitting of the largest mission takes two to three times as long in a run
// where the allocator hands the freed buffers back to the system and the next iteration takes
// them again page by page; the open pays for that less, so times_split moves between runs. For
// steady figures keep freed memory in the process:
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=1073741824:glibc.malloc.mmap_threshold=268435456
#include "editor/windowhandlers.h"
#include "missionfile/loadmission.h"
#include "missionfile/openmission.h"
#include "state/catalogue.h"
#include "state/geodesy.h"
#include "state/mission.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

using namespace plotar;

namespace {

QString gLargestFolder;
QString gDemoFolder;
QTemporaryDir* gScratch = nullptr;

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

double Seconds(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

// An application on a copy of the catalogue (a load may store layouts in it), with the demo's
// map pictures.
struct Opener {
    explicit Opener(const QString& catalogue)
    {
        const QString copy = gScratch->filePath(QStringLiteral("catalogue%1.mdb").arg(serial++));
        ok = QFile::copy(catalogue, copy) && OpenDatabase(app, copy) == CatalogueOpen::Opened;
        app.vars.gMetric = true;
        app.vars.gMapFolder = QDir(gDemoFolder).filePath(QStringLiteral("Plotar/Plotar Maps")) + QLatin1Char('/');
        ApplyUnitModel(app);
        handlers = std::make_unique<WindowHandlers>(app);
    }
    static inline int serial = 0;
    App app;
    std::unique_ptr<WindowHandlers> handlers;
    bool ok = false;
};

// Before each timed operation, untimed: the small blocks that the operation before it freed are
// merged back into the heap now, by one allocation too large for the allocator's quick lists.
// Otherwise the next large allocation does that merging, inside whichever operation comes next:
// the open paid for the tens of thousands of keys QSettings had just freed. An operation still
// pays for merging what it frees itself, as the open does for the mission it replaces.
void SettleHeap()
{
    void* volatile block = std::malloc(4096);
    std::free(block);
}

double TimeOpen(Opener& o, const QString& mission, benchmark::State& state)
{
    SettleHeap();
    QElapsedTimer t;
    t.start();
    if (!OpenMissionFromPath(o.app, mission))
        state.SkipWithError("the mission did not open");
    return Seconds(t);
}

double TimeReadAndSplit(const QString& mission, std::size_t& lines)
{
    SettleHeap();
    QElapsedTimer t;
    t.start();
    const QByteArray bytes = ReadAll(mission);
    std::vector<QByteArrayView> split;
    split.reserve(std::size_t(bytes.size() / 16));
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    while (p < end) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
        const char* stop = nl ? nl : end;
        split.emplace_back(p, stop > p && stop[-1] == '\r' ? stop - p - 1 : stop - p);
        p = stop + 1;
    }
    benchmark::DoNotOptimize(split.data());
    lines = split.size();
    return Seconds(t);
}

// QSettings parses a file it has not seen, so that it does not answer from its cache.
double TimeQSettings(const QByteArray& bytes, benchmark::State& state)
{
    static int n = 0;
    const QString path = gScratch->filePath(QStringLiteral("ini%1.ini").arg(n++));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            state.SkipWithError("no ini file");
    }
    SettleHeap();
    QElapsedTimer t;
    t.start();
    {
        QSettings ini(path, QSettings::IniFormat);
        benchmark::DoNotOptimize(ini.allKeys().size());
    }
    const double s = Seconds(t);
    QFile::remove(path);
    return s;
}

void BM_OpenLargestMission(benchmark::State& state)
{
    const QString mission = QDir(gLargestFolder).filePath(QStringLiteral("Largest.mis"));
    const QByteArray bytes = ReadAll(mission);
    Opener o(QDir(gLargestFolder).filePath(QStringLiteral("CFS Missions.mdb")));
    if (!o.ok || bytes.isEmpty())
        return state.SkipWithError("build the target plotar_largest_mission first");
    double open = 0, split = 0, ini = 0;
    std::size_t lines = 0;
    for (auto _ : state) {
        const double s = TimeOpen(o, mission, state);
        state.SetIterationTime(s);
        open += s;
        split += TimeReadAndSplit(mission, lines);
        ini += TimeQSettings(bytes, state);
    }
    const double n = double(state.iterations());
    state.counters["split_us"] = split / n * 1e6;
    state.counters["qsettings_us"] = ini / n * 1e6;
    state.counters["times_split"] = open / split;
    state.counters["of_qsettings"] = open / ini;
    state.counters["lines"] = double(lines);
    state.counters["bytes"] = double(bytes.size());
    state.counters["layouts"] = double(o.app.frm.lstGUAdded.count());
}
BENCHMARK(BM_OpenLargestMission)->UseManualTime()->Unit(benchmark::kMicrosecond);

void OpenDemoMission(benchmark::State& state, const QString& mission)
{
    const QByteArray bytes = ReadAll(mission);
    Opener o(QDir(gDemoFolder).filePath(QStringLiteral("Plotar/Plotar Data/CFS Missions.mdb")));
    if (!o.ok || bytes.isEmpty())
        return state.SkipWithError("build the target plotar_demo first");
    double open = 0, ini = 0;
    for (auto _ : state) {
        const double s = TimeOpen(o, mission, state);
        state.SetIterationTime(s);
        open += s;
        ini += TimeQSettings(bytes, state);
    }
    state.counters["qsettings_us"] = ini / double(state.iterations()) * 1e6;
    state.counters["of_qsettings"] = open / ini;
}

void BM_OpenSmallMission(benchmark::State& state)
{
    Opener o(QDir(gLargestFolder).filePath(QStringLiteral("CFS Missions.mdb")));
    const QByteArray bytes = ReadAll(QStringLiteral(PLOTAR_SOURCE_DIR "/tests/data/missions/example.mis"));
    if (!o.ok || bytes.isEmpty())
        return state.SkipWithError("no catalogue or no example mission");
    for (auto _ : state) {
        NewMission(o.app);
        LoadMissionBytes(o.app, bytes);
    }
}
BENCHMARK(BM_OpenSmallMission)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    gLargestFolder = qEnvironmentVariable("PLOTAR_LARGEST_DIR", QStringLiteral(PLOTAR_LARGEST_DIR));
    gDemoFolder = qEnvironmentVariable("PLOTAR_DEMO_DIR", QStringLiteral(PLOTAR_DEMO_DIR));
    QTemporaryDir scratch;
    gScratch = &scratch;
    const QDir missions(QDir(gDemoFolder).filePath(QStringLiteral("game/missions")));
    for (const QFileInfo& m : missions.entryInfoList({QStringLiteral("*.mis")}, QDir::Files, QDir::Name)) {
        const QString path = m.absoluteFilePath();
        benchmark::RegisterBenchmark(("BM_OpenDemoMission/" + m.completeBaseName().toStdString()).c_str(),
                                     [path](benchmark::State& state) { OpenDemoMission(state, path); })
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
