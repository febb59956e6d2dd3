// The mission-summary browser over a missions folder and catalogue made by hand: the list per
// allegiance, the summary beside it, Load and Delete, the commands that open it and its tooltips.

#include "frame/missionsbrowser.h"

#include "editor/missionlistfixture.h"
#include "frame/cataloguewindows.h"
#include "frame/datagridview.h"
#include "state/services.h"
#include "state/tooltips.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace plotar;

namespace {

// The browser on its own, loaded with the stored allegiance choice.
struct Browser : test::MissionListApp {
    // The stored choice has to be in gShowAllegiance before Form_Load, which picks the option and
    // fills the list from it.
    explicit Browser(int showAllegiance = 0)
    {
        app.vars.gShowAllegiance = showAllegiance;
        window = std::make_unique<FrmtblMissions>(app);
        window->resize(612, 390);
        window->Form_Load();
        window->show();
    }
    ~Browser() { window.reset(); }
    DataGrid& grid() { return window->grid(); }
    MissionsBrowserControls& c() { return window->controls(); }
    QStringList titles()
    {
        QStringList out;
        for (int r = 0; r < grid().recordCount(); ++r)
            out << grid().value(r, kMlColTitle).toString();
        return out;
    }
    QString currentTitle() { return grid().value(grid().row(), kMlColTitle).toString(); }
    void choose(int allegiance) { c().optAllegiance.userChoose(allegiance); }
    std::unique_ptr<FrmtblMissions> window;
};

// The browser as the frame has it: a child window opened by the View command.
struct HostedBrowser : test::MissionListApp {
    HostedBrowser()
    {
        qApp->setQuitOnLastWindowClosed(false);
        area.resize(900, 600);
        area.show();
        wiring = windows.wire();
    }
    FrmtblMissions* browser() const { return windows.missions(); }
    // Closed child windows are deleted later, not at once, so browser() is compared with null only
    // after this has delivered the deletion.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    bool enabled(const char* item) { return app.menus(QLatin1String(item)).enabled(); }
    QMdiArea area;
    CatalogueWindows windows{app, &area};
    // Declared last so that it is destroyed first, before the windows and the area it was made
    // for.
    Connections wiring;
};

}  // namespace

TEST(MissionsBrowser, OpensOnTheStoredAllegianceWithItsSummariesInTitleOrder)
{
    // Sorting ignores case: a plain character comparison would put "dawn raid" after "No Side",
    // since lower-case letters follow the capitals. The stored 7 matches no option, so it falls
    // back to 0 and the full list. "No Side" belongs to neither 1, 2 nor 3 and so shows under 0
    // alone.
    const struct {
        int stored;
        int chosen;
        QStringList titles;
    } cases[] = {
        {2, 2, {"Bombers Home", "Channel Sweep"}},
        {1, 1, {"dawn raid", "Gone Away"}},
        {0, 0, {"Bombers Home", "Channel Sweep", "dawn raid", "Gone Away", "No Side"}},
        {3, 3, {}},
        {7, 0, {"Bombers Home", "Channel Sweep", "dawn raid", "Gone Away", "No Side"}},
    };
    for (const auto& c : cases) {
        Browser t(c.stored);
        EXPECT_EQ(t.c().optAllegiance.chosen(), c.chosen) << c.stored;
        EXPECT_EQ(t.titles(), c.titles) << c.stored;
        // An empty list has no current row, which the grid reports as -1; otherwise the first row
        // is current from the start.
        EXPECT_EQ(t.grid().row(), c.titles.isEmpty() ? -1 : 0) << c.stored;
        // The choice in use is written back, so the unusable 7 has become 0 here.
        EXPECT_EQ(t.app.vars.gShowAllegiance, c.chosen) << c.stored;
    }

    Browser t(2);
    // Changing the option refills the list, stores the choice at once and leaves the first title
    // current.
    t.choose(0);
    EXPECT_EQ(t.titles().size(), 5);
    EXPECT_EQ(t.app.vars.gShowAllegiance, 0);
    EXPECT_EQ(t.currentTitle(), QStringLiteral("Bombers Home"));
    // Only the title shows.
    for (int col = 0; col < kMissionListColumnCount; ++col)
        EXPECT_EQ(t.window->gridView()->isColumnHidden(col), col != kMlColTitle) << col;
    EXPECT_EQ(t.grid().headerData(kMlColTitle, Qt::Horizontal).toString(), QStringLiteral("Title"));
    EXPECT_EQ(t.window->windowTitle(), QStringLiteral("tblMissions"));
}

