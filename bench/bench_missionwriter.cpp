// Saving the largest mission the writer produces (tools/mklargest: 17 groups of 20 pilots, 16
// paths of 15 waypoints, 20 distinct layouts of 59 units, four on airfields), opened from the
// build, with its catalogue look-ups, its text copy and the replacement of the old file; beside
// it, in the same iterations, building the same file in memory only, the mission file without
// its text copy, and a bare write and sync of the same bytes to the same folder.
#include "editor/windowhandlers.h"
#include "missionfile/missionwriter.h"
#include "missionfile/openmission.h"
#include "missionfile/sectionwriters.h"
#include "state/catalogue.h"
#include "state/geodesy.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

using namespace plotar;

namespace {

QTemporaryDir* gFolder = nullptr;
QString gLargestFolder;

// The largest mission as the build's tool wrote it, opened with its handlers on a copy of its
// catalogue (a load may store layouts in it), and saved into a folder of its own.
struct Mission {
    Mission()
    {
        const QString catalogue = gFolder->filePath(QStringLiteral("CFS Missions.mdb"));
        QFile::remove(catalogue);
        if (!QFile::copy(QDir(gLargestFolder).filePath(QStringLiteral("CFS Missions.mdb")), catalogue) ||
            OpenDatabase(app, catalogue) != CatalogueOpen::Opened)
            return;
        app.vars.gDBPath = catalogue;
        app.vars.gMetric = false;
        ApplyUnitModel(app);
        handlers = std::make_unique<WindowHandlers>(app);
        if (!OpenMissionFromPath(app, QDir(gLargestFolder).filePath(QStringLiteral("Largest.mis"))))
            return;
        opened = true;
        app.vars.gMissionFileName = QStringLiteral("Largest.mis");
        app.vars.gMissionPath = gFolder->filePath(app.vars.gMissionFileName);
        app.vars.gCFSFolder = gFolder->path() + QLatin1Char('/');
    }
    App app;
    std::unique_ptr<WindowHandlers> handlers;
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
    if (!m.opened)
        return state.SkipWithError("build the target plotar_largest_mission first");
    if (SaveMissionFile(m.app) != SaveResult::Saved)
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
    QCoreApplication app(argc, argv);
    gLargestFolder = qEnvironmentVariable("PLOTAR_LARGEST_DIR", QStringLiteral(PLOTAR_LARGEST_DIR));
    QTemporaryDir folder;
    gFolder = &folder;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
