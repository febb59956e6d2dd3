// From process start to the editing window's first paint: runs the program on the demo
// installation with PLOTAR_STARTUP_BENCH set, which opens the frame without the splash's
// one-second wait and ends once the editing window has painted, with no mission and with a demo
// mission named on the command line. Each run starts from a fresh settings folder, so each is a
// first run. The peak memory is the largest resident size of any program run.
//
// For comparison, BM_MinimalQtWindow runs this program itself as a minimal Qt program of the same
// size: a main window with a menu bar, an area of child windows with one window of four pages,
// the same number of widgets of the same kinds, and one SQLite catalogue opened and read; it ends
// after its first paint too. Each iteration runs both, and the ratio is what Plotar's start adds.
//
// Repetitions and the other measuring options come from Google Benchmark's flags
// (--benchmark_repetitions=N, ...). Needs the targets plotar and plotar_demo built; PLOTAR_BIN and
// PLOTAR_DEMO_DIR override where they are looked for (by default ../plotar and ../demo beside this
// program's folder).

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#if defined(__unix__)
#include <sys/resource.h>
#endif

namespace {

QString gSelf;
QString gPlotar;
QString gDemo;

constexpr char kMinimalWindowArgument[] = "--minimal-window";

double peakChildMegabytes()
{
#if defined(__unix__)
    rusage usage{};
    if (getrusage(RUSAGE_CHILDREN, &usage) == 0)
        return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
#endif
    return 0;
}

QString demoCatalogue()
{
    return QDir(gDemo).filePath(QStringLiteral("Plotar/Plotar Data/CFS Missions.mdb"));
}

// Runs a program to its end; its time from its start, or a negative one when it did not end
// cleanly.
double RunOnce(const QString& program, const QStringList& arguments, bool plotar)
{
    QTemporaryDir settings;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (plotar) {
        env.insert(QStringLiteral("PLOTAR_STARTUP_BENCH"), QStringLiteral("1"));
        env.insert(QStringLiteral("PLOTAR_SETTINGS_DIR"), settings.path());
        env.insert(QStringLiteral("PLOTAR_GAME_DIR"), QDir(gDemo).filePath(QStringLiteral("game")));
    }
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(gDemo);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);

    QElapsedTimer clock;
    clock.start();
    p.start(program, arguments);
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    return double(clock.nsecsElapsed()) / 1e9;
}

// Plotar's start, then the minimal window's, in each iteration: a busy machine slows both alike,
// and times_minimal_window is the ratio of their sums. Goal: at most 1.5.
void TimeAgainstMinimalWindow(benchmark::State& state, const QStringList& plotarArguments)
{
    const QStringList minimal{QString::fromLatin1(kMinimalWindowArgument), demoCatalogue()};
    double plotar = 0, window = 0;
    for (auto _ : state) {
        const double s = RunOnce(gPlotar, plotarArguments, true);
        const double w = RunOnce(gSelf, minimal, false);
        if (s < 0 || w < 0) {
            state.SkipWithError("the program did not start and end cleanly");
            break;
        }
        state.SetIterationTime(s);
        plotar += s;
        window += w;
    }
    if (window > 0)
        state.counters["times_minimal_window"] = plotar / window;
    // The largest of every program this one has run, the minimal window's included.
    state.counters["peak_rss_MB"] = peakChildMegabytes();
}

double Max(const std::vector<double>& v)
{
    return *std::max_element(v.begin(), v.end());
}

