#include "frame/mdiplotar.h"

#include "frame/framemenus.h"
#include "frame/startuprules.h"
#include "frame/statusline.h"
#include "framefixture.h"
#include "support/readonlyfolder.h"
#include "state/status.h"
#include "widgets/colours.h"
#include "widgets/listwidgets.h"
#include "widgets/missionwindow.h"

#include <QAction>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <QUrl>
#include <QMouseEvent>
#include <QScreen>

#include <gtest/gtest.h>

namespace plotar {
namespace {

using test::InstallationTest;

// The settings file, folders and recording ports come from InstallationTest; this class adds the
// frame. It builds nothing until load is called, so that a test can prepare the installation
// first.
class FrameTest : public InstallationTest {
protected:
    // The start-up window's part (the settings) and then the frame's load.
    bool load(const QString& commandLine = {})
    {
        // The settings are read into the application before the frame exists, because the frame's
        // load sets its menus, page and position from them.
        settings = store();
        LoadSettings(t.app, *settings);
        frame = std::make_unique<MDIPlotar>(t.app, *settings, commandLine);
        return frame->MDIForm_Load();
    }
    MenuItem& menu(const char* name) { return t.app.menus(QLatin1String(name)); }

    // Declared before the frame, which is given a reference to the settings, so that the frame is
    // destroyed first.
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<MDIPlotar> frame;
};

// A sound port that writes its loads into a shared log.
class LoggingSound : public test::RecordingSound {
public:
    explicit LoggingSound(QStringList& log) : log_(log) {}
    int load(const QString& path) override
    {
        // Just the file name is logged, as the folder is a temporary one that differs from run to
        // run.
        log_ << QStringLiteral("sound ") + QFileInfo(path).fileName();
        return RecordingSound::load(path);
    }

private:
    QStringList& log_;
};

class LoggingStatus : public test::RecordingStatus {
public:
    explicit LoggingStatus(QStringList& log) : log_(log) {}
    void showStatus(const QString& text, OleColour colour) override
    {
        // Texts that empty the status line are passed on but not logged, so the log holds real
        // messages only.
        if (!text.isEmpty())
            log_ << QStringLiteral("status ") + text;
        RecordingStatus::showStatus(text, colour);
    }

private:
    QStringList& log_;
};

TEST_F(FrameTest, LoadRunsItsStepsInOrder)
{
    writeLaterRun({{QStringLiteral("Last Tab"), QStringLiteral("3")}});
    QStringList log;
    t.app.ports.sound = std::make_shared<LoggingSound>(log);
    t.app.ports.status = std::make_shared<LoggingStatus>(log);
    // Stands in for the map drawing and notes the gates at the moment of the call. The state after
    // the load could not show whether the page was drawn before or after the gates opened.
    t.app.services.SetMap = [&](PictureBox& map, int) {
        const auto& g = t.app.gates;
        log << QStringLiteral("map %1 events=%2 ui=%3 ready=%4 lists=%5")
                   .arg(map.name())
                   .arg(g.gEventsOn)
                   .arg(g.gUIReady)
                   .arg(g.gMapReady)
                   .arg(t.app.frm.cmbStartAtRwy.count());
    };

    ASSERT_TRUE(load(path("game/missions/Raid.MIS")));

    const QStringList expected{
        // The page shown last, with the lists already filled, before the gates open.
        QStringLiteral("map mapWayPoints events=0 ui=0 ready=1 lists=2"),
        QStringLiteral("sound Checkbox.wav"),
        QStringLiteral("sound Click.wav"),
        QStringLiteral("sound xflak.wav"),
        QStringLiteral("sound whlhit2.wav"),
    };
    // Only the start of the log is compared; what the command line's mission adds after these
    // steps is checked through its message.
    EXPECT_EQ(log.mid(0, expected.size()), expected);
    // The command line's mission comes last: that file is not there, which its load reports.
    ASSERT_FALSE(t.messages->asked.empty());
    EXPECT_TRUE(t.messages->asked.back().text.startsWith(QStringLiteral("While [*** Opening Mission File ***]")));
    EXPECT_EQ(t.messages->asked.back().title, QStringLiteral(" *** Load Mission File Error ***"));
    EXPECT_TRUE(t.app.gates.gEventsOn);
    EXPECT_TRUE(t.app.gates.gUIReady);
    EXPECT_EQ(t.app.frm.SSTab1.tab(), 3);
    EXPECT_EQ(t.app.vars.gCurTab, 3);
    EXPECT_TRUE(menu("mnuWaypoints").checked());
    EXPECT_TRUE(frame->frameMenus()->helpHookAttached());
    // Loading makes the game folder the current directory. Canonical paths are compared because a
    // temporary folder may be reached through a symbolic link.
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(path("game")).canonicalPath());

