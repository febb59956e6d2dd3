#include "state/services.h"

#include "state/settings.h"

#include "support/recorders.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace plotar;
using plotar::test::TestApp;

namespace {

// An application whose upper-layer hooks record what they are asked to do.
struct ServicesApp : TestApp {
    // The hooks capture this, so a copied or moved ServicesApp would still record into the object
    // it came from. Keep it where it was built.
    ServicesApp()
    {
        auto& s = app.services;
        s.SetMap = [this](PictureBox& map, int index) { calls << QStringLiteral("SetMap:%1:%2").arg(map.name()).arg(index); };
        s.DrawPaths = [this] { calls << QStringLiteral("DrawPaths"); };
        s.DrawGUMarkers = [this] { calls << QStringLiteral("DrawGUMarkers"); };
        s.ShowPathRunways = [this](int path) { calls << QStringLiteral("ShowPathRunways:%1").arg(path); };
        // Besides recording the call this clears the open flag, so that later calls see the window
        // as closed, as they would after a real unload.
        s.UnloadGUOffsets = [this] {
            calls << QStringLiteral("UnloadGUOffsets");
            app.vars.gGUOffsetsOpen = false;
        };
        // Position and item value differ by one on purpose of the data: "Airfield 2" sits at
        // position 2 but carries the value 3. Tests that expect "Airfield 2" for runway 2
        // therefore show that runways are list positions, valid here from 0 to 5.
        for (int i = 0; i < 6; ++i)
            app.frm.cmbRunways.addItem(QStringLiteral("Airfield %1").arg(i), i + 1);
        for (ComboBox* box : {&app.frm.cmbStartAtRwy, &app.frm.cmbEndAtRwy})
            for (int i = 0; i < 6; ++i)
                box->addItem(QStringLiteral("Airfield %1").arg(i), i + 1);
        // Both map boxes are filled in the order of mapNames, so a list index set in a test can be
        // looked up directly in mapNames.
        for (const QString& m : MissionControls::mapNames()) {
            app.frm.cmbSelectMap.addItem(m);
            app.frm.cmbGUMap.addItem(m);
        }
    }
    bool checked(const char* item) { return app.menus(QLatin1String(item)).checked(); }
    bool enabled(const char* item) { return app.menus(QLatin1String(item)).enabled(); }
    // Hook calls in the order they were made, with their arguments in the text, so comparing the
    // whole list checks order as well as content.
    QStringList calls;
};

// Indexed by page number: the item at position p must be the one ticked while page p is shown.
const char* const kViewItems[] = {"mnuSummary", "mnuFormations", "mnuGroundUnits", "mnuWaypoints"};

// Goes through the four pages and compares the hook calls, active map, runway controls, frame
// position and menu state with one row of expectations per page.
TEST(ShowTab, SetsTheWindowUpForEachPage)
{
    const struct {
        int page;
        QStringList calls;
        const char* activeMap;  // nullptr: unchanged
        // Holds for both cmbRunways and lblFlyBy, which are shown or hidden together; only page 1
        // hides them.
        bool runwaysShown;
        // Expected left and top of fraAirfields. Each case has its own application, so no position
        // carries over from the page before.
        QPointF airfields;
    } cases[] = {
        {0, {}, nullptr, true, {0, 0}},
        {1, {}, nullptr, false, {5940, 960}},
        {2, {QStringLiteral("SetMap:mapGroundUnits:3"), QStringLiteral("DrawGUMarkers")}, "mapGroundUnits", true, {0, 0}},
        {3,
         {QStringLiteral("ShowPathRunways:4"), QStringLiteral("SetMap:mapWayPoints:5"), QStringLiteral("DrawPaths")},
         "mapWayPoints",
         true,
         {5292, 384}},
    };
    for (const auto& c : cases) {
        ServicesApp t;
        auto& f = t.app.frm;
        // The three choices are different numbers, so the recorded arguments tell which control
        // each came from: 3 for the ground unit map, 5 for the waypoint map and 4 for the path.
        f.cmbGUMap.setListIndex(3);
        f.cmbSelectMap.setListIndex(5);
        f.optColor.choose(4);
        f.SSTab1.setTab(c.page);
        // Starting from null makes an untouched active map visible below as an empty name.
        t.app.vars.gActiveMap = nullptr;
        // Come from another page, whose View item is ticked.
        const int from = (c.page + 2) % 4;
        // The page left behind always differs from the one shown: page 0 is reached from 2 and
        // page 3 from 1. The old tick must then be gone for the loop over kViewItems to pass.
        t.app.vars.gCurTab = std::uint8_t(from);
        t.app.menus(QLatin1String(kViewItems[from])).setChecked(true);
        // Enabled first, so that finding it disabled proves ShowTab did it. This holds for page 3
        // too, because lstPoints is empty here.
        t.app.menus(QStringLiteral("mnuDel")).setEnabled(true);

        ShowTab(t.app, c.page);

        EXPECT_EQ(t.app.vars.gCurTab, c.page);
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(t.checked(kViewItems[p]), p == c.page) << c.page << " " << kViewItems[p];
        EXPECT_FALSE(t.enabled("mnuDel")) << c.page;
        EXPECT_EQ(t.calls, c.calls) << c.page;
        // An ASSERT, since front() on an empty list below would be undefined.
        ASSERT_FALSE(t.status->lines.empty());
        EXPECT_EQ(t.status->lines.front().text, QString());
        EXPECT_EQ(t.status->lines.front().colour, kButtonText);
        const QString activeMap = t.app.vars.gActiveMap ? t.app.vars.gActiveMap->name() : QString();
        EXPECT_EQ(activeMap, QLatin1String(c.activeMap ? c.activeMap : "")) << c.page;
        EXPECT_EQ(f.cmbRunways.shown(), c.runwaysShown) << c.page;
        EXPECT_EQ(f.lblFlyBy.shown(), c.runwaysShown) << c.page;
        EXPECT_EQ(QPointF(f.fraAirfields.left(), f.fraAirfields.top()), c.airfields) << c.page;
        EXPECT_EQ(f.mapGroundUnits.tag(), QStringLiteral("False")) << c.page;  // layout editing left
        if (c.page == 2) {
            EXPECT_EQ(QPointF(f.fraPathColor.left(), f.fraPathColor.top()), QPointF(72, 5376));
        }
    }
}

// The recorded calls are not cleared between the two ShowTab calls, so a count of 1 means that
// only the second, made with the flag set, closed the window.
TEST(ShowTab, ClosesTheUnitOffsetsWindowOnlyWhenItIsOpen)
{
    ServicesApp t;
    ShowTab(t.app, 0);
    EXPECT_FALSE(t.calls.contains(QStringLiteral("UnloadGUOffsets")));
    t.app.vars.gGUOffsetsOpen = true;
    ShowTab(t.app, 0);
    EXPECT_EQ(t.calls.count(QStringLiteral("UnloadGUOffsets")), 1);
}

TEST(ShowTab, FormationsWithoutGroupsSelectsNoGroupButStillPathZero)
{
    ServicesApp t;
    auto& f = t.app.frm;
    QList<int> chosen;
    // The handler sees the test's own choose(7) first and then the 0 chosen by ShowTab, which is
    // why the list is 7, 0. Path 0 is thus chosen in a way that runs the click handlers.
    auto wired117 = f.optColor.onClick([&](int i) { chosen << i; });
    f.optColor.choose(7);
    f.SSTab1.setTab(1);
    ShowTab(t.app, 1);
    EXPECT_EQ(f.lstGroupName.listIndex(), -1);
    EXPECT_EQ(f.optColor.chosen(), 0);
    EXPECT_EQ(chosen, (QList<int>{7, 0}));

    // With groups in the list, showing the same page again selects the first one instead of
    // leaving the index at -1.
    f.lstGroupName.addItem(QStringLiteral("Red"));
    f.lstGroupName.addItem(QStringLiteral("Blue"));
    ShowTab(t.app, 1);
    EXPECT_EQ(f.lstGroupName.listIndex(), 0);
}

TEST(ShowTab, FormationsBringsThePathFrameToTheFrontOnlyWhenShown)
{
    ServicesApp t;
    auto& f = t.app.frm;
    f.SSTab1.setTab(1);
    // While hidden, the path frame keeps its z-order of 0 and only fraAirfields is raised to 1.
    // Once it is shown, the next call raises it too.
    f.fraWPSelect.hide();
    ShowTab(t.app, 1);
    EXPECT_EQ(f.fraWPSelect.zOrder(), 0);
    EXPECT_EQ(f.fraAirfields.zOrder(), 1);
    f.fraWPSelect.show();
    ShowTab(t.app, 1);
    EXPECT_EQ(f.fraWPSelect.zOrder(), 1);
}

TEST(ShowTab, WaypointsSelectsOnlyTheRunwaysThePathHas)
{
    const struct {
        int startRwy, endRwy;
        int startShown, endShown;
    } cases[] = {
        {kNoRunway, 2, 1, 2},  // no start runway: the box keeps its choice
        {3, kNoRunway, 3, 4},
        {40, 5, 1, 5},      // a position the box does not hold is not chosen
    };
    for (const auto& c : cases) {
        ServicesApp t;
        auto& f = t.app.frm;
        f.cmbStartAtRwy.setListIndex(1);
        f.cmbEndAtRwy.setListIndex(4);
        t.app.vars.gCurPath = 2;
        t.app.mission.PathRec[2].PathStartRwy = std::int16_t(c.startRwy);
        t.app.mission.PathRec[2].PathEndRwy = std::int16_t(c.endRwy);
        ShowTab(t.app, 3);
        EXPECT_EQ(f.cmbStartAtRwy.listIndex(), c.startShown) << c.startRwy;
        EXPECT_EQ(f.cmbEndAtRwy.listIndex(), c.endShown) << c.endRwy;
    }
}

TEST(ShowTab, WaypointsEnablesTheMapEditMenusWhenThePathHasPoints)
{
    // The three edit items follow whether lstPoints has entries. Going on to page 1 must disable
    // mnuDel again even when the list still has a point.
    for (bool points : {false, true}) {
        ServicesApp t;
        if (points)
            t.app.frm.lstPoints.addItem(QStringLiteral("01. N51 00.00 W001 00.00"));
        ShowTab(t.app, 3);
        for (const char* item : {"mnuDel", "mnuClrPoints", "mnuClrMap"})
            EXPECT_EQ(t.enabled(item), points) << item;
        ShowTab(t.app, 1);
        EXPECT_FALSE(t.enabled("mnuDel"));
    }
}

// One row of the summary test. In both flags 1 stands for take-off, 2 for landing, 3 for both and
// 0 for neither.
struct SummaryCase {
    const char* what;
    bool playerSet;
    int playerFlag;      // the player's group's take-off and landing flag
    int currentFlag;     // another, current group's flag
    const char* airfield;
    const char* aircraft;
};

TEST(UpdateSummaryLabels, ShowsThePlayersAirfieldAircraftAndMap)
{
    // Only a flag of 2 makes the label use the landing runway, 4 here. Flags 1, 3 and 0 all use
    // the take-off runway, 2, so an airborne start still names an airfield. Without a player both
    // labels read "*Undefined*".
    const SummaryCase cases[] = {
        {"no player", false, 1, 2, "*Undefined*", "*Undefined*"},
        {"take-off only, current group lands only", true, 1, 2, "Airfield 2", "Spitfire"},
        {"landing only", true, 2, 1, "Airfield 4", "Spitfire"},
        {"take-off and landing", true, 3, 2, "Airfield 2", "Spitfire"},
        {"airborne start", true, 0, 2, "Airfield 2", "Spitfire"},
    };
    for (const auto& c : cases) {
        ServicesApp t;
        auto& f = t.app.frm;
        auto& v = t.app.vars;
        auto& m = t.app.mission;
        f.cmbMovingType.addItem(QStringLiteral("Hurricane"), 11);
        f.cmbMovingType.addItem(QStringLiteral("Spitfire"), 12);
        v.gPlayerSet = c.playerSet;
        v.gPlayerGroup = 0;
        v.gPlayerPilot = 1;
        // The current group is deliberately not the player's. Its runways are 0 and 5, so code
        // that read the wrong group would show "Airfield 0" or "Airfield 5", which no row expects.
        v.gCurGroup = 1;
        m.GroupRec[0].GrpTOLandFlag = std::uint8_t(c.playerFlag);
        m.GroupRec[0].GrpTakeoffRwy = 2;
        m.GroupRec[0].GrpLandingRwy = 4;
        m.GroupRec[1].GrpTOLandFlag = std::uint8_t(c.currentFlag);
        m.GroupRec[1].GrpTakeoffRwy = 0;
        m.GroupRec[1].GrpLandingRwy = 5;
        // First index is the group, second the pilot, matching gPlayerGroup 0 and gPlayerPilot 1.
        // The type 12 is found by item value, not by position, and gives "Spitfire".
        m.PilotRec[0][1].PilotACType = 12;
        f.cmbSelectMap.setListIndex(4);

        UpdateSummaryLabels(t.app);
        EXPECT_EQ(f.lblAirfield.caption(), QLatin1String(c.airfield)) << c.what;
        EXPECT_EQ(f.lblAC.caption(), QLatin1String(c.aircraft)) << c.what;
        EXPECT_EQ(f.lblMap.caption(), MissionControls::mapNames().at(4)) << c.what;
    }
}

TEST(UpdateSummaryLabels, APlayersAircraftHiddenByTheFiltersIsNamedFromTheCatalogue)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A file rather than an in-memory database, because the application opens it again later
    // through a connection of its own.
    const QString path = dir.filePath(QStringLiteral("catalogue.sqlite"));
    {
        // The inner block ends the life of db and q before removeDatabase runs; Qt warns about a
        // connection still in use if a handle to it remains.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("summary-fixture"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("create table Aircraft(AcID integer primary key, ShortName text)")));
        ASSERT_TRUE(q.exec(QStringLiteral("insert into Aircraft values (12, 'Spitfire'), (31, 'Bf109e')")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("summary-fixture"));

    // Type 31 is not in cmbMovingType in either round. With the catalogue open its short name is
    // found there; without it the label falls back to "*Undefined*".
    for (bool catalogue : {true, false}) {
        ServicesApp t;
        auto& f = t.app.frm;
        if (catalogue) {
            QString error;
            ASSERT_TRUE(t.app.db.openExisting(path, error)) << error.toStdString();
        }
        f.cmbMovingType.addItem(QStringLiteral("Hurricane"), 11);  // the RAF filter hides the Bf109e
        // A name from an earlier pilot, so the test fails if the label is simply left as it was.
        f.lblAC.setCaption(QStringLiteral("Hurricane"));
        t.app.vars.gPlayerSet = true;
        t.app.vars.gPlayerGroup = 0;
        t.app.vars.gPlayerPilot = 0;
        t.app.mission.PilotRec[0][0].PilotACType = 31;
        UpdateSummaryLabels(t.app);
        EXPECT_EQ(f.lblAC.caption(), catalogue ? QStringLiteral("Bf109e") : QStringLiteral("*Undefined*"));
    }
}

TEST(UpdateSummaryLabels, GivesWeatherBoxesWithoutAChoiceTheirFirstItem)
{
    ServicesApp t;
    auto& f = t.app.frm;
    // All three boxes lose their choice, then the winds box gets 2. The first item is given only
    // to boxes at -1, so clouds and visibility go to 0 and winds stays at 2.
    for (ComboBox* box : {&f.cmbClouds, &f.cmbVisibility, &f.cmbWinds})
        box->setListIndex(-1);
    f.cmbWinds.setListIndex(2);
    UpdateSummaryLabels(t.app);
    EXPECT_EQ(f.cmbClouds.listIndex(), 0);
    EXPECT_EQ(f.cmbVisibility.listIndex(), 0);
    EXPECT_EQ(f.cmbWinds.listIndex(), 2);
}

TEST(UpdateSummaryLabels, MovesTheFocusToTheTitleOnlyOnceTheWindowIsReady)
{
    ServicesApp t;
    auto& title = t.app.frm.txtTitle;
    title.setText(QStringLiteral("Dawn Patrol"));
    UpdateSummaryLabels(t.app);
    // With gUIReady still down, the update must not ask for the focus at all. After the gate is
    // raised the same call asks once and selects the whole title, the 11 characters of "Dawn
    // Patrol".
    EXPECT_EQ(title.focusRequests(), 0);
    t.app.gates.gUIReady = true;
    UpdateSummaryLabels(t.app);
    EXPECT_EQ(title.focusRequests(), 1);
    EXPECT_EQ(title.selStart(), 0);
    EXPECT_EQ(title.selLength(), 11);
}

// The flag works as two bits: 1 enables the start box and its label, 2 the end box and its label,
// 3 both and 0 neither. The call with 4 then follows each of these states, so it is shown to leave
// enabled and disabled boxes alike.
TEST(EnableRunwayCombos, EnablesTheBoxesTheFlagUses)
{
    const struct {
        int flag;
        bool start, end;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
    for (const auto& c : cases) {
        ServicesApp t;
        auto& f = t.app.frm;
        EnableRunwayCombos(t.app, c.flag);
        EXPECT_EQ(f.cmbStartAtRwy.enabled(), c.start) << c.flag;
        EXPECT_EQ(f.lblStartRwy.enabled(), c.start) << c.flag;
        EXPECT_EQ(f.cmbEndAtRwy.enabled(), c.end) << c.flag;
        EXPECT_EQ(f.lblEndRwy.enabled(), c.end) << c.flag;
        // Any other flag changes nothing.
        EnableRunwayCombos(t.app, 4);
        EXPECT_EQ(f.cmbStartAtRwy.enabled(), c.start) << c.flag;
        EXPECT_EQ(f.cmbEndAtRwy.enabled(), c.end) << c.flag;
    }
}

TEST(ControlGroups, EachGroupEnablesAllOfItsControls)
{
    for (bool on : {false, true}) {
        ServicesApp t;
        auto& f = t.app.frm;
        // Every control is first put into the opposite state, so the second round of calls has to
        // change it and a control that was forgotten shows up.
        EnablePilotList(t.app, !on);
        EnableGroupControls(t.app, !on);
        EnablePilotDetails(t.app, !on);
        EnablePilotList(t.app, on);
        EnableGroupControls(t.app, on);
        EnablePilotDetails(t.app, on);
        // The lists of the three functions are checked together. The runway boxes and their labels
        // are also set by EnableRunwayCombos, so whichever call comes later decides their state.
        const std::vector<Control*> enabledOnes = {
            &f.fraPilotInfo, &f.lstPilotName, &f.btnPilotName,
            &f.cmbFormPattern, &f.cmbTakeoffFlag, &f.cmbDirective, &f.cmbStartAtRwy, &f.cmbEndAtRwy,
            &f.lblEndRwy, &f.lblStartRwy, &f.chkSuspend, &f.lstGroupName, &f.lblGroupID, &f.lblGrpID,
            &f.lblPattern, &f.lblTOandLand, &f.lblDirective,
            &f.cmbSkill, &f.cmbLevel, &f.cmbMovingType, &f.cmbDamage, &f.chkPilotIsAC, &f.chkPoints,
            &f.fraAllegianceType, &f.fraFamilyType, &f.lblSkill, &f.lblLevel, &f.lblACType, &f.lblDamage,
            &f.lblGunTitle, &f.lblRocketTitle, &f.lblBombTitle, &f.lblCannonTitle, &f.lblGun, &f.lblRockets,
            &f.lblBombs, &f.lblCannon};
        for (Control* c : enabledOnes)
            EXPECT_EQ(c->enabled(), on) << c->name().toStdString();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(f.OptAllegiance.button(i).enabled(), on);
            EXPECT_EQ(f.OptFamily.button(i).enabled(), on);
        }
        // The two delete buttons are shown or hidden rather than enabled or disabled.
        EXPECT_EQ(f.btnDeleteGroup.shown(), on);
        EXPECT_EQ(f.btnDeletePilot.shown(), on);
    }
}

TEST(UpdateSetWaypointsButton, NeedsGroupsAndAPathWithWaypoints)
{
    const struct {
        const char* what;
        int groups;
        // The highest path index in use, itself included: 0 still means that path 0 is looked at.
        int lastPath;
        std::vector<int> counts;  // PathWPCount of paths 0, 1, ...
        bool on;
        bool enabled;
    } cases[] = {
        {"no groups", 0, 0, {3}, true, false},
        {"a path with waypoints", 2, 0, {3}, true, true},
        {"asked off", 2, 0, {3}, false, false},
        {"only end points", 2, 0, {1}, true, false},
        {"highest path cleared, a lower one still has waypoints", 1, 3, {4, 0, 0, 1}, true, true},
        {"a path above the highest in use does not count", 1, 1, {0, 1, 5}, true, false},
    };
    for (const auto& c : cases) {
        ServicesApp t;
        for (int g = 0; g < c.groups; ++g)
            t.app.frm.lstGroupName.addItem(QStringLiteral("G%1").arg(g));
        t.app.vars.gLastPath = std::int16_t(c.lastPath);
        for (std::size_t p = 0; p < c.counts.size(); ++p)
            t.app.mission.PathRec[p].PathWPCount = std::uint8_t(c.counts[p]);
        // Start from the opposite of the expected state, so that the call has to write the button
        // in every case.
        t.app.frm.btnSetWaypoints.setEnabled(!c.enabled);
        UpdateSetWaypointsButton(t.app, c.on);
        EXPECT_EQ(t.app.frm.btnSetWaypoints.enabled(), c.enabled) << c.what;
    }
}

TEST(ShowGroupRunways, ChoosesTheGroupsRunwaysWithHandlersHeldBack)
{
    // Run with the gate down and up, because the function must put back the value it found.
    for (bool gateBefore : {false, true}) {
        ServicesApp t;
        auto& f = t.app.frm;
        auto& g = t.app.mission.GroupRec[1];
        f.SSTab1.setTab(1);
        t.app.vars.gCurGroup = 1;
        // The path text must not be empty, or both boxes would be disabled whatever the flag says,
        // as the next test shows.
        g.GrpPathStr = QStringLiteral("5000,100");
        g.GrpTOLandFlag = 1;
        g.GrpTakeoffRwy = 3;
        g.GrpLandingRwy = 5;
        QList<bool> gateSeen;
        // Both handlers note the state of the gate at the moment they run.
        auto wired384 = f.cmbStartAtRwy.onClick([&] { gateSeen << t.app.gates.gEventsOn; });
        auto wired385 = f.cmbEndAtRwy.onClick([&] { gateSeen << t.app.gates.gEventsOn; });
        t.app.gates.gEventsOn = gateBefore;

        ShowGroupRunways(t.app);
        EXPECT_EQ(f.cmbStartAtRwy.listIndex(), 3);
        EXPECT_EQ(f.cmbEndAtRwy.listIndex(), -1);  // the group does not land
        EXPECT_TRUE(f.cmbStartAtRwy.enabled());
        EXPECT_FALSE(f.cmbEndAtRwy.enabled());
        // One entry, and false: the start box moving to 3 ran its handler once with events held
        // back, and the end box, left without a choice, ran none.
        EXPECT_EQ(gateSeen, QList<bool>{false});
        EXPECT_EQ(t.app.gates.gEventsOn, gateBefore);  // restored, not forced on
    }
}

TEST(ShowGroupRunways, AGroupWithoutPathsHasNoRunwayBoxesAndOtherPagesAreLeftAlone)
{
    ServicesApp t;
    auto& f = t.app.frm;
    auto& g = t.app.mission.GroupRec[0];
    g.GrpTOLandFlag = 3;
    g.GrpTakeoffRwy = 2;
    g.GrpLandingRwy = kNoRunway;
    f.cmbStartAtRwy.setEnabled(true);

    f.SSTab1.setTab(3);
    ShowGroupRunways(t.app);
    EXPECT_TRUE(f.cmbStartAtRwy.enabled());
    EXPECT_EQ(f.cmbStartAtRwy.listIndex(), -1);

    f.SSTab1.setTab(1);
    ShowGroupRunways(t.app);
    EXPECT_FALSE(f.cmbStartAtRwy.enabled());
    EXPECT_FALSE(f.cmbEndAtRwy.enabled());
    EXPECT_EQ(f.cmbStartAtRwy.listIndex(), 2);
    EXPECT_EQ(f.cmbEndAtRwy.listIndex(), -1);  // no landing airfield chosen
}

// These items all come back when layout editing ends. mnuMissDetail, mnuMissions and mnuCompact
// are kept apart because each has its own condition.
const char* const kFileMenus[] = {"mnuNew", "mnuOpen", "mnuSave", "mnuSaveAs", "mnuAddAC", "mnuGULayout"};

TEST(SetLayoutEditMode, EnteringLocksTheFilesMenusAndShowsTheEditor)
{
    ServicesApp t;
    auto& f = t.app.frm;
    t.app.vars.gRecentFiles = {QStringLiteral("Raid.mis"), QStringLiteral("Dawn.mis"), QString(), QString()};
    // Shows the recent-file entries first, so that hiding them on entry is a real change. The file
    // items below are likewise expected to be locked whatever their earlier state.
    RefreshRecentMenu(t.app);
    t.app.vars.gSummariesLoaded = true;
    for (const char* item : {"mnuMissions", "mnuCompact", "mnuMissDetail"})
        t.app.menus(QLatin1String(item)).setEnabled(true);

    SetLayoutEditMode(t.app, true);
    for (const char* item : kFileMenus)
        EXPECT_FALSE(t.enabled(item)) << item;
    for (const char* item : {"mnuMissions", "mnuCompact", "mnuMissDetail"})
        EXPECT_FALSE(t.enabled(item)) << item;
    for (int i = 0; i <= 4; ++i)
        EXPECT_FALSE(t.app.menus(RecentFileMenuName(i)).visible()) << i;
    // Naming the element type converts every pointer to Control*; a bare braced list is deduced
    // only if all pointers already have one type.
    for (Control* c : std::initializer_list<Control*>{&f.fraGUPos, &f.XLine, &f.YLine, &f.picAC})
        EXPECT_TRUE(c->shown()) << c->name().toStdString();
    // The map's tag carries the editing mode as text, "True" while editing and "False" otherwise.
    EXPECT_EQ(f.mapGroundUnits.tag(), QStringLiteral("True"));
    EXPECT_FALSE(f.fraPathColor.shown());
    EXPECT_FALSE(f.lstGUAdded.enabled());
}

TEST(SetLayoutEditMode, LeavingRestoresEachMenuAsFarAsItsOwnRuleAllows)
{
    // The rows follow three rules: mnuMissDetail needs the mission-summary window closed,
    // mnuMissions needs the summaries loaded, and mnuCompact needs all three windows closed. With
    // the summaries loaded and the layout window open, for example, the first two are enabled and
    // mnuCompact is not.
    const struct {
        const char* what;
        bool aircraftWin, layoutWin, missionsWin, summaries;
        int recentFiles;
        bool missDetail, missions, compact;
    } cases[] = {
        {"nothing open", false, false, false, false, 0, true, false, true},
        {"summaries loaded", false, false, false, true, 4, true, true, true},
        {"two recent files and the mission-summary window open", false, false, true, true, 2, false, true, false},
        {"aircraft window open", true, false, false, false, 1, true, false, false},
        {"layout window open", false, true, false, true, 3, true, true, false},
    };
    for (const auto& c : cases) {
        ServicesApp t;
        auto& f = t.app.frm;
        auto& v = t.app.vars;
        v.gAircraftWinOpen = c.aircraftWin;
        v.gGrndNamesWinOpen = c.layoutWin;
        v.gMissionsWinOpen = c.missionsWin;
        v.gSummariesLoaded = c.summaries;
        // Four slots, filled from the front; an empty string marks a free one.
        v.gRecentFiles = {QString(), QString(), QString(), QString()};
        for (int i = 0; i < c.recentFiles; ++i)
            v.gRecentFiles[i] = QStringLiteral("Mission%1.mis").arg(i + 1);
        // Entering first disables and hides everything, so the state checked afterwards is the
        // work of the leaving call.
        SetLayoutEditMode(t.app, true);
        SetLayoutEditMode(t.app, false);

        for (const char* item : kFileMenus)
            EXPECT_TRUE(t.enabled(item)) << c.what << " " << item;
        EXPECT_EQ(t.enabled("mnuMissDetail"), c.missDetail) << c.what;
        EXPECT_EQ(t.enabled("mnuMissions"), c.missions) << c.what;
        EXPECT_EQ(t.enabled("mnuCompact"), c.compact) << c.what;
        // Entry 0 is visible as soon as there is any recent file, and entries 1 to 4 stand for the
        // files. Two files give 0, 1 and 2 visible, 3 and 4 hidden.
        EXPECT_EQ(t.app.menus(RecentFileMenuName(0)).visible(), c.recentFiles > 0) << c.what;
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(t.app.menus(RecentFileMenuName(i)).visible(), i <= c.recentFiles) << c.what << " " << i;

        for (Control* c2 : std::initializer_list<Control*>{&f.fraGUPos, &f.XLine, &f.YLine, &f.picAC})
            EXPECT_FALSE(c2->shown());
        EXPECT_EQ(f.mapGroundUnits.tag(), QStringLiteral("False"));
        EXPECT_TRUE(f.fraPathColor.shown());
        EXPECT_TRUE(f.lstGUAdded.enabled());
        EXPECT_EQ(f.mapGroundUnits.width(), 5016);
        EXPECT_EQ(f.mapGroundUnits.height(), 4860);
    }
}

TEST(ApplyMenuRules, AWindowClosedDuringLayoutEditingTurnsNothingBackOnUntilTheEditorCloses)
{
    ServicesApp t;
    auto& v = t.app.vars;
    v.gMissionsWinOpen = true;
    v.gSummariesLoaded = true;
    v.gAircraftWinOpen = true;
    SetLayoutEditMode(t.app, true);
    v.gMissionsWinOpen = false;  // the browser closes while the layout is edited
    ApplyMenuRules(t.app);
    for (const char* item : {"mnuNew", "mnuMissDetail", "mnuMissions", "mnuCompact"})
        EXPECT_FALSE(t.enabled(item)) << item;

    SetLayoutEditMode(t.app, false);
    EXPECT_TRUE(t.enabled("mnuMissDetail"));
    EXPECT_TRUE(t.enabled("mnuMissions"));
    EXPECT_FALSE(t.enabled("mnuCompact"));  // the aircraft window is still open
    v.gAircraftWinOpen = false;
    ApplyMenuRules(t.app);
    EXPECT_TRUE(t.enabled("mnuCompact"));
}

TEST(SetOffsetHeadings, CaptionsTheHeadingColumnsAndLabels)
{
    // The heading is rounded, then paired with its opposite; the second column is 90 degrees
    // further on. So 247.6 becomes 248 / 068 and 338 / 158. North is written 360, not 0. Columns
    // pad to three digits, while the labels do not: 68, not 068.
    const struct {
        double heading;
        const char* first;
        const char* second;
        const char* up;
        const char* down;
    } cases[] = {
        {0, "360 / 180", "090 / 270", "Move Unit 360 Degrees.", "Move Unit 180 Degrees."},
        {90, "090 / 270", "180 / 360", "Move Unit 90 Degrees.", "Move Unit 270 Degrees."},
        {360, "360 / 180", "090 / 270", "Move Unit 360 Degrees.", "Move Unit 180 Degrees."},
        {247.6, "248 / 068", "338 / 158", "Move Unit 248 Degrees.", "Move Unit 68 Degrees."},
    };
    for (const auto& c : cases) {
        ServicesApp t;
        int shown = 0;
        t.app.services.ShowGUOffsetHeadings = [&] { ++shown; };
        // The last two arguments pick the columns whose captions are set, so the captions are
        // looked up under 4 and 5 below.
        SetOffsetHeadings(t.app, c.heading, 4, 5);
        const auto& view = t.app.windows.guOffsets;
        EXPECT_EQ(view.columnCaptions.at(4), QLatin1String(c.first)) << c.heading;
        EXPECT_EQ(view.columnCaptions.at(5), QLatin1String(c.second)) << c.heading;
        EXPECT_EQ(view.lblUpGU, QLatin1String(c.up)) << c.heading;
        EXPECT_EQ(view.lblDownGU, QLatin1String(c.down)) << c.heading;
        EXPECT_EQ(shown, 1);
    }
}

// A stand-in for the name dialog: it records what it was opened for, and each of its Adds puts
// the typed name into the list of its request.
struct NameDialog {
    // The hooks installed in the application point back to this object, so the dialog must stay
    // alive and in place for as long as they may be called.
    explicit NameDialog(App& a) : app(a)
    {
        app.services.LoadNameDialog = [this] {
            app.vars.gNameDlgOpen = true;
            // List and prompt are read at the moment of loading. The functions under test must
            // therefore set both before they call the hook, or the dialog would work for the
            // previous request.
            list = app.vars.gNameDlgList;
            opened << app.vars.gNameDlgPrompt;
        };
        app.services.UnloadNameDialog = [this] {
            app.vars.gNameDlgOpen = false;
            list = nullptr;
            opened << QStringLiteral("closed");
        };
    }
    // Valid only while the dialog is open; list is null before the first load and after an unload.
    void add(const QString& name) { list->addItem(name); }
    App& app;
    ListBox* list = nullptr;
    // Prompts of the requests and "closed" for each unload, in order, so a reopening reads as
    // prompt, closed, prompt.
    QStringList opened;
};

// The open dialog takes a new request over itself: a close in between would select an entry.
TEST(NameDialog, ARequestWhileOpenGoesToTheOpenDialogWithoutAClose)
{
    ServicesApp t;
    auto& f = t.app.frm;
    NameDialog dialog(t.app);

    OpenPilotNameDialog(t.app, false);
    EXPECT_EQ(t.app.vars.gNameDlgPrompt, QStringLiteral("Enter Pilot Name"));
    EXPECT_EQ(t.app.vars.gNameDlgList, &f.lstPilotName);
    EXPECT_FALSE(t.app.vars.gNameDlgMode);
    EXPECT_TRUE(f.btnGroupName.enabled());  // the pilot request disables nothing

    OpenGroupNameDialog(t.app, true);
    EXPECT_EQ(dialog.opened, (QStringList{QStringLiteral("Enter Pilot Name"), QStringLiteral("Enter Group Name")}));
    EXPECT_EQ(t.app.vars.gNameDlgList, &f.lstGroupName);
    EXPECT_TRUE(t.app.vars.gNameDlgMode);
    EXPECT_FALSE(f.btnGroupName.enabled());
    EXPECT_FALSE(f.btnPilotName.enabled());

    dialog.add(QStringLiteral("Red Section"));
    OpenPilotNameDialog(t.app, true);
    dialog.add(QStringLiteral("Pilot_1"));
    EXPECT_EQ(f.lstGroupName.count(), 1);
    EXPECT_EQ(f.lstGroupName.itemText(0), QStringLiteral("Red Section"));
    EXPECT_EQ(f.lstPilotName.count(), 1);
    EXPECT_EQ(f.lstPilotName.itemText(0), QStringLiteral("Pilot_1"));
    EXPECT_EQ(dialog.opened.count(QStringLiteral("closed")), 0);
}

TEST(NameDialog, AFirstRequestOpensWithoutClosingAnything)
{
    ServicesApp t;
    NameDialog dialog(t.app);
    OpenGroupNameDialog(t.app, false);
    EXPECT_EQ(dialog.opened, QStringList{QStringLiteral("Enter Group Name")});
    EXPECT_TRUE(t.app.vars.gNameDlgOpen);
}

TEST(RefreshGUOffsets, BindsTheLayoutIdToTheViewOfTheUnitOption)
{
    const QString connection = QStringLiteral("offsets-test");
    {
        // An in-memory database lives only with this connection, so the test runs the query text
        // produced by RefreshGUOffsets here itself. The block makes sure db and the queries are
        // gone before the connection is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("create table units(UnitKey integer primary key, ID integer, FullName text, "
                                          "XOffset real, YOffset real, IsDefault integer)")));
        // Two units of the same name: the key keeps them in one order.
        ASSERT_TRUE(q.exec(QStringLiteral("insert into units values (5, 7, 'Hangar', 0.25, 0.5, 0), "
                                          "(3, 7, 'Bofors', 0.1, 0.2, 0), (9, 8, 'Tent', 1, 1, 1), "
                                          "(2, 7, 'Hangar', 0.3, 0.6, 0)")));
        // Both views return the same rows, so only the view name in the query tells them apart.
        // Their column order matters: the reads below take FullName from column 1 and UnitKey from
        // column 7.
        for (const char* view : {"qryGUOffsetsMetric", "qryGUOffsetsImp"})
            ASSERT_TRUE(q.exec(QStringLiteral("create view %1 as select ID, FullName, XOffset, YOffset, "
                                              "XOffset*1000 as Expr1, YOffset*1000 as Expr2, IsDefault, UnitKey "
                                              "from units")
                                   .arg(QLatin1String(view))));