TEST(MissionsBrowser, TheCurrentRowsSummaryShowsBesideTheList)
{
    Browser t;
    auto& c = t.c();
    EXPECT_EQ(c.lblAlly.caption(), QStringLiteral("Luftwaffe"));  // Bombers Home
    EXPECT_EQ(c.lblClouds.caption(), QStringLiteral("No Clouds"));
    // The caption counts from 1 while grid rows count from 0, so row 0 reads 1; an empty list
    // reads "Record: 0".
    EXPECT_EQ(c.datPrimaryRS.caption(), QStringLiteral("Record: 1"));

    // Moving the current cell is all it takes: the labels, the record caption, the status line and
    // the selected row follow from that change without a further call.
    t.grid().setCurrentCell(1, kMlColTitle);
    EXPECT_EQ(t.currentTitle(), QStringLiteral("Channel Sweep"));
    EXPECT_EQ(c.lblClouds.caption(), QStringLiteral("Light Clouds"));
    EXPECT_EQ(c.lblWind.caption(), QStringLiteral("Light Wind"));
    EXPECT_EQ(c.lblVis.caption(), QStringLiteral("1 Mile"));
    EXPECT_EQ(c.lblType.caption(), QStringLiteral("Sweep"));
    EXPECT_EQ(c.lblDate.caption(), QStringLiteral("9/15/1940"));
    EXPECT_EQ(c.lblTime.caption(), QStringLiteral("10:00"));
    EXPECT_EQ(c.lblReqd.caption(), QStringLiteral("75"));
    EXPECT_EQ(c.lblSummary.caption(), QStringLiteral("Summary of Channel Sweep"));
    EXPECT_EQ(c.lblObjective.caption(), QStringLiteral("Objective of Channel Sweep"));
    EXPECT_EQ(c.datPrimaryRS.caption(), QStringLiteral("Record: 2"));
    EXPECT_EQ(t.status->last().text, QDir::toNativeSeparators(t.missions(QStringLiteral("Channel.mis"))));
    EXPECT_EQ(t.status->last().colour, kButtonText);
    EXPECT_EQ(t.grid().selectedRows(), std::vector<int>{1});

    // A row of no allegiance shows none, not the one before it.
    t.grid().setCurrentCell(4, kMlColTitle);
    EXPECT_EQ(t.currentTitle(), QStringLiteral("No Side"));
    EXPECT_EQ(c.lblAlly.caption(), QString());
    EXPECT_EQ(t.grid().selectedRows(), std::vector<int>{4});
}

TEST(MissionsBrowser, LoadAndDeleteAreOffWhileTheListIsEmpty)
{
    Browser t(1);
    auto& c = t.c();
    EXPECT_TRUE(c.cmdLoad.enabled());
    EXPECT_TRUE(c.btnDelete.enabled());

    t.choose(3);
    EXPECT_EQ(t.grid().recordCount(), 0);
    EXPECT_FALSE(c.cmdLoad.enabled());
    EXPECT_FALSE(c.btnDelete.enabled());
    EXPECT_EQ(c.datPrimaryRS.caption(), QStringLiteral("Record: 0"));
    // The labels are cleared too; otherwise the summary of the last mission shown under option 1
    // would stay beside an empty list.
    for (Label* l : {&c.lblType, &c.lblSummary, &c.lblAlly, &c.lblClouds})
        EXPECT_EQ(l->caption(), QString()) << l->name().toStdString();
    // Nothing to act on, and nothing is asked.
    c.cmdLoad.userClick();
    c.btnDelete.userClick();
    t.grid().userDoubleClick();
    EXPECT_TRUE(t.messages->asked.empty());
    // A load that went through would have closed the browser and cleared this flag, so it shows
    // that neither the click nor the double click loaded anything.
    EXPECT_TRUE(t.app.vars.gMissionsWinOpen);

    t.choose(2);
    EXPECT_TRUE(c.cmdLoad.enabled());
    EXPECT_TRUE(c.btnDelete.enabled());
}

TEST(MissionsBrowser, DeleteRemovesTheFileAndItsRowAndKeepsTheFilter)
{
    Browser t(2);
    t.grid().setCurrentCell(1, kMlColTitle);
    ASSERT_EQ(t.currentTitle(), QStringLiteral("Channel Sweep"));
    // One Yes answers the one confirmation expected; the size check below also keeps asked[0] from
    // reading an empty vector.
    t.messages->answers = {MsgAnswer::Yes};
    t.c().btnDelete.userClick();
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_TRUE(t.messages->asked[0].text.contains(QStringLiteral("File: Channel.mis\nTitle: Channel Sweep")));
    // Delete has three effects, checked in turn: the file on disk, the row in the catalogue and
    // the line in the list.
    EXPECT_FALSE(QFile::exists(t.missions(QStringLiteral("Channel.mis"))));
    EXPECT_FALSE(t.hasRow(test::kChannel));
    EXPECT_EQ(t.titles(), QStringList{QStringLiteral("Bombers Home")});
    EXPECT_EQ(t.c().optAllegiance.chosen(), 2);
    // The row in its place, here the last one left, is current and shown.
    EXPECT_EQ(t.grid().row(), 0);
    EXPECT_EQ(t.c().lblSummary.caption(), QStringLiteral("Summary of Bombers Home"));
    EXPECT_EQ(t.c().lblClouds.caption(), QStringLiteral("No Clouds"));
}