    // The effects at 90 percent.
    for (int handle : {t.app.vars.gSndCheckbox, t.app.vars.gSndClick, t.app.vars.gSndFlak, t.app.vars.gSndWheelHit})
        EXPECT_EQ(t.app.ports.sound->volume(handle), -500);

    ASSERT_TRUE(frame->missionSubWindow());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->missionSubWindow()->pos(), QPoint(0, 0));
    // Equal minimum and maximum sizes mean that the mission window cannot be resized.
    EXPECT_EQ(frame->missionSubWindow()->minimumSize(), frame->missionSubWindow()->maximumSize());
}

TEST_F(FrameTest, LoadSetsTheMenusFromTheSettings)
{
    // Measurement "False" selects the imperial units: a distance factor of 1.0, "Mi." for
    // distances and "Kts." for speeds.
    writeLaterRun({{QStringLiteral("Measurement"), QStringLiteral("False")},
                   {QStringLiteral("Sound On"), QStringLiteral("True")},
                   {QStringLiteral("ToolTips On"), QStringLiteral("False")},
                   {QStringLiteral("Auto Update"), QStringLiteral("True")}});
    ASSERT_TRUE(load());
    EXPECT_EQ(menu("mnuDist").caption(), QStringLiteral("Imperial &Distance"));
    EXPECT_EQ(t.app.vars.gDistUnit, QStringLiteral("Mi."));
    EXPECT_DOUBLE_EQ(t.app.vars.gDistFactor, 1.0);
    EXPECT_EQ(t.app.frm.lblSpeed.caption(), QStringLiteral("Kts."));
    EXPECT_TRUE(t.app.vars.gSoundOn);
    EXPECT_EQ(menu("mnuSndOn").caption(), QStringLiteral("Dis&abled"));
    EXPECT_FALSE(menu("mnuTooltips").checked());
    EXPECT_TRUE(menu("mnuAutoUpdate").checked());
    EXPECT_TRUE(menu("mnuMissions").enabled());  // the summary table holds rows
    // The menu bar shows the model.
    QAction* dist = frame->frameMenus()->action(QStringLiteral("mnuDist"));
    ASSERT_TRUE(dist);
    EXPECT_EQ(dist->text(), QStringLiteral("Imperial &Distance"));
    EXPECT_TRUE(dist->isChecked());
}

TEST_F(FrameTest, ToolTipsAtLoadFollowTheOption)
{
    // Both settings are tried because a frame that always or never sets tool tips would pass one
    // of them. The title is checked on its real widget, chkWP[3] on the model behind it.
    for (const bool on : {true, false}) {
        writeLaterRun({{QStringLiteral("ToolTips On"), on ? QStringLiteral("True") : QStringLiteral("False")}});
        ASSERT_TRUE(load());
        EXPECT_EQ(menu("mnuTooltips").checked(), on);
        auto* title = qobject_cast<MissionWindow*>(frame->missionWindow())->widgetFor(t.app.frm.txtTitle);
        ASSERT_TRUE(title);
        EXPECT_EQ(title->toolTip().isEmpty(), !on) << on;
        EXPECT_EQ(t.app.frm.chkWP[3].toolTip().isEmpty(), !on) << on;
        // The frame goes before the database is closed, and both before the next pass loads again
        // on the same application object.
        frame.reset();
        CloseDatabase(t.app);
    }
}