void BM_StartupToEditingWindow(benchmark::State& state)
{
    TimeAgainstMinimalWindow(state, {});
}
BENCHMARK(BM_StartupToEditingWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->ComputeStatistics("max", Max);

// The same with the largest demo mission named on the command line, opened before the first paint.
void BM_StartupWithMission(benchmark::State& state)
{
    TimeAgainstMinimalWindow(state, {QDir(gDemo).filePath(QStringLiteral("game/missions/Eagle Day.mis"))});
}
BENCHMARK(BM_StartupWithMission)->UseManualTime()->Unit(benchmark::kMillisecond)->ComputeStatistics("max", Max);

void BM_MinimalQtWindow(benchmark::State& state)
{
    for (auto _ : state) {
        const double w = RunOnce(gSelf, {QString::fromLatin1(kMinimalWindowArgument), demoCatalogue()}, false);
        if (w < 0) {
            state.SkipWithError("the program did not start and end cleanly");
            break;
        }
        state.SetIterationTime(w);
    }
}
BENCHMARK(BM_MinimalQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->ComputeStatistics("max", Max);

// Ends the program once the watched window has painted, as the measured start of Plotar does.
class EndAfterFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !ending_) {
            ending_ = true;
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool ending_ = false;
};

// The widgets of Plotar's frame and editing window at their first paint, by the Qt class they
// are made of, and the rows its boxes and lists hold then: 350 widgets in all with the scroll
// bars, viewports, tab bar and the like that these make themselves.
struct WidgetCount {
    int checkBoxes = 41, groupBoxes = 18, labels = 78, lineEdits = 27, textEdits = 2, pushButtons = 18,
        radioButtons = 27, toolButtons = 18, plainWidgets = 19, menus = 9;
    std::vector<int> comboRows{5, 4, 15, 8, 36, 4, 3, 5, 4, 5, 5, 8, 0, 36, 36, 38, 3, 36};
    std::vector<int> listRows{0, 0, 0, 0, 0, 9, 0};
};

int RunMinimalWindow(int argc, char** argv, const QString& catalogue)
{
    QApplication app(argc, argv);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("catalogue"));
        db.setDatabaseName(catalogue);
        if (!db.open() || !QSqlQuery(db).exec(QStringLiteral("SELECT Count(*) FROM sqlite_master")))
            return 1;
    }
    const WidgetCount n;
    QMainWindow frame;
    for (int i = 0; i < n.menus; ++i) {
        QMenu* menu = frame.menuBar()->addMenu(QStringLiteral("Menu %1").arg(i));
        for (int a = 0; a < 6; ++a)
            menu->addAction(QStringLiteral("Item %1").arg(a));
    }
    auto* area = new QMdiArea;
    frame.setCentralWidget(area);
    auto* tabs = new QTabWidget;
    QWidget* pages[4];
    for (int p = 0; p < 4; ++p) {
        pages[p] = new QWidget;
        tabs->addTab(pages[p], QStringLiteral("Page %1").arg(p));
    }
    // Spread over the four pages at fixed places, as the editing window lays out its controls.
    int placed = 0;
    auto place = [&](auto make) {
        QWidget* page = pages[placed % 4];
        QWidget* w = make(page);
        w->setGeometry(8 + (placed / 4 % 6) * 100, 8 + (placed / 24) * 26, 96, 22);
        ++placed;
    };
    for (int i = 0; i < n.checkBoxes; ++i)
        place([&](QWidget* p) { return new QCheckBox(QStringLiteral("Check %1").arg(i), p); });
    for (int rows : n.comboRows)
        place([&](QWidget* p) {
            auto* box = new QComboBox(p);
            for (int r = 0; r < rows; ++r)
                box->addItem(QStringLiteral("Airfield %1").arg(r));
            return box;
        });
    for (int i = 0; i < n.groupBoxes; ++i)
        place([&](QWidget* p) { return new QGroupBox(QStringLiteral("Frame %1").arg(i), p); });
    for (int i = 0; i < n.labels; ++i)
        place([&](QWidget* p) { return new QLabel(QStringLiteral("Label %1:").arg(i), p); });
    for (int i = 0; i < n.lineEdits; ++i)
        place([&](QWidget* p) { return new QLineEdit(QStringLiteral("%1").arg(i * 100), p); });
    for (int rows : n.listRows)
        place([&](QWidget* p) {
            auto* list = new QListWidget(p);
            for (int r = 0; r < rows; ++r)
                list->addItem(QStringLiteral("%1. Row").arg(r, 2, 10, QLatin1Char('0')));
            return list;
        });
    for (int i = 0; i < n.textEdits; ++i)
        place([&](QWidget* p) { return new QPlainTextEdit(QStringLiteral("Text %1").arg(i), p); });
    for (int i = 0; i < n.pushButtons; ++i)
        place([&](QWidget* p) { return new QPushButton(QStringLiteral("Button %1").arg(i), p); });
    for (int i = 0; i < n.radioButtons; ++i)
        place([&](QWidget* p) { return new QRadioButton(QStringLiteral("Option %1").arg(i), p); });
    for (int i = 0; i < n.toolButtons; ++i)
        place([&](QWidget* p) { return new QToolButton(p); });
    for (int i = 0; i < n.plainWidgets; ++i)
        place([&](QWidget* p) { return new QWidget(p); });
    QMdiSubWindow* sub = area->addSubWindow(tabs);
    sub->resize(626, 443);
    frame.resize(640, 520);
    EndAfterFirstPaint end;
    tabs->installEventFilter(&end);
    frame.show();
    sub->show();
    return app.exec();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], kMinimalWindowArgument) == 0) {
        int qtArgc = 1;
        return RunMinimalWindow(qtArgc, argv, QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication qapp(argc, argv);
    gSelf = QCoreApplication::applicationFilePath();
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