TEST(MissionsBrowser, DeleteRefusesARowThatPointsOutsideTheMissionsFolder)
{
    for (const bool climbs : {false, true}) {
        Browser t(2);
        // One path is outside from the start. The other begins inside the missions folder and
        // leaves it through "..", so comparing only the start of the path would let it pass.
        const QString path = climbs ? t.missions(QStringLiteral("../elsewhere/Keep.mis")) : t.outside();
        t.pointRowAt(test::kChannel, path);
        // The catalogue row was changed behind the browser's back, so the filter is switched away
        // and back to make the list take in the new path.
        t.choose(0);
        t.choose(2);  // read again
        t.grid().setCurrentCell(1, kMlColTitle);
        ASSERT_EQ(t.currentTitle(), QStringLiteral("Channel Sweep"));
        // Yes to whatever is asked, so that a refusal cannot come from the answer.
        t.messages->fallback = MsgAnswer::Yes;
        t.c().btnDelete.userClick();
        EXPECT_TRUE(QFile::exists(t.outside())) << climbs;
        EXPECT_TRUE(t.hasRow(test::kChannel)) << climbs;
        EXPECT_EQ(t.titles().size(), 2) << climbs;
        ASSERT_EQ(t.messages->asked.size(), 1u);
        // An OK box alone means the user was told, not asked to confirm.
        EXPECT_EQ(t.messages->asked[0].buttons, MsgButtons::Ok);
    }
}

TEST(MissionsBrowser, LoadOfAMissingFileKeepsTheMissionAndTheBrowserOpen)
{
    HostedBrowser t;
    t.app.vars.gShowAllegiance = 1;
    // Stands for the mission being edited. A failed load must leave both the path and the title
    // untouched, so nothing may be cleared before the file is known to be there.
    t.app.vars.gMissionPath = QStringLiteral("/edited/Own.mis");
    t.app.frm.txtTitle.setText(QStringLiteral("My own mission"));
    t.app.menus(QStringLiteral("mnuMissions")).userClick();
    ASSERT_NE(t.browser(), nullptr);
    // Refers into the browser, so neither it nor view may be used once the browser has been
    // deleted near the end of the test.
    DataGrid& grid = t.browser()->grid();
    grid.setCurrentCell(1, kMlColTitle);
    ASSERT_EQ(grid.value(1, kMlColTitle).toString(), QStringLiteral("Gone Away"));

    DataGridView* view = t.browser()->gridView();
    // visualRect is in viewport coordinates, which is why the mouse events go to the viewport and
    // not to the view itself.
    const QRect cell = view->visualRect(grid.index(1, kMlColTitle));
    // A double click, as the user gives it: a click, then the second press.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    // One message for both presses: the single click selects, and the double click alone tries to
    // load.
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_TRUE(t.messages->asked[0].text.contains(QStringLiteral("Gone.mis")));
    EXPECT_EQ(t.app.vars.gMissionPath, QStringLiteral("/edited/Own.mis"));
    EXPECT_EQ(t.app.frm.txtTitle.text(), QStringLiteral("My own mission"));
    // Delivers any pending deletion first; a browser closed by mistake could otherwise still look
    // open here.
    t.settle();
    EXPECT_NE(t.browser(), nullptr);
    EXPECT_TRUE(t.app.vars.gMissionsWinOpen);

    // A file that is there is opened, and the browser goes.
    grid.setCurrentCell(0, kMlColTitle);
    t.browser()->controls().cmdLoad.userClick();
    t.settle();
    EXPECT_EQ(t.browser(), nullptr);
    EXPECT_FALSE(t.app.vars.gMissionsWinOpen);
}