TEST_F(FrameTest, MetricSoundOffAndEmptySummaryTable)
{
    test::WriteCatalogue(path("elsewhere/CFS Missions.mdb"), 0);
    // The stored path leads to the second catalogue, whose summary table has no rows; the Missions
    // item is therefore off after the load.
    writeLaterRun({{QStringLiteral("Sound On"), QStringLiteral("False")},
                   {QStringLiteral("Plotar DB"), path("elsewhere/CFS Missions.mdb")}});
    ASSERT_TRUE(load());
    EXPECT_EQ(menu("mnuDist").caption(), QStringLiteral("Metric &Distance"));
    // Compared exactly, so the f matters: 1.6093636 as a double is a slightly different number
    // from the same literal held as a single.
    EXPECT_EQ(t.app.vars.gDistFactor, double(1.6093636f));  // held as a single
    EXPECT_EQ(t.app.frm.lblSpeed.caption(), QStringLiteral("Km."));
    EXPECT_FALSE(t.app.vars.gSoundOn);
    EXPECT_EQ(menu("mnuSndOn").caption(), QStringLiteral("&Enabled"));
    EXPECT_FALSE(menu("mnuMissions").enabled());
}

TEST_F(FrameTest, StoredPageOutsideThePagesGivesFormations)
{
    // A stored page outside the pages gives Formations; a missing key on a later run reads as 0.
    const std::pair<const char*, int> cases[] = {{"0", 0}, {"3", 3}, {"2", 2}, {"9", 1}, {"-1", 1}, {"", 0}};
    for (const auto& [stored, page] : cases) {
        writeLaterRun({{QStringLiteral("Last Tab"), QLatin1String(stored)}});
        // Back to page 0 before each load, so that the page left by the case before cannot pass
        // for the result of this one.
        t.app.frm.SSTab1.setTab(0);
        ASSERT_TRUE(load());
        EXPECT_EQ(t.app.frm.SSTab1.tab(), page) << stored;
        EXPECT_EQ(t.app.vars.gCurTab, page) << stored;
        frame.reset();
        CloseDatabase(t.app);
    }
}

TEST_F(FrameTest, ListSizeItemsFollowTheStoredSize)
{
    struct Case {
        const char* stored;
        double scale;
        bool normal, increase, decrease;
    };
    // Both 0 and 1 count as the normal size, where decreasing is off; at 2.5 increasing is off.
    // 1.1 lies between the steps and is kept, so both items are on and the normal one is
    // unchecked.
    const Case cases[] = {
        {"0", 0, true, true, false},    {"1", 1.0, true, true, false},  {"1.75", 1.75, false, true, true},
        {"2.5", 2.5, false, false, true}, {"1.1", 1.1, false, true, true},
        // Sizes the items cannot reach start at the normal size, so the items tell the truth.
        {"3", 0, true, true, false},    {"0.5", 0, true, true, false},  {"-2", 0, true, true, false},
    };
    for (const Case& c : cases) {
        writeLaterRun({{QStringLiteral("ACListSize"), QLatin1String(c.stored)}});
        ASSERT_TRUE(load());
        // Compared as floats, since a size such as 1.1 has no exact binary form and differs
        // between single and double.
        EXPECT_FLOAT_EQ(float(t.app.vars.gACListScale), float(c.scale)) << c.stored;
        EXPECT_EQ(menu("mnuACListNorm").checked(), c.normal) << c.stored;
        EXPECT_EQ(menu("mnuACListInc").enabled(), c.increase) << c.stored;
        EXPECT_EQ(menu("mnuACListDec").enabled(), c.decrease) << c.stored;
        frame.reset();
        CloseDatabase(t.app);
    }
}

TEST_F(FrameTest, FramePositionOffEveryScreenIsMovedOntoTheScreen)
{
    // Positions are stored in units of 15 to a pixel: these stand for 10000 pixels to the right
    // and 6000 above the top, beyond the screen. Further down, 300 and 450 give (20, 30), which is
    // used as it is.
    writeLaterRun({{QStringLiteral("MDI Left"), QStringLiteral("150000")}, {QStringLiteral("MDI Top"), QStringLiteral("-90000")}});
    ASSERT_TRUE(load());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(frame->pos())) << frame->pos().x() << "," << frame->pos().y();

    frame.reset();
    CloseDatabase(t.app);
    writeLaterRun({{QStringLiteral("MDI Left"), QStringLiteral("300")}, {QStringLiteral("MDI Top"), QStringLiteral("450")}});
    ASSERT_TRUE(load());
    EXPECT_EQ(frame->pos(), QPoint(20, 30));
}

