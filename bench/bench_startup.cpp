// From process start to the editing window shown: runs the program on the demo installation with
// PLOTAR_STARTUP_BENCH set, which opens the frame without the splash's one-second wait and ends
// as soon as the frame's load is complete. Each run starts from a fresh settings folder, so each
// is a first run. The peak memory is the largest resident size of any run.
//
// Needs the targets plotar and plotar_demo built; PLOTAR_BIN and PLOTAR_DEMO_DIR override where
// they are looked for (by default ../plotar and ../demo beside this program's folder).

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#if defined(__unix__)
#include <sys/resource.h>
#endif

namespace {

QString gPlotar;
QString gDemo;

double peakChildMegabytes()
{
#if defined(__unix__)
    rusage usage{};
    if (getrusage(RUSAGE_CHILDREN, &usage) == 0)
        return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
#endif
    return 0;
}

void BM_StartupToEditingWindow(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir settings;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PLOTAR_STARTUP_BENCH"), QStringLiteral("1"));
        env.insert(QStringLiteral("PLOTAR_SETTINGS_DIR"), settings.path());
        env.insert(QStringLiteral("PLOTAR_GAME_DIR"), QDir(gDemo).filePath(QStringLiteral("game")));
        if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(gDemo);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);

        QElapsedTimer clock;
        clock.start();
        p.start(gPlotar, {});
        if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            state.SkipWithError("the program did not start and end cleanly");
            break;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["peak_rss_MB"] = peakChildMegabytes();
}
BENCHMARK(BM_StartupToEditingWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15)
    ->Repetitions(3)->ReportAggregatesOnly(true)->ComputeStatistics("max", [](const std::vector<double>& v) {
        return *std::max_element(v.begin(), v.end());
    });

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    const QString build = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absolutePath();
    gPlotar = qEnvironmentVariable("PLOTAR_BIN", build + QStringLiteral("/plotar"));
    gDemo = qEnvironmentVariable("PLOTAR_DEMO_DIR", build + QStringLiteral("/demo"));
    if (!QFileInfo(gPlotar).isExecutable() || !QFileInfo(gDemo).isDir()) {
        std::fprintf(stderr, "build the targets plotar and plotar_demo first (looked for %s and %s)\n",
                     qPrintable(gPlotar), qPrintable(gDemo));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
