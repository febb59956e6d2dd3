#include "frame/splash.h"

#include "frame/instancechannel.h"
#include "frame/mdiplotar.h"
#include "frame/messagewindow.h"
#include "framefixture.h"
#include "missionfile/readerfixture.h"
#include "support/fixturefiles.h"

#include <QLabel>
#include <QLocalServer>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace plotar {
namespace {

using test::InstallationTest;
using test::RunEventsFor;
using test::ScriptedFiles;

QString uniqueBase()
{
    // Socket names can be shared across the machine, so a random part keeps test runs from meeting
    // one another. Id128 gives 32 hexadecimal digits without braces or dashes; the first 12 keep
    // the name short.
    return QStringLiteral("plotar-test-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

class SplashTest : public InstallationTest {
protected:
    std::unique_ptr<frmSplash> makeSplash(SplashOptions options = {})
    {
        // Opened at the first call and kept for the test, as the splash is handed a reference and
        // must not outlive it.
        if (!settings)
            settings = store();
        auto s = std::make_unique<frmSplash>(t.app, *settings, std::move(options));
        s->openFrame = [this] { ++framesOpened; };
        return s;
    }
    std::unique_ptr<QSettings> settings;
    int framesOpened = 0;
};

TEST_F(SplashTest, FirstCopyLoadsTheSettingsAndShowsThePicture)
{
    auto splash = makeSplash();
    ASSERT_TRUE(splash->Form_Load());
    EXPECT_FALSE(splash->secondCopy());
    EXPECT_EQ(t.app.vars.gMapFolder, folder("maps"));
    EXPECT_EQ(t.app.vars.gMDILeft, 300);
    EXPECT_EQ(splash->versionLabel()->text(), QStringLiteral("Version 3.0.1"));
    EXPECT_FALSE(splash->picture()->pixmap().isNull());
    EXPECT_TRUE(splash->timer().isActive());
    EXPECT_EQ(splash->timer().interval(), 1000);
    EXPECT_FALSE(t.app.gates.gUIReady);
    EXPECT_TRUE(t.messages->asked.empty());
    // Nothing is stored by a first copy's start.
    EXPECT_EQ(stored(QStringLiteral("MDI Left")), QStringLiteral("300"));
}

TEST_F(SplashTest, MissingPictureIsLocatedAndItsFolderServesTheWholeRun)
{
    QFile::remove(path("maps/Splash.bmp"));
    test::WritePicture(path("game/Splash.bmp"));
    // A folder without the picture is asked for again.
    t.messages->answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    // The first choice lies in a folder with no Splash.bmp, so the question comes a second time;
    // the second choice ends it. The folder of the chosen file, not the file, becomes gMapFolder.
    files->answers = {ScriptedFiles::chosen(path("elsewhere/any.bmp")), ScriptedFiles::chosen(path("game/Splash.bmp"))};
    auto splash = makeSplash();
    ASSERT_TRUE(splash->Form_Load());
    ASSERT_EQ(t.messages->asked.size(), 2u);
    EXPECT_EQ(t.messages->asked[0].text, QStringLiteral("Unable to locate <Plotar\\Plotar Maps\\Splash.bmp> files\nDo "
                                                        "you want to try and locate it yourself?"));
    EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Unable to locate <*.bmp>"));
    ASSERT_FALSE(files->asked.empty());
    EXPECT_EQ(files->asked[0].request.filter, QStringLiteral("(*.bmp)|*.bmp"));
    EXPECT_EQ(t.app.vars.gMapFolder, folder("game"));
    EXPECT_FALSE(splash->picture()->pixmap().isNull());
}

TEST_F(SplashTest, APictureThatIsThereButCannotBeReadIsNamedAsSuch)
{
    // Begins with the two letters that mark a bitmap but holds no image, so the file is found and
    // then fails to decode. That case needs its own wording, as "Unable to locate" would be
    // untrue.
    test::WriteFile(path("maps/Splash.bmp"), QByteArray("BM not a picture at all"));
    test::WritePicture(path("game/Splash.bmp"));
    t.messages->answers = {MsgAnswer::Yes};
    files->answers = {ScriptedFiles::chosen(path("game/Splash.bmp"))};
    auto splash = makeSplash();
    ASSERT_TRUE(splash->Form_Load());
    ASSERT_EQ(t.messages->asked.size(), 1u);
    const QString& text = t.messages->asked[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Unable to read <") + QDir::toNativeSeparators(path("maps/Splash.bmp"))
                                + QStringLiteral(">\n[not a picture that can be shown")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("]\nDo you want to try and locate another picture folder yourself?")));
    EXPECT_FALSE(text.contains(QStringLiteral("Unable to locate")));
    EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Unable to read <Splash.bmp>"));
    EXPECT_EQ(t.app.vars.gMapFolder, folder("game"));
    EXPECT_FALSE(splash->picture()->pixmap().isNull());
}

TEST_F(SplashTest, MissingPictureNotLocatedEndsWithoutStoring)
{
    QFile::remove(path("maps/Splash.bmp"));
    // Comparing the whole file byte for byte catches a write of any setting, not just of the
    // picture folder.
    const QByteArray before = iniBytes();
    t.messages->answers = {MsgAnswer::Yes};
    files->answers = {ScriptedFiles::cancelled()};
    auto splash = makeSplash();
    EXPECT_FALSE(splash->Form_Load());
    EXPECT_EQ(iniBytes(), before);
    EXPECT_FALSE(splash->timer().isActive());
}

TEST_F(SplashTest, ClickBeforeTheSecondOpensTheFrameOnce)
{
    SplashOptions o;
    o.delayMs = 400;
    auto splash = makeSplash(o);
    ASSERT_TRUE(splash->Form_Load());
    splash->show();
    const QPoint centre = splash->picture()->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, splash->picture()->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, splash->picture()->mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(splash->picture(), &press);
    QCoreApplication::sendEvent(splash->picture(), &release);
    EXPECT_EQ(framesOpened, 1);
    EXPECT_FALSE(splash->timer().isActive());
    // Runs past the 400 ms delay, so a timer left active would open a second frame here.
    RunEventsFor(500);
    EXPECT_EQ(framesOpened, 1);
    EXPECT_FALSE(splash->isVisible());
}

TEST_F(SplashTest, ClosingTheWindowOpensTheFrameAsAClickWould)
{
    SplashOptions o;
    // Far longer than the test takes, so the opening counted below comes from the close and not
    // from the timer.
    o.delayMs = 5000;
    auto splash = makeSplash(o);
    ASSERT_TRUE(splash->Form_Load());
    splash->show();
    splash->close();
    EXPECT_EQ(framesOpened, 1);
    EXPECT_FALSE(splash->isVisible());
}

TEST_F(SplashTest, TimerOpensTheFrameOnceAfterItsDelay)
{
    SplashOptions o;
    o.delayMs = 30;
    auto splash = makeSplash(o);
    ASSERT_TRUE(splash->Form_Load());
    EXPECT_EQ(framesOpened, 0);
    RunEventsFor(120);
    EXPECT_EQ(framesOpened, 1);
    // A click that arrives after the timer has done its work must not open the frame again.
    splash->picSplash_Click();
    EXPECT_EQ(framesOpened, 1);
}

// A copy already running, as another process would be: a socket that answers with the file it
// shows and counts the requests to raise it.
class RunningCopy {
public:
    RunningCopy(const QString& name, QString shown) : shown_(std::move(shown))
    {
        // Both callbacks capture this, so the object has to stay where it was made while the
        // server lives.
        server.openMission = [this] { return shown_; };
        server.raise = [this] { ++raised; };
        EXPECT_TRUE(server.listen(name));
    }
    InstanceServer server;
    int raised = 0;

private:
    QString shown_;
};

class SecondCopyTest : public SplashTest {
protected:
    void SetUp() override
    {
        SplashTest::SetUp();
        // The content is no mission, just a file that exists: these tests compare paths. Two files
        // named Raid.mis in different folders let them tell a match of the full path from a match
        // of the name.
        QFile::copy(path("maps/Summary.bmp"), path("game/missions/Raid.mis"));
        QDir(root.path()).mkpath(QStringLiteral("elsewhere/missions"));
        QFile::copy(path("maps/Summary.bmp"), path("elsewhere/missions/Raid.mis"));
    }
    // Starts a copy with this command line beside the running ones; its own socket is kept.
    std::unique_ptr<frmSplash> startCopy(const QString& commandLine)
    {
        SplashOptions o;
        o.instanceBase = base;
        o.commandLine = commandLine;
        // Each copy has its own view of the settings file, as another process would.
        stores.push_back(store());
        auto s = std::make_unique<frmSplash>(t.app, *stores.back(), o);
        s->openFrame = [this] { ++framesOpened; };
        // Kept in the fixture so that the copy goes on answering after its splash is gone. The
        // vector holds pointers, so the address given to s->server stays valid as more copies are
        // added.
        servers.push_back(std::make_unique<InstanceServer>());
        s->server = servers.back().get();
        return s;
    }
    const QString base = uniqueBase();
    std::vector<std::unique_ptr<QSettings>> stores;
    std::vector<std::unique_ptr<InstanceServer>> servers;
};

TEST_F(SecondCopyTest, NoRunningCopyMeansNoQuestionAndNoMove)
{
    auto splash = startCopy(QString());
    ASSERT_TRUE(splash->Form_Load());
    EXPECT_FALSE(splash->secondCopy());
    EXPECT_TRUE(t.messages->asked.empty());
    EXPECT_EQ(t.app.vars.gMDILeft, 300);
    EXPECT_EQ(stored(QStringLiteral("MDI Left")), QStringLiteral("300"));
    // This copy now answers for itself.
    EXPECT_EQ(servers.back()->serverName(), base);
    EXPECT_TRUE(instance::IsRunning(base));
}

TEST_F(SecondCopyTest, EachFurtherCopyOpensFurtherRightAndDownAndStoresItAtOnce)
{
    RunningCopy first(base, QString());
    auto second = startCopy(QString());
    ASSERT_TRUE(second->Form_Load());
    EXPECT_TRUE(second->secondCopy());
    EXPECT_TRUE(t.messages->asked.empty());
    // One step is 240 in each direction: 300 becomes 540. The new place is stored at once, so the
    // third copy, which reads 540, reaches 780.
    EXPECT_EQ(t.app.vars.gMDILeft, 540);
    EXPECT_EQ(stored(QStringLiteral("MDI Left")), QStringLiteral("540"));
    EXPECT_EQ(stored(QStringLiteral("MDI Top")), QStringLiteral("690"));

    auto third = startCopy(QString());
    ASSERT_TRUE(third->Form_Load());
    EXPECT_TRUE(third->secondCopy());
    EXPECT_EQ(stored(QStringLiteral("MDI Left")), QStringLiteral("780"));
    EXPECT_EQ(stored(QStringLiteral("MDI Top")), QStringLiteral("930"));
    EXPECT_EQ(instance::RunningCopies(base).size(), 3);
}

TEST_F(SecondCopyTest, APositionNearTheLargestNumberStopsThere)
{
    // 2147483600 + 240 would be 2147483840, beyond the int limit of 2147483647, so the left edge
    // stops at the limit instead of wrapping to a negative number. The top starts at the smallest
    // int, where adding 240 cannot overflow and must work as usual.
    writeLaterRun({{QStringLiteral("MDI Left"), QStringLiteral("2147483600")},
                   {QStringLiteral("MDI Top"), QStringLiteral("-2147483648")}});
    RunningCopy first(base, QString());
    auto second = startCopy(QString());
    ASSERT_TRUE(second->Form_Load());
    EXPECT_EQ(t.app.vars.gMDILeft, std::numeric_limits<int>::max());
    EXPECT_EQ(t.app.vars.gMDITop, std::numeric_limits<int>::min() + 240);
    EXPECT_EQ(stored(QStringLiteral("MDI Left")), QStringLiteral("2147483647"));
}

TEST_F(SecondCopyTest, SameFileAsksAndNoRaisesTheRunningCopyAndEnds)
{
    RunningCopy first(base, path("game/missions/Raid.mis"));
    const QByteArray before = iniBytes();
    t.messages->answers = {MsgAnswer::No};
    auto splash = startCopy(path("game/missions/Raid.mis"));
    EXPECT_FALSE(splash->Form_Load());
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.messages->asked[0].text, QStringLiteral("Previous instance of Plotar: Raid.mis exists.\nDo you want "
                                                        "to open another copy of this file?"));
    EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Plotar Duplication"));
    EXPECT_EQ(t.messages->asked[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(t.messages->asked[0].icon, MsgIcon::Question);
    // The running copy lives in this same thread, so its server needs events to be run before the
    // raise request is sure to have been handled.
    RunEventsFor(20);
    EXPECT_EQ(first.raised, 1);
    EXPECT_EQ(iniBytes(), before);
}

TEST_F(SecondCopyTest, SameFileAnsweredYesStartsASecondCopy)
{
    RunningCopy first(base, path("game/missions/Raid.mis"));
    t.messages->answers = {MsgAnswer::Yes};
    auto splash = startCopy(path("game/missions/Raid.mis"));
    ASSERT_TRUE(splash->Form_Load());
    EXPECT_TRUE(splash->secondCopy());
    EXPECT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(first.raised, 0);
    EXPECT_EQ(stored(QStringLiteral("MDI Left")), QStringLiteral("540"));
}

TEST_F(SecondCopyTest, OtherFilesNeverAsk)
{
    RunningCopy first(base, path("game/missions/Raid.mis"));
    // A file of the same name in another folder, and a file that does not exist.
    for (const QString& commandLine : {path("elsewhere/missions/Raid.mis"), path("game/missions/Gone.mis")}) {
        // Starts the list afresh so that a question from the first round is not counted in the
        // second.
        t.messages->asked.clear();
        auto splash = startCopy(commandLine);
        ASSERT_TRUE(splash->Form_Load()) << commandLine.toStdString();
        EXPECT_TRUE(splash->secondCopy());
        EXPECT_TRUE(t.messages->asked.empty()) << commandLine.toStdString();
    }
    // A file that is not there leaves the name after the colon empty, and with no file there is no
    // colon either, so neither can equal the caption of a copy that shows Raid.mis.
    EXPECT_EQ(SoughtCaption(path("game/missions/Gone.mis")), QStringLiteral("Plotar: "));
    EXPECT_EQ(SoughtCaption(QString()), QStringLiteral("Plotar"));
    EXPECT_EQ(first.raised, 0);
}

TEST(InstanceChannel, CopiesSharingSettingsShareTheirName)
{
    const QString savedCurrent = QDir::currentPath();
    const QString userStore = InstanceBaseName(QString());
    const QString demo = InstanceBaseName(QStringLiteral("/srv/demo/settings"));
    // The base name may not depend on the folder the program is started in, or two copies sharing
    // the settings would miss each other. The trailing slash below must make no difference either.
    // The current folder is process-wide and is put back at the end.
    QDir::setCurrent(QDir::tempPath());
    EXPECT_EQ(InstanceBaseName(QString()), userStore);
    EXPECT_EQ(InstanceBaseName(QStringLiteral("/srv/demo/settings/")), demo);
    EXPECT_NE(userStore, demo);
    QDir::setCurrent(savedCurrent);
}

TEST(InstanceChannel, AnswersForTheFileShownAndTakesOverAStaleSocket)
{
    const QString name = uniqueBase();
    {
        // A socket file left behind by a copy that ended without closing it.
        QFile stale(QDir::temp().filePath(name));
        // Closing it at the end of the block leaves a plain file of that name in the temporary
        // folder, with nobody listening behind it.
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(instance::IsRunning(name, 200));
    InstanceServer server;
    QTemporaryDir dir;
    const QString shown = dir.filePath(QStringLiteral("Raid.mis"));
    QFile(shown).open(QIODevice::WriteOnly);
    server.openMission = [&] { return shown; };
    ASSERT_TRUE(server.listen(name));
    EXPECT_TRUE(instance::IsRunning(name));
    // The spelling of the path does not count: "/./" leads to the same file. A difference in case
    // does, so raid.mis is another file.
    EXPECT_EQ(instance::ShowsFile(name, dir.path() + QStringLiteral("/./Raid.mis")), std::optional<bool>(true));
    EXPECT_EQ(instance::ShowsFile(name, dir.filePath(QStringLiteral("raid.mis"))), std::optional<bool>(false));
    // No answer at all is nullopt, which callers can tell from false, the answer of a running copy
    // that shows something else.
    EXPECT_EQ(instance::ShowsFile(uniqueBase(), shown), std::nullopt);
    // A new mission shows no file at all.
    server.openMission = [] { return QString(); };
    EXPECT_EQ(instance::ShowsFile(name, shown), std::optional<bool>(false));
}

TEST_F(InstallationTest, StartupOpensTheFrameFromTheSplash)
{
    StartupOptions o;
    // Long enough that a slow start (a loaded machine, a sanitizer build) cannot outrun it.
    o.splashDelayMs = 2000;
    PlotarStartup startup(t.app, store(), o);
    int ended = 0;
    startup.endProgram = [&](int) { ++ended; };
    ASSERT_TRUE(startup.start());
    EXPECT_TRUE(startup.splash()->isVisible());
    EXPECT_FALSE(startup.frame());
    // Polls in steps of 100 ms and gives up after about 20 seconds, so a fast machine does not
    // wait and a slow one still passes.
    for (int waited = 0; !startup.frame() && waited < 20000; waited += 100)
        RunEventsFor(100);
    ASSERT_TRUE(startup.frame());
    EXPECT_TRUE(startup.frame()->isVisible());
    EXPECT_FALSE(startup.splash()->isVisible());
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(t.app.gates.gUIReady);
}

// The demo's start: a first run below the folder the program starts in asks nothing, and a
// start after closing comes back on the page and at the place it was closed.
TEST_F(InstallationTest, FirstRunAsksNothingAndARestartBringsBackPageAndPosition)
{
    const QDir start(path("start"));
    ASSERT_TRUE(start.mkpath(QStringLiteral("Plotar/Plotar Data")) && start.mkpath(QStringLiteral("Plotar/Plotar Maps")));
    ASSERT_TRUE(QFile::copy(path("data/CFS Missions.mdb"), path("start/Plotar/Plotar Data/CFS Missions.mdb")));
    ASSERT_TRUE(QFile::copy(path("maps/Splash.bmp"), path("start/Plotar/Plotar Maps/Splash.bmp")));
    // With no settings file the first round is a true first run; the second round finds what the
    // first one stored.
    QFile::remove(iniPath());

    QPoint closedAt;
    for (int run = 0; run < 2; ++run) {
        QDir::setCurrent(start.path());
        // A new application state for each round, so what comes back in the second cannot be left
        // over in memory.
        test::TestApp fresh;
        fresh.app.ports.files = files;
        fresh.app.ports.sound = sound;
        fresh.host->folder = folder("game");
        StartupOptions o;
        o.splashDelayMs = 0;
        PlotarStartup startup(fresh.app, store(), o);
        ASSERT_TRUE(startup.start());
        RunEventsFor(60);
        ASSERT_TRUE(startup.frame()) << "run " << run;
        EXPECT_TRUE(fresh.messages->asked.empty()) << "run " << run;
        if (run == 0) {
            EXPECT_EQ(fresh.app.frm.SSTab1.tab(), 1);  // the first run's page
            fresh.app.menus(QStringLiteral("mnuWaypoints")).userClick();
            startup.frame()->move(70, 40);
            // Read back rather than assumed, since a window manager may place the frame elsewhere
            // than asked.
            closedAt = startup.frame()->pos();
        } else {
            EXPECT_EQ(fresh.app.frm.SSTab1.tab(), 3);
            EXPECT_EQ(startup.frame()->pos(), closedAt);
            EXPECT_EQ(fresh.app.vars.gCFSFolder, folder("game"));
        }
        // Leaves by the menu so that the shutdown runs in full; the second round depends on what
        // has been stored by then.
        fresh.app.menus(QStringLiteral("mnuExit")).userClick();
        EXPECT_TRUE(startup.frame()->shutDownDone());
    }
}

// Notes that the widget it watches has painted.
class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        painted = painted || event->type() == QEvent::Paint;
        return QObject::eventFilter(watched, event);
    }
};

// A measured start ends once the editing window has painted, not as soon as the load returns.
TEST_F(InstallationTest, MeasuredStartEndsAfterTheEditingWindowsFirstPaint)
{
    PaintWatch paints;
    StartupOptions o;
    o.splashDelayMs = 0;
    o.quitWhenShown = true;
    PlotarStartup startup(t.app, store(), o);
    std::vector<int> ended;
    bool paintedBeforeTheEnd = false;
    startup.endProgram = [&](int code) {
        // Notes at the moment of the end whether the paint had come, since by the time the checks
        // run it may have happened anyway.
        ended.push_back(code);
        paintedBeforeTheEnd = paints.painted;
    };
    // frameLoaded falls between the load and the first paint. A watch installed later, after
    // events have run, could miss that paint.
    QObject::connect(&startup, &PlotarStartup::frameLoaded, [&] {
        EXPECT_TRUE(ended.empty());  // the load is done, nothing is painted yet
        startup.frame()->missionWindow()->installEventFilter(&paints);
    });
    ASSERT_TRUE(startup.start());
    for (int i = 0; i < 100 && ended.empty(); ++i)
        RunEventsFor(20);
    EXPECT_EQ(ended, std::vector<int>{0});
    EXPECT_TRUE(paintedBeforeTheEnd);
    RunEventsFor(50);
    EXPECT_EQ(ended.size(), 1u);  // later paints end nothing more
}

// A mission named on the command line is opened during the load, and its status paints the
// editing window before the load returns: the measured start still ends, once.
TEST_F(InstallationTest, MeasuredStartWithAMissionEnds)
{
    const QString mission = path("game/missions/example.mis");
    test::WriteFile(mission, test::ReaderApp::Fixture(QStringLiteral("example.mis")));
    StartupOptions o;
    o.commandLine = mission;
    o.splashDelayMs = 0;
    o.quitWhenShown = true;
    PlotarStartup startup(t.app, store(), o);
    t.app.ports.messageScreen = std::make_shared<QtMessageScreenPort>([&startup]() -> QWidget* { return startup.frame(); });
    std::vector<int> ended;
    startup.endProgram = [&](int code) { ended.push_back(code); };
    ASSERT_TRUE(startup.start());
    for (int i = 0; i < 100 && ended.empty(); ++i)
        RunEventsFor(20);
    EXPECT_EQ(ended, std::vector<int>{0});
    // This small catalogue has no maps, so the open stops at the summary's map and says so: what
    // counts here is that the command line's mission was read during the load.
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_TRUE(t.messages->asked[0].title.startsWith(QStringLiteral("example.mis")));
    RunEventsFor(50);
    EXPECT_EQ(ended.size(), 1u);
}

// Counts the paints of each widget of one window.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* window) : window_(window) {}
    std::map<QObject*, int> paints;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sits on the whole application and also sees objects that are not widgets and
        // widgets of other windows. isWidgetType comes first because it makes the static_cast
        // valid.
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && (watched == window_ || window_->isAncestorOf(static_cast<QWidget*>(watched))))
            ++paints[watched];
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
};