TEST(PlaceOnScreen, KeepsAFrameWhoseTitleBarCanBeReached)
{
    const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    const QSize size(640, 500);
    struct Case {
        QPoint at, expected;
    };
    // At (2500, 600) the frame's bottom hangs below the second screen, 1100 against 1024, and it
    // still stays. At x = -600 a width of 640 leaves 40 pixels in view. A frame that is moved goes
    // to the first screen, as near as it fits: 9000 becomes 1920 - 640 = 1280, and 5000 becomes
    // 1080 - 500 = 580.
    const Case cases[] = {
        {{100, 100}, {100, 100}},
        {{2500, 600}, {2500, 600}},       // on the second screen
        {{1800, 50}, {1800, 50}},         // across both
        {{-600, 100}, {-600, 100}},       // its title bar's left part still reachable
        {{9000, 100}, {1280, 100}},       // off to the right
        {{100, -2000}, {100, 0}},         // above every screen
        {{-5000, 5000}, {0, 580}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceOnScreen(QRect(c.at, size), screens), c.expected) << c.at.x() << "," << c.at.y();
}

TEST_F(FrameTest, CloseBoxAsksAndNoKeepsTheProgramRunning)
{
    ASSERT_TRUE(load());
    // Taken after the load, so that the comparison below shows whether the refused close stored
    // anything.
    const QByteArray before = iniBytes();
    t.messages->answers = {MsgAnswer::No};
    frame->close();
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.messages->asked[0].text, QStringLiteral("Are you sure you want to exit?"));
    EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Exit Plotar"));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(iniBytes(), before);
    EXPECT_TRUE(t.app.db.isOpen());
}

TEST_F(FrameTest, CloseClosesTheDialogsBeforeStoringTheSettings)
{
    ASSERT_TRUE(load());
    t.app.frm.SSTab1.setTab(2);
    frame->move(90, 60);
    // The open flags tell the shutdown which dialogs there are to unload.
    t.app.vars.gNameDlgOpen = true;
    t.app.vars.gGUOffsetsOpen = true;
    t.app.vars.gAircraftChanged = true;
    QStringList closed;
    // Each callback notes the page stored at that moment. It still reads 1, the value from before,
    // although page 2 is showing, which proves that the dialogs were closed before the settings
    // were written.
    t.app.services.UnloadNameDialog = [&] { closed << QStringLiteral("name dialog, page stored ") + stored(QStringLiteral("Last Tab")); };
    t.app.services.UnloadGUOffsets = [&] { closed << QStringLiteral("offsets, page stored ") + stored(QStringLiteral("Last Tab")); };

    t.messages->answers = {MsgAnswer::Yes};
    frame->close();

    EXPECT_EQ(closed, (QStringList{"name dialog, page stored 1", "offsets, page stored 1"}));
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(t.app.vars.gAircraftChanged);
    EXPECT_FALSE(t.app.db.isOpen());
    EXPECT_EQ(stored(QStringLiteral("Last Tab")), QStringLiteral("2"));
    // The position is read back from the frame rather than taken as (90, 60), because a window
    // manager may place the window a little differently.
    EXPECT_EQ(stored(QStringLiteral("MDI Left")), QString::number(frame->pos().x() * 15));
    EXPECT_EQ(stored(QStringLiteral("MDI Top")), QString::number(frame->pos().y() * 15));
    EXPECT_EQ(stored(QStringLiteral("Plotar DB")), path("data/CFS Missions.mdb"));
}

TEST_F(FrameTest, ExitClosesWithoutTheQuestion)
{
    ASSERT_TRUE(load());
    // Unlike the close box, the menu item asks nothing, but it runs the same shutdown to its end.
    menu("mnuExit").userClick();
    EXPECT_TRUE(t.messages->asked.empty());
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(frame->shutDownDone());
    EXPECT_FALSE(t.app.db.isOpen());
}