        for (bool metric : {true, false}) {
            ServicesApp t;
            int requeries = 0;
            t.app.services.RequeryGUOffsets = [&] { ++requeries; };
            t.app.vars.gMetric = metric;
            t.app.vars.gCurRecID = 99;  // an aircraft looked up meanwhile changes nothing
            // Layout 7 owns the units with keys 5, 3 and 2; the tent belongs to layout 8 and must
            // not appear.
            t.app.layoutEdit.gEditLayoutID = 7;
            RefreshGUOffsets(t.app);
            const auto& view = t.app.windows.guOffsets;
            EXPECT_EQ(requeries, 1);
            EXPECT_TRUE(view.recordSource.contains(metric ? QStringLiteral("[qryGUOffsetsMetric]")
                                                          : QStringLiteral("[qryGUOffsetsImp]")));
            EXPECT_FALSE(view.recordSource.contains(QStringLiteral("7")));  // the id is bound, not pasted
            // An ASSERT, because the first binding is used below.
            ASSERT_EQ(view.recordBindings.size(), 1);

            QSqlQuery rows(db);
            ASSERT_TRUE(rows.prepare(view.recordSource));
            rows.addBindValue(view.recordBindings[0]);
            ASSERT_TRUE(rows.exec());
            QStringList units;
            while (rows.next())
                units << rows.value(1).toString() + QLatin1Char(':') + rows.value(7).toString();
            // Sorted by name and then by key: the hangar with key 5 was inserted first but comes
            // after the one with key 2.
            EXPECT_EQ(units, (QStringList{QStringLiteral("Bofors:3"), QStringLiteral("Hangar:2"), QStringLiteral("Hangar:5")}));
        }
    }
    QSqlDatabase::removeDatabase(connection);
}

TEST(ClearPlayerFlag, UnticksThePlayerBoxAndKeepsTheIndexes)
{
    ServicesApp t;
    int clicks = 0;
    auto wired634 = t.app.frm.chkPlayer.onClick([&] { ++clicks; });
    t.app.frm.chkPlayer.setValue(1);
    t.app.vars.gPlayerSet = true;
    t.app.vars.gPlayerGroup = 2;
    t.app.vars.gPlayerPilot = 3;
    ClearPlayerFlag(t.app);
    EXPECT_FALSE(t.app.vars.gPlayerSet);
    EXPECT_EQ(t.app.frm.chkPlayer.value(), 0);
    // One click comes from the test's own setValue(1) and one from the unticking, so changing the
    // box from code runs its handler as well. The stored group and pilot stay at 2 and 3; only
    // gPlayerSet tells that they no longer apply.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(t.app.vars.gPlayerGroup, 2);
    EXPECT_EQ(t.app.vars.gPlayerPilot, 3);
}

}  // namespace