// The page is chosen after the frame is shown; its widgets still paint only once at start.
TEST_F(InstallationTest, TheEditingWindowPaintsOnceAtStart)
{
    StartupOptions o;
    o.splashDelayMs = 0;
    PlotarStartup startup(t.app, store(), o);
    startup.endProgram = [](int) {};
    std::unique_ptr<PaintCount> count;
    QObject::connect(&startup, &PlotarStartup::frameLoaded, [&] {
        count = std::make_unique<PaintCount>(startup.frame()->missionWindow());
        // Children get paint events of their own, which a filter on the editing window alone would
        // not see.
        qApp->installEventFilter(count.get());
    });
    ASSERT_TRUE(startup.start());
    RunEventsFor(300);
    ASSERT_TRUE(count);
    // With no paints recorded the count of repeats would be 0 and the test would pass without
    // having seen anything.
    ASSERT_FALSE(count->paints.empty());
    int twice = 0;
    for (const auto& [widget, n] : count->paints)
        twice += n > 1;
    EXPECT_EQ(twice, 0) << "of " << count->paints.size() << " widgets painted";
    qApp->removeEventFilter(count.get());
}

TEST_F(InstallationTest, StartupEndsWhenTheCatalogueIsNotLocated)
{
    writeLaterRun({{QStringLiteral("Plotar DB"), path("gone/CFS Missions.mdb")}});
    t.messages->answers = {MsgAnswer::No};
    StartupOptions o;
    o.splashDelayMs = 0;
    PlotarStartup startup(t.app, store(), o);
    t.app.ports.messageScreen = std::make_shared<QtMessageScreenPort>([&startup]() -> QWidget* { return startup.frame(); });
    std::vector<int> ended;
    startup.endProgram = [&](int code) { ended.push_back(code); };
    ASSERT_TRUE(startup.start());
    RunEventsFor(50);
    EXPECT_EQ(ended, std::vector<int>{1});
    EXPECT_FALSE(startup.frame()->isVisible());
    EXPECT_FALSE(startup.splash()->isVisible());
}

}  // namespace
}  // namespace plotar