TEST_F(FrameTest, MissingCatalogueIsLocatedInAFolderThatHoldsIt)
{
    writeLaterRun({{QStringLiteral("Plotar DB"), path("gone/CFS Missions.mdb")}});
    QFile::copy(path("data/CFS Missions.mdb"), path("maps/CFS Missions.mdb"));
    // First a folder without the catalogue: asked again; then any file in a folder that has it.
    t.messages->answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    // The first choice is in a folder without the catalogue, so the question comes a second time.
    // The second is a picture, which serves merely to name its folder: the catalogue is looked for
    // beside it.
    files->answers = {test::ScriptedFiles::chosen(path("elsewhere/old.mdb")),
                      test::ScriptedFiles::chosen(path("maps/Splash.bmp"))};
    ASSERT_TRUE(load());

    ASSERT_EQ(t.messages->asked.size(), 2u);
    EXPECT_EQ(t.messages->asked[0].text,
              QStringLiteral("Unable to locate <CFS Missions.mdb>\nDo you want to try and locate it yourself?"));
    EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Unable to locate <CFS Missions.mdb>"));
    // The failed try must not have created an empty database, which SQLite does when it opens a
    // path that is not there.
    EXPECT_FALSE(QFile::exists(path("elsewhere/CFS Missions.mdb")));
    EXPECT_TRUE(t.app.db.isOpen());
    EXPECT_EQ(t.app.vars.gDBPath, folder("maps") + QStringLiteral("CFS Missions.mdb"));
    EXPECT_EQ(t.app.frm.cmbStartAtRwy.count(), 2);

    // The path found goes into the settings at shutdown, so the next start does not have to ask.
    menu("mnuExit").userClick();
    EXPECT_EQ(stored(QStringLiteral("Plotar DB")), folder("maps") + QStringLiteral("CFS Missions.mdb"));
}

TEST_F(FrameTest, DecliningToLocateTheCatalogueEndsWithoutStoring)
{
    writeLaterRun({{QStringLiteral("Plotar DB"), path("gone/CFS Missions.mdb")}});
    const QByteArray before = iniBytes();
    t.messages->answers = {MsgAnswer::No};
    EXPECT_FALSE(load());
    EXPECT_EQ(iniBytes(), before);
    EXPECT_FALSE(t.app.db.isOpen());
    // The start is given up before the mission window is made.
    EXPECT_FALSE(frame->missionSubWindow());
}

TEST_F(FrameTest, CatalogueWithoutTheSummaryTableEndsTheStart)
{
    {
        // The connection has its own name to stay clear of the application's. The inner block ends
        // the database object before removeDatabase, since Qt warns of a connection still in use
        // if a copy is alive.
        const QString name = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path("elsewhere/CFS Missions.mdb"));
            ASSERT_TRUE(db.open());
            // The file is a valid database with an Aircraft table alone, so it opens and then
            // fails the check for the summary table.
            QSqlQuery(db).exec(QStringLiteral("CREATE TABLE Aircraft (AcID INTEGER)"));
        }
        QSqlDatabase::removeDatabase(name);
    }
    writeLaterRun({{QStringLiteral("Plotar DB"), path("elsewhere/CFS Missions.mdb")}});
    EXPECT_FALSE(load());
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Missing Table in Database"));
    EXPECT_FALSE(t.app.db.isOpen());
}

TEST_F(FrameTest, ACataloguePathThatIsAFolderSaysSo)
{
    QDir(root.path()).mkpath(QStringLiteral("data/CFS Missions.mdb.d"));
    writeLaterRun({{QStringLiteral("Plotar DB"), path("data/CFS Missions.mdb.d")}});
    // Ok answers the message about the folder; the No then declines to locate the catalogue, which
    // ends the start.
    t.messages->answers = {MsgAnswer::Ok, MsgAnswer::No};
    EXPECT_FALSE(load());
    ASSERT_EQ(t.messages->asked.size(), 2u);
    EXPECT_EQ(t.messages->asked[0].text, QStringLiteral("The catalogue database's path names a folder, not a file:\n")
                                             + QDir::toNativeSeparators(path("data/CFS Missions.mdb.d")));
    EXPECT_EQ(t.messages->asked[1].title, QStringLiteral("Unable to locate <CFS Missions.mdb>"));
}