TEST(MissionsBrowser, OpeningAndClosingSwitchTheSummaryAndCompactCommands)
{
    HostedBrowser t;
    MenuItem& view = t.app.menus(QStringLiteral("mnuMissions"));
    ApplyMenuRules(t.app);
    EXPECT_TRUE(t.enabled("mnuMissions"));

    view.userClick();
    ASSERT_NE(t.browser(), nullptr);
    QMdiSubWindow* sub = t.windows.missionsWindow();
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    EXPECT_EQ(sub->size(), QSize(620, 423));
    // Equal limits make the child window's size fixed.
    EXPECT_EQ(sub->minimumSize(), sub->maximumSize());
    EXPECT_FALSE(sub->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(sub->windowTitle(), QStringLiteral("tblMissions"));
    EXPECT_TRUE(t.app.vars.gMissionsWinOpen);
    EXPECT_FALSE(t.enabled("mnuMissDetail"));
    EXPECT_FALSE(t.enabled("mnuCompact"));
    // A second use of the command finds the browser open and must not add another child window.
    view.userClick();
    EXPECT_EQ(t.area.subWindowList().size(), 1);

    // Closed while a layout is edited: the commands wait for the editor to close.
    SetLayoutEditMode(t.app, true);
    t.browser()->controls().cmdClose.userClick();
    t.settle();
    EXPECT_EQ(t.browser(), nullptr);
    EXPECT_FALSE(t.app.vars.gMissionsWinOpen);
    // Two conditions hold these commands off: the open browser and layout editing. The browser is
    // gone, but they come back only when SetLayoutEditMode ends the second one.
    EXPECT_FALSE(t.enabled("mnuMissDetail"));
    EXPECT_FALSE(t.enabled("mnuCompact"));
    SetLayoutEditMode(t.app, false);
    EXPECT_TRUE(t.enabled("mnuMissDetail"));
    EXPECT_TRUE(t.enabled("mnuCompact"));

    // The frame's own close box does the same.
    view.userClick();
    t.windows.missionsWindow()->close();
    t.settle();
    EXPECT_FALSE(t.app.vars.gMissionsWinOpen);
    EXPECT_TRUE(t.enabled("mnuCompact"));
}

TEST(MissionsBrowser, ToolsMissionsSummaryScansTheFolderAndShowsTheBrowser)
{
    HostedBrowser t;
    // Left and Right are quoted because they are join keywords in SQL.
    ExecuteStatement(t.app.db, QStringLiteral("INSERT INTO Maps (Recnum, Name, Top, \"Left\", Bottom, \"Right\") "
                                              "VALUES (1, 'Map1Bob', 52.4667, 1.6333, 49.9333, -2.4833)"));
    t.messages->fallback = MsgAnswer::Yes;
    t.app.menus(QStringLiteral("mnuMissDetail")).userClick();
    ASSERT_NE(t.browser(), nullptr);
    // The four files of the folder, the one with the upper-case extension among them; the row of
    // the file that had gone is no more.
    EXPECT_EQ(t.rowCount(), 4);
    EXPECT_EQ(t.browser()->grid().recordCount(), 4);
    EXPECT_EQ(t.browser()->grid().value(2, kMlColTitle).toString(), QStringLiteral("dawn raid"));
    EXPECT_TRUE(t.enabled("mnuMissions"));
    // The scan ends by opening the browser, which in turn switches off the command that started
    // it, while the View command stays available.
    EXPECT_FALSE(t.enabled("mnuMissDetail"));
}

TEST(MissionsBrowser, TooltipsFollowTheOptionAndTheControlsPlayTheirSounds)
{
    auto sound = std::make_shared<test::RecordingSound>();
    Browser t;
    t.app.ports.sound = sound;
    t.app.vars.gSoundOn = true;
    // Different numbers for the two kinds of control, so that the recorded "play:3" and "play:4"
    // tell which one sounded.
    t.app.vars.gSndCheckbox = 3;
    t.app.vars.gSndClick = 4;
    t.app.vars.gToolTipsOn = true;
    t.app.menus(QStringLiteral("mnuTooltips")).setChecked(true);
    SetMissionListToolTips(t.app);
    auto& c = t.c();
    EXPECT_EQ(c.cmdLoad.toolTip(), QStringLiteral("Load the selected mission"));
    EXPECT_EQ(c.optAllegiance.button(2).toolTip(), QStringLiteral("Display only Luftwaffe Allegiance mission titles"));
    EXPECT_EQ(t.window->gridView()->toolTip(), QStringLiteral("Double click a title to load that mission"));
    // Flips the option set above; the tips already on the open window's controls have to be
    // emptied as well.
    ToggleToolTips(t.app);
    EXPECT_EQ(c.cmdLoad.toolTip(), QString());
    EXPECT_EQ(t.window->gridView()->toolTip(), QString());

    // The widget of a control array element is found by array name and index, so this is the
    // button for allegiance 2.
    auto* luftwaffe = t.window->findChild<QRadioButton*>(QStringLiteral("optAllegiance(2)"));
    ASSERT_NE(luftwaffe, nullptr);
    QTest::mousePress(luftwaffe, Qt::LeftButton);
    QTest::mouseRelease(luftwaffe, Qt::LeftButton);
    EXPECT_EQ(c.optAllegiance.chosen(), 2);
    EXPECT_TRUE(sound->calls.contains(QStringLiteral("play:3")));
    DataGridView* view = t.window->gridView();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(t.grid().index(1, kMlColTitle)).center());
    EXPECT_TRUE(sound->calls.contains(QStringLiteral("play:4")));
    EXPECT_EQ(t.grid().row(), 1);
}