// What the load could not do is told once the page is shown, which empties the status line: one
// red line with each warning.
TEST_F(FrameTest, StartUpWarningsShowTogetherOnceThePageIsShown)
{
    // Airfields becomes a view on a table that is then dropped: the name is still in the database,
    // but reading it fails. The other tables are left alone, so cmbMovingType still fills.
    test::WriteSqlFile(path("data/CFS Missions.mdb"), {"DROP TABLE Airfields", "CREATE TABLE Gone (Recnum, RwyID, Name)",
                                                       "CREATE VIEW Airfields AS SELECT * FROM Gone", "DROP TABLE Gone"});
    QFile::remove(path("game/sound/Click.wav"));
    auto status = std::make_shared<test::RecordingStatus>();
    t.app.ports.status = status;
    ASSERT_TRUE(load());
    EXPECT_EQ(t.app.frm.cmbStartAtRwy.count(), 0);
    EXPECT_EQ(t.app.frm.cmbMovingType.count(), 2);
    // The two warnings stand in one text because the status line shows one text at a time, and a
    // second call would replace the first.
    EXPECT_EQ(status->last().text,
              QStringLiteral("Unable to read the catalogue table [Airfields]: its lists stay empty.  Sound effects "
                             "missing or unreadable in the game's sound folder, they stay silent: Click.wav"));
    EXPECT_EQ(status->last().colour, kRed);
}

using FrameDeathTest = FrameTest;

// GoogleTest runs suites whose names end in DeathTest before the others; the alias gives this test
// such a name on the same fixture.
TEST_F(FrameDeathTest, ACatalogueTheUserCannotWriteIsWarnedOfOnce)
{
    // Gives other users the right to read and enter the root folder; the data folder inside it is
    // then made read-only.
    QFile::setPermissions(root.path(), QFile::permissions(root.path()) | QFileDevice::ReadOther | QFileDevice::ExeOther);
    test::ReadOnlyFolder data(path("data"));
    // The function reports by its return value: an empty string for success, otherwise the text of
    // what went wrong.
    test::ExpectWithoutWriteAccess([&] {
        auto status = std::make_shared<test::RecordingStatus>();
        t.app.ports.status = status;
        if (!load())
            return QStringLiteral("the load gave up");
        int warnings = 0;
        // Adds 1 for each line that contains the warning, so that a repeated one is noticed even
        // though the last line looks right.
        for (const auto& line : status->lines)
            warnings += line.text.contains(ReadOnlyCatalogueWarning());
        if (warnings != 1 || status->last().text != ReadOnlyCatalogueWarning() || status->last().colour != kRed)
            return QStringLiteral("the status line showed: ") + status->last().text;
        return QString();
    });
}

TEST_F(FrameTest, StatusLineShowsOneTextInItsColour)
{
    // Puts the real status port in place of the recording one, so the text has to reach the
    // frame's own label.
    auto port = std::make_shared<QtStatusPort>();
    t.app.ports.status = port;
    ASSERT_TRUE(load());
    ShowStatus(t.app, QStringLiteral("No path"), kRed);
    EXPECT_EQ(frame->statusLine()->text(), QStringLiteral("No path"));
    EXPECT_EQ(ToQColor(frame->statusLine()->colour(), frame->palette()), QColor(255, 0, 0));
    ShowStatus(t.app, QString(), kButtonText);
    EXPECT_EQ(frame->statusLine()->text(), QString());
    // A system colour such as kButtonText has no fixed value and is looked up in the palette,
    // whereas kRed and Rgb(1, 2, 3) are turned into a colour directly.
    EXPECT_EQ(ToQColor(kButtonText, frame->palette()), frame->palette().color(QPalette::ButtonText));
    EXPECT_EQ(ToQColor(Rgb(1, 2, 3), frame->palette()), QColor(1, 2, 3));
}

TEST(StatusLine, ATextLongerThanTheLineIsShownWholeInItsTooltip)
{
    StatusLine line;
    line.resize(200, 20);
    line.show();
    const QString help = QStringLiteral("Show Summaries of Single Missions. Select the [Tool/Missions Summary] Menu "
                                        "Option first to make this option available.");
    line.showStatus(help, kRed);
    EXPECT_EQ(line.toolTip(), help);
    line.showStatus(QStringLiteral("Save"), kRed);
    EXPECT_EQ(line.toolTip(), QString());
    line.showStatus(help, kRed);
    line.showStatus(QString(), kButtonText);
    EXPECT_EQ(line.toolTip(), QString());
    // The same text again is measured against the line as it is now.
    line.showStatus(help, kRed);
    line.resize(2000, 20);
    line.showStatus(help, kRed);
    EXPECT_EQ(line.toolTip(), QString());
    QFont large = line.font();
    large.setPointSize(large.pointSize() * 4);
    line.setFont(large);
    line.showStatus(help, kRed);
    EXPECT_EQ(line.toolTip(), help);
}

// The tooltip window of a long text shows the line's last text once events run, and goes with
// the next short one; texts in between, as a scan's progress, are passed over.
TEST(StatusLine, ItsTooltipWindowShowsTheLastLongTextAndGoesWithAShortOne)
{
    StatusLine line;
    line.resize(200, 20);
    line.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&line));
    QString progress;
    for (int i = 0; i < 300; ++i)
        line.showStatus(progress += QChar(0x2588), kRed);
    QTest::qWait(0);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), progress);
    line.showStatus(QStringLiteral("Ready..."), kButtonText);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
    // A tip some other widget shows stays.
    line.showStatus(progress, kRed);
    QTest::qWait(0);
    QToolTip::showText(QPoint(0, 0), QStringLiteral("another"));
    line.showStatus(QString(), kButtonText);
    QTest::qWait(0);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("another"));
    QToolTip::hideText();
}

TEST_F(FrameTest, MenuBarHoldsTheTreeAndHelpLinesShowOnlyForTheMouse)
{
    ASSERT_TRUE(load());
    FrameMenus* menus = frame->frameMenus();
    const auto& tree = MenuTree();
    // Every item in its place, counted from the File menu.
    auto position = [&](const char* name) {
        for (std::size_t i = 0; i < tree.size(); ++i)
            if (tree[i].name == QLatin1String(name))
                return int(i);
        return -1;
    };
    EXPECT_EQ(position("mnuNew"), 1);
    EXPECT_EQ(position("mnuExit"), 12);
    EXPECT_EQ(position("mnuMissions"), 31);
    EXPECT_EQ(position("mnuTooltips"), 48);
    for (const MenuEntry& e : tree)
        EXPECT_TRUE(menus->action(e.name)) << e.name.toStdString();
    EXPECT_EQ(menus->action(QStringLiteral("mnuSaveAs"))->shortcut(), QKeySequence(Qt::Key_F12));
    EXPECT_FALSE(menus->action(QStringLiteral("mnudummy(1)"))->isVisible());
    EXPECT_FALSE(menus->action(QStringLiteral("mnuCut"))->isEnabled());

    menu("mnuMissions").setEnabled(false);
    EXPECT_EQ(MenuHelpText(t.app, QStringLiteral("mnuMissions")),
              QStringLiteral("Show Summaries of Single Missions. Select the [Tool/Missions Summary] Menu Option first "
                             "to make this option available."));

    QMenu* file = menus->menu(QStringLiteral("mnuFile"));
    ASSERT_TRUE(file);
    // Opening a menu from the bar empties the line, so no warning stays while it is open.
    ShowStatus(t.app, QStringLiteral("No path"), kRed);
    frame->menuBar()->setActiveAction(file->menuAction());
    EXPECT_TRUE(file->isVisible());
    EXPECT_EQ(t.status->last().text, QString());
    file->hide();
    file->popup(QPoint(0, 0));
    const QRect save = file->actionGeometry(menus->action(QStringLiteral("mnuSave")));
    QMouseEvent move(QEvent::MouseMove, QPointF(save.center()), QPointF(file->mapToGlobal(save.center())),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(file, &move);
    EXPECT_EQ(t.status->last().text, QStringLiteral("Save the Current Mission"));
    EXPECT_EQ(t.status->last().colour, kRed);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(file, &down);
    EXPECT_EQ(t.status->last().text, QString());
    file->hide();
}

TEST_F(FrameTest, ViewItemsShowTheirPage)
{
    ASSERT_TRUE(load());
    menu("mnuGroundUnits").userClick();
    EXPECT_EQ(t.app.frm.SSTab1.tab(), 2);
    EXPECT_EQ(t.app.vars.gCurTab, 2);
    EXPECT_TRUE(menu("mnuGroundUnits").checked());
    EXPECT_FALSE(menu("mnuFormations").checked());
    // The click changed the model's check marks; the action in the menu bar must show the same.
    EXPECT_TRUE(frame->frameMenus()->action(QStringLiteral("mnuGroundUnits"))->isChecked());
}

TEST_F(FrameTest, AircraftListOpensStretchedAboveItsBox)
{
    writeLaterRun({{QStringLiteral("Last Tab"), QStringLiteral("1")}});
    ASSERT_TRUE(load());
    auto* window = qobject_cast<MissionWindow*>(frame->missionWindow());
    ASSERT_TRUE(window);
    AircraftCombo* combo = window->aircraftCombo();
    ASSERT_TRUE(combo);
    ASSERT_EQ(combo->count(), 2);

    // The popup is closed after each measurement, so the next opening has to work out its size
    // from the new scale.
    auto popupAt = [&](double scale) {
        t.app.vars.gACListScale = scale;
        combo->showPopup();
        const QRect r = combo->popupWindow()->geometry();
        combo->hidePopup();
        return r;
    };
    const QRect normal = popupAt(0);
    const QRect stretched = popupAt(2.0);
    EXPECT_EQ(stretched.height(), normal.height() * 2);
    // The stretched list opens upwards: its lower edge lies no further down than the top of the
    // box.
    EXPECT_LE(stretched.bottom(), combo->mapToGlobal(QPoint(0, 0)).y());
    EXPECT_TRUE(frame->events().acDropHooked());
}

TEST_F(FrameTest, TabStripAndDroppedFilesReachTheWindowsHandlers)
{
    ASSERT_TRUE(load());
    auto* window = qobject_cast<MissionWindow*>(frame->missionWindow());
    ASSERT_TRUE(window);
    // Sound is switched on because a silent program would play nothing, and the recorded calls are
    // emptied below to drop those made during the load.
    t.app.vars.gSoundOn = true;
    const int wheelHit = t.app.vars.gSndWheelHit;
    ASSERT_GT(wheelHit, 0);
    sound->calls.clear();

    QTabBar* strip = window->tabs()->tabBar();
    const QPoint at = strip->tabRect(3).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, strip->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The press is sent to the tab strip itself, for it is the mouse press that plays the sound,
    // not the change of page.
    QCoreApplication::sendEvent(strip, &press);
    EXPECT_EQ(t.app.vars.gCurTab, 3);
    EXPECT_EQ(sound->calls.filter(QStringLiteral("play:%1").arg(wheelHit)).size(), 1);

    // The keyboard changes the page without the sound.
    window->tabs()->setCurrentIndex(2);
    EXPECT_EQ(t.app.vars.gCurTab, 2);
    EXPECT_EQ(sound->calls.filter(QStringLiteral("play:")).size(), 1);

    QMimeData data;
    // The text file comes first in the drop, so the handler has to pass over it to get to the
    // mission.
    data.setUrls({QUrl::fromLocalFile(path("game/notes.txt")), QUrl::fromLocalFile(path("game/missions/Dawn.mis"))});
    QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QDropEvent drop(QPointF(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    t.messages->asked.clear();
    // The load runs from the event loop after the drop has been handled, so the messages are
    // emptied first and then some time is given to it. The single message shows that notes.txt was
    // not loaded as well.
    test::RunEventsFor(30);
    // Dawn.mis is not there: its load says so.
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.messages->asked[0].title, QStringLiteral(" *** Load Mission File Error ***"));
}

}  // namespace
}  // namespace plotar
