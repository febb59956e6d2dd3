// Hand-made mission files read back: each shows one rule of the reader or one fault it must not
// have, with the tables, the controls, the caption, the recent files and the catalogue after it.

#include "missionfile/readerfixture.h"
#include "support/sqlfixture.h"

#include <QFileInfo>

#include <algorithm>

using namespace plotar;
using namespace plotar::test;

namespace {

const QString kLayoutCount = QStringLiteral("SELECT Count(*) FROM GrndNames");
const QString kUnitCount = QStringLiteral("SELECT Count(*) FROM GrndTypes");

TEST(ReadMission, TheExampleMissionFillsTablesAndControls)
{
    ReaderApp t;
    // The catalogue's bytes before the open, compared again at the end: the one layout in this
    // file is known, so reading must not write anything.
    const QByteArray before = t.CatalogueBytes();
    ASSERT_TRUE(t.Open(QStringLiteral("example.mis"))) << t.Message().toStdString();
    EXPECT_TRUE(t.messages->asked.empty());
    auto& f = t.app.frm;
    auto& v = t.app.vars;

    // Summary page.
    EXPECT_EQ(f.txtTitle.text(), QStringLiteral("Dawn Patrol"));
    EXPECT_EQ(f.txtSummary.text(), QStringLiteral("Escort the bombers home."));
    EXPECT_EQ(f.txtObjective.text(), QStringLiteral("Protect the airfield."));
    EXPECT_EQ(f.txtType.text(), QStringLiteral("Plotar"));
    EXPECT_EQ(f.txtTip.text(), QStringLiteral("God save the King!"));
    EXPECT_EQ(f.txtDate.text(), QStringLiteral("06/28/1940"));
    EXPECT_EQ(f.txtTime.text(), QStringLiteral("09:05"));
    EXPECT_EQ(f.txtPctReqd.text(), QStringLiteral("75"));
    EXPECT_EQ(f.lblAirfield.caption(), QStringLiteral("Airfield A"));
    EXPECT_EQ(f.lblMap.caption(), QStringLiteral("Map3Bob"));
    EXPECT_EQ(f.lblAC.caption(), QStringLiteral("Spit_Mk1"));
    EXPECT_EQ(f.cmbSelectMap.listIndex(), 2);
    EXPECT_EQ(f.cmbGUMap.listIndex(), 2);
    EXPECT_EQ(f.cmbClouds.listIndex(), 1);
    EXPECT_EQ(f.cmbVisibility.listIndex(), 0);
    EXPECT_EQ(f.cmbWinds.listIndex(), 2);

    // Formations.
    EXPECT_EQ(t.Rows(f.lstGroupName), QStringList{"Red Section"});
    EXPECT_EQ(f.lstGroupName.listIndex(), 0);
    const GroupRecord& g = t.app.mission.GroupRec[0];
    EXPECT_EQ(g.GrpPattern, 0);
    EXPECT_EQ(g.GrpDirective, 1);
    EXPECT_EQ(g.GrpTOLandFlag, 3);
    EXPECT_EQ(g.GrpTakeoffRwy, 4);
    EXPECT_EQ(g.GrpLandingRwy, 4);
    EXPECT_EQ(g.GrpPathStr, QStringLiteral("5000"));
    EXPECT_EQ(t.Pilot(0, 0).PilotName, QStringLiteral("Red 1"));
    EXPECT_EQ(t.Pilot(0, 1).PilotName, QStringLiteral("*Red 2*"));
    EXPECT_TRUE(t.Pilot(0, 2).PilotName.isEmpty());
    EXPECT_EQ(t.Pilot(0, 0).PilotACType, 12);
    EXPECT_EQ(t.Pilot(0, 1).PilotSkill, 4);
    EXPECT_EQ(t.Pilot(0, 1).PilotLevel, 2);
    EXPECT_EQ(t.Pilot(0, 1).PilotPoints, 1);
    EXPECT_EQ(t.Pilot(0, 0).PilotIsPlayer, 1);
    EXPECT_EQ(t.Pilot(0, 1).PilotIsPlayer, 0);
    // The player is kept twice: as a flag on the pilot, and as group and pilot index in the shared
    // variables. Both must point at the same pilot, here 0 and 0.
    EXPECT_TRUE(v.gPlayerSet);
    EXPECT_EQ(v.gPlayerGroup, 0);
    EXPECT_EQ(v.gPlayerPilot, 0);
    EXPECT_TRUE(v.gPilotsAssigned);

    // Waypoints: the start and end points stand on the runway of the group's take-off and landing.
    const PathRecord& p = t.app.mission.PathRec[0];
    // The count is also the index of the end point. Point 0 is the start, 1 and 2 are the
    // waypoints in between and 3 is the end, so four points give a count of 3.
    EXPECT_EQ(p.PathWPCount, 3);
    EXPECT_EQ(p.PathStartRwy, 4);
    EXPECT_EQ(p.PathEndRwy, 4);
    EXPECT_EQ(t.Point(0, 0).WPLat, QStringLiteral("N51 12.00"));
    EXPECT_EQ(t.Point(0, 0).WPLon, QStringLiteral("E00 03.00"));
    EXPECT_EQ(t.Point(0, 3).WPLat, QStringLiteral("N51 12.00"));
    // Degrees, then minutes with two decimals: N51 30.25 is 51 + 30.25 / 60 = 51.5042 degrees.
    EXPECT_EQ(t.Point(0, 1).WPLat, QStringLiteral("N51 30.25"));
    EXPECT_EQ(t.Point(0, 1).WPLon, QStringLiteral("W00 07.65"));
    EXPECT_EQ(t.Point(0, 1).WPAlt, 4000);
    EXPECT_EQ(t.Point(0, 1).WPSpeed, 400);
    EXPECT_EQ(t.Point(0, 1).WPIsCAP, 1);
    EXPECT_EQ(t.Point(0, 2).WPIsCAP, 0);
    EXPECT_EQ(t.Point(0, 2).WPSpeed, 350);
    EXPECT_EQ(t.Point(0, 1).WPName, QStringLiteral("Climb out"));
    EXPECT_EQ(t.Point(0, 1).WPTip, QStringLiteral("Form up over the field"));
    EXPECT_EQ(t.Point(0, 2).WPName, QStringLiteral("Patrol line"));
    EXPECT_TRUE(t.Point(0, 2).WPTip.isEmpty());
    // The list leaves out the start and end points, so row 01 is point 1, and list index 0 selects
    // that same point.
    EXPECT_EQ(t.Rows(f.lstPoints), (QStringList{"01. N51 30.25 W00 07.65", "02. N51 35.00 W00 20.00"}));
    EXPECT_EQ(f.lstPoints.listIndex(), 0);
    EXPECT_EQ(f.cmbStartAtRwy.listIndex(), 4);
    EXPECT_EQ(f.cmbEndAtRwy.listIndex(), 4);
    EXPECT_EQ(v.gLastPath, 0);
    // Path 0 is drawn on the map loaded for it: the runway to waypoint 1 to waypoint 2 to the runway.
    const auto& ops = f.mapWayPoints.drawing();
    // Only line operations are counted, whatever else the drawing holds; four points joined in
    // turn make three legs.
    EXPECT_EQ(std::count_if(ops.begin(), ops.end(), [](const DrawOp& op) { return op.kind == DrawOp::Kind::Line; }),
              3);

    // Ground Units: the Farm, recognised by its comment, at its centre.
    EXPECT_EQ(t.Rows(f.lstGUAdded), QStringList{"01. Farm"});
    EXPECT_EQ(f.lstGUAdded.itemData(0), 7);
    EXPECT_EQ(t.Slot(0).GULat, QStringLiteral("N51 30.2500"));
    EXPECT_EQ(t.Slot(0).GULon, QStringLiteral("W00 07.6500"));
    EXPECT_EQ(t.Slot(0).GURotation, 0);
    // 0 means that no unit of the layout scores, 1 that some do and 2 that every unit does; the
    // layout tests below show each value.
    EXPECT_EQ(t.Slot(0).GUScored, 1);
    EXPECT_EQ(v.gGUSlotCount, 1);

    // The frame, the recent files and the catalogue.
    EXPECT_EQ(t.caption, QStringLiteral("Plotar: example.mis"));
    ASSERT_FALSE(v.gRecentFiles.isEmpty());
    EXPECT_EQ(v.gRecentFiles[0], QStringLiteral("example.mis"));
    EXPECT_TRUE(t.app.gates.gMapReady);
    EXPECT_EQ(t.CatalogueBytes(), before);
    EXPECT_TRUE(t.messageScreen->events.contains(QStringLiteral("show:Loading Mission File")));
    // The loading screen must be gone when the open returns, on success as after a failure, so its
    // last event has to be hide.
    EXPECT_EQ(t.messageScreen->events.back(), QStringLiteral("hide"));
}

TEST(ReadMission, KeysAreFoundOnlyBeforeTheEqualsSign)
{
    ReaderApp t;
    ASSERT_TRUE(t.Open(QStringLiteral("keys-in-values.mis"))) << t.Message().toStdString();
    auto& f = t.app.frm;
    // Windows-1252 letters come in as they are.
    EXPECT_EQ(f.txtTitle.text(), QString::fromUtf8("Café Crème €"));
    EXPECT_EQ(t.Rows(f.lstGroupName), QStringList{QString::fromUtf8("Café Section")});
    // The value holds text that looks like two keys. Were keys searched for anywhere in a line,
    // the title could become Hijacked and the map Nowhere; the title above and the map below show
    // that they don't.
    EXPECT_EQ(f.txtSummary.text(), QStringLiteral("Set \"title_string\"=Hijacked and map=Nowhere"));
    EXPECT_EQ(f.txtObjective.text(), QStringLiteral("Keep \"name_string.0\"=Impostor away"));
    EXPECT_EQ(t.Point(0, 1).WPTip, QStringLiteral("Not \"name_string.0\"=Impostor either"));
    EXPECT_EQ(t.Pilot(0, 0).PilotName, QStringLiteral("Red 1"));
    EXPECT_EQ(f.lblMap.caption(), QStringLiteral("Map3Bob"));
}

TEST(ReadMission, PilotNamesGoByTheirUnitNumber)
{
    ReaderApp t;
    ASSERT_TRUE(t.Open(QStringLiteral("pilot-names.mis"))) << t.Message().toStdString();
    // The middle group has no pilots. Were names dealt out in the order of the groups and not by
    // unit number, Blue 1 could end up there.
    EXPECT_EQ(t.Rows(t.app.frm.lstGroupName), (QStringList{"Red Section", "Empty Group", "Blue Section"}));
    EXPECT_EQ(t.Pilot(0, 0).PilotName, QStringLiteral("Red 1"));
    EXPECT_EQ(t.Pilot(0, 1).PilotName, QStringLiteral("*Red 2*"));
    EXPECT_EQ(t.Pilot(0, 1).PilotACType, 999);
    EXPECT_EQ(t.Pilot(0, 1).PilotSkill, 4);
    // The group without pilots gets none, and no name of another unit.
    EXPECT_TRUE(t.Pilot(1, 0).PilotName.isEmpty());
    EXPECT_EQ(t.Pilot(1, 0).PilotACType, kUnset);
    // The unit that two formations place is a pilot, with its name, in both.
    EXPECT_EQ(t.Pilot(2, 0).PilotName, QStringLiteral("Blue 1"));
    EXPECT_EQ(t.Pilot(2, 0).PilotSkill, 1);
    EXPECT_EQ(t.Pilot(2, 1).PilotName, QStringLiteral("Red 1"));
    EXPECT_TRUE(t.Pilot(2, 2).PilotName.isEmpty());
    // The player is the pilot placed from the unit that carried the flag.
    EXPECT_EQ(t.Pilot(2, 0).PilotIsPlayer, 1);
    EXPECT_TRUE(t.app.vars.gPlayerSet);
    // Group and pilot count from 0, so 2 and 0 name the first pilot of the third group, Blue 1.
    EXPECT_EQ(t.app.vars.gPlayerGroup, 2);
    EXPECT_EQ(t.app.vars.gPlayerPilot, 0);
}

TEST(ReadMission, LayoutsComeBackWithTheirTurnAirfieldAndScoring)
{
    ReaderApp t;
    const QByteArray before = t.CatalogueBytes();
    ASSERT_TRUE(t.Open(QStringLiteral("layouts.mis"))) << t.Message().toStdString();
    auto& f = t.app.frm;
    EXPECT_EQ(t.Rows(f.lstGUAdded), (QStringList{"01. Farm", "02. Airfield A Farm", "03. Farm"}));
    // Turned by 135 degrees, every unit scoring.
    EXPECT_EQ(f.lstGUAdded.itemData(0), 7);
    EXPECT_EQ(t.Slot(0).GURotation, 135);
    EXPECT_EQ(t.Slot(0).GUScored, 2);
    EXPECT_EQ(t.Slot(0).GULat, QStringLiteral("N51 30.2500"));
    // Bound to the comment's runway: the turn is the heading less the runway's 245.
    EXPECT_EQ(f.lstGUAdded.itemData(1), 50007);
    // For example, a heading of 335 gives 335 - 245 = 90.
    EXPECT_EQ(t.Slot(1).GURotation, 90);
    EXPECT_EQ(t.Slot(1).GUScored, 1);
    EXPECT_EQ(t.Slot(1).GULat, QStringLiteral("N51 12.0000"));
    EXPECT_EQ(t.Slot(1).GULon, QStringLiteral("E00 03.0000"));
    // Without a comment: no turn, and no unit scores.
    EXPECT_EQ(f.lstGUAdded.itemData(2), 7);
    EXPECT_EQ(t.Slot(2).GURotation, 0);
    EXPECT_EQ(t.Slot(2).GUScored, 0);
    EXPECT_EQ(t.Slot(2).GULat, QStringLiteral("N51 40.0000"));
    EXPECT_EQ(t.Slot(2).GULon, QStringLiteral("W00 30.0000"));
    EXPECT_EQ(t.CatalogueBytes(), before);
}

TEST(ReadMission, RunwaysBindAirfieldLayoutsEachToItsNearest)
{
    ReaderApp t;
    ASSERT_TRUE(t.Open(QStringLiteral("proximity.mis"))) << t.Message().toStdString();
    auto& f = t.app.frm;
    EXPECT_EQ(t.Rows(f.lstGUAdded),
              (QStringList{"01. Airfield A Dispersal", "02. Airfield 4 Dispersal", "03. Farm"}));
    EXPECT_EQ(f.lstGUAdded.itemData(0), 50020);
    // The same layout, 20, at another runway: 4 * 10000 + 20.
    EXPECT_EQ(f.lstGUAdded.itemData(1), 40020);
    EXPECT_EQ(t.Slot(0).GULat, QStringLiteral("N51 12.0000"));
    EXPECT_EQ(t.Slot(1).GULat, QStringLiteral("N51 18.0000"));
    EXPECT_EQ(t.Slot(1).GULon, QStringLiteral("E00 12.0000"));
    // A default airfield layout from a file without comments stands turned by 90.
    EXPECT_EQ(t.Slot(0).GURotation, 90);
    EXPECT_EQ(t.Slot(1).GURotation, 90);
    // A landscape layout under two miles from a runway stays a landscape layout where it was.
    EXPECT_EQ(f.lstGUAdded.itemData(2), 7);
    // N51 13.5 lies 1.5 minutes of latitude north of Airfield A's N51 12.0 on the same longitude,
    // which is 1.5 nautical miles. Had the layout been bound, it would stand at 12.0 and its
    // number would have a runway part.
    EXPECT_EQ(t.Slot(2).GULat, QStringLiteral("N51 13.5000"));
    EXPECT_EQ(t.Slot(2).GULon, QStringLiteral("E00 03.0000"));
}

TEST(ReadMission, ANewLayoutIsStoredWithItsUnitsOnceAndRecognisedAfterwards)
{
    ReaderApp t;
    const int layouts = t.Count(kLayoutCount);
    const int units = t.Count(kUnitCount);
    ASSERT_TRUE(t.Open(QStringLiteral("new-layout.mis"))) << t.Message().toStdString();
    // The made-up name carries a number and the mission file's name without .mis, and the query
    // below finds the stored row by it.
    const QString name = QStringLiteral("Unnamed Layout1 in file [new-layout]");
    EXPECT_EQ(t.Count(kLayoutCount), layouts + 1);
    EXPECT_EQ(t.Count(kUnitCount), units + 3);
    std::int32_t id = 0;
    {
        Snapshot rs(t.app.db, QStringLiteral("SELECT ID,UnitTotal,IsDefault,GUType FROM GrndNames WHERE LayoutName=?"),
                    {name});
        rs.first();
        id = rs.value(0).toInt();
        EXPECT_EQ(id, 22);
        // The total adds up the units' type numbers and isn't their count: 4001 + 4001 + 4002 =
        // 12004.
        EXPECT_EQ(rs.value(1).toInt(), 12004);
        EXPECT_EQ(rs.value(2).toInt(), 0);
        EXPECT_EQ(rs.value(3).toInt(), 1);
    }
    {
        // The units keep their types, points, headings and damage.
        Snapshot rs(t.app.db,
                    QStringLiteral("SELECT UnitType,Points,Heading,DamageID,XOffset,YOffset FROM GrndTypes WHERE ID=? "
                                   "ORDER BY UnitKey"),
                    {id});
        const struct {
            int type, points;
            double heading;
            int damage;
        } expected[] = {{4001, 1, 45, 1}, {4001, 0, 0, 0}, {4002, 1, 270.5, 2}};
        // Rows are compared in UnitKey order, so the units must be stored in the order listed
        // above. The ASSERT ends the test at a missing row, and the check after the loop catches a
        // fourth.
        for (const auto& e : expected) {
            ASSERT_TRUE(rs.next());
            EXPECT_EQ(rs.value(0).toInt(), e.type);
            EXPECT_EQ(rs.value(1).toInt(), e.points);
            EXPECT_EQ(rs.value(2).toDouble(), e.heading);
            EXPECT_EQ(rs.value(3).toInt(), e.damage);
        }
        EXPECT_FALSE(rs.next());
    }
    auto& f = t.app.frm;
    EXPECT_EQ(t.Rows(f.lstGUAdded), QStringList{QStringLiteral("01. ") + name});
    EXPECT_EQ(f.lstGUAdded.itemData(0), id);
    EXPECT_EQ(t.Slot(0).GULat, QStringLiteral("N51 30.0000"));
    EXPECT_EQ(t.Slot(0).GULon, QStringLiteral("W00 10.0000"));
    // Two of the three units have a point, so the layout scores in part: 1.
    EXPECT_EQ(t.Slot(0).GUScored, 1);
    // The landscape list shows it.
    EXPECT_TRUE(t.Rows(f.lstGrnUnits).contains(name));

    // The same file again: the layout is known now, and nothing more is written.
    const QByteArray stored = t.CatalogueBytes();
    // This must run on the same ReaderApp, whose catalogue now holds the new layout; storing it a
    // second time would change the bytes compared below.
    ASSERT_TRUE(t.Open(QStringLiteral("new-layout.mis"))) << t.Message().toStdString();
    EXPECT_EQ(t.Rows(f.lstGUAdded), QStringList{QStringLiteral("01. ") + name});
    EXPECT_EQ(f.lstGUAdded.itemData(0), id);
    EXPECT_EQ(t.CatalogueBytes(), stored);
}

TEST(ReadMission, AFileWithoutLayoutsLeavesTheCatalogueAsItWas)
{
    ReaderApp t;
    const QByteArray before = t.CatalogueBytes();
    ASSERT_TRUE(t.Open(QStringLiteral("no-layouts.mis"))) << t.Message().toStdString();
    EXPECT_EQ(t.app.frm.lstGUAdded.count(), 0);
    EXPECT_EQ(t.CatalogueBytes(), before);
}

TEST(ReadMission, TheLastLayoutIsPlacedWithoutUnitTypeSections)
{
    ReaderApp t;
    ASSERT_TRUE(t.Open(QStringLiteral("no-unit-type.mis"))) << t.Message().toStdString();
    // The Farm has to be completed when the units run out, since no unit type section comes after
    // them to mark the end.
    EXPECT_EQ(t.Rows(t.app.frm.lstGUAdded), QStringList{"01. Farm"});
}

TEST(ReadMission, AnEmptyPathZeroStillRefreshesEverythingInKnots)
{
    ReaderApp t;
    t.app.vars.gMetric = false;
    ASSERT_TRUE(t.Open(QStringLiteral("path1-only.mis"))) << t.Message().toStdString();
    auto& f = t.app.frm;
    EXPECT_EQ(f.lstPoints.count(), 0);
    EXPECT_EQ(t.app.mission.PathRec[0].PathWPCount, 0);
    EXPECT_EQ(t.app.mission.PathRec[1].PathWPCount, 3);
    EXPECT_EQ(t.app.vars.gLastPath, 1);
    // The file's km/h are shown in knots.
    EXPECT_EQ(t.Point(1, 1).WPSpeed, 216);
    EXPECT_EQ(t.Point(1, 2).WPSpeed, 189);
    // The take-off runway went to the group's first path; path 0 keeps none.
    EXPECT_EQ(t.app.mission.PathRec[1].PathStartRwy, 4);
    EXPECT_EQ(t.app.mission.PathRec[0].PathStartRwy, kNoRunway);
    EXPECT_EQ(t.app.mission.PathRec[0].PathEndRwy, kNoRunway);
    EXPECT_EQ(f.cmbStartAtRwy.listIndex(), -1);
    EXPECT_EQ(f.cmbEndAtRwy.listIndex(), -1);
    EXPECT_EQ(t.caption, QStringLiteral("Plotar: path1-only.mis"));
    EXPECT_EQ(t.app.vars.gRecentFiles.value(0), QStringLiteral("path1-only.mis"));
}

TEST(ReadMission, AHeaderRightUnderAKeyLineStartsItsSectionAndIsNamed)
{
    ReaderApp t;
    ASSERT_TRUE(t.Open(QStringLiteral("header-under-key.mis"))) << t.Message().toStdString();
    // Unit 1 was read as a unit of its own, not as more lines of unit 0.
    EXPECT_EQ(t.Pilot(0, 0).PilotSkill, 2);
    EXPECT_EQ(t.Pilot(0, 1).PilotACType, 12);
    EXPECT_EQ(t.Pilot(0, 1).PilotSkill, 0);
    EXPECT_TRUE(t.Pilot(0, 0).PilotIsPlayer);
    EXPECT_FALSE(t.Pilot(0, 1).PilotIsPlayer);
    EXPECT_EQ(t.Pilot(0, 1).PilotName, QStringLiteral("Red 2"));
    ASSERT_FALSE(t.status->lines.empty());
    EXPECT_EQ(t.status->lines.back().text,
              QStringLiteral("The header [unit.1] had no empty line before it: both sections were read whole"));
    EXPECT_EQ(t.status->lines.back().colour, kRed);
}

// A broken file: the message names the step and detail, and nothing else changes.
struct Broken {
    const char* file;
    // Step and detail are joined with nothing between them, so the blank at a step's end and the
    // colon at a detail's start count. The last case gives Loading Formation ID 6000: Takeoff
    // Runway ID abc.
    const char* step;
    const char* detail;
    const char* description;
};

TEST(ReadMission, BrokenFilesReportTheirStepAndChangeNoFileOrRow)
{
    const Broken cases[] = {
        {"truncated.mis", "Loading Formation ID ", ": Reading past the last line of the file",
         "The mission file ends before its [strings] section: it is incomplete Error [62]"},
        {"unknown-map.mis", "Loading Summary Data", ": Accessing MDB.Maps Table", "No current record. Error [3021]"},
        {"fails-after-new-layout.mis", "Loading Formation ID ", "6000: Takeoff Runway ID abc",
         "Type mismatch Error [13]"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.file);
        ReaderApp t;
        t.app.vars.gRecentFiles = QStringList{"older.mis", "", "", ""};
        const QByteArray before = t.CatalogueBytes();
        const QString path = t.Install(QLatin1String(c.file));
        const QStringList filesBefore = FilesIn(QFileInfo(path).path());
        EXPECT_FALSE(OpenMissionFromPath(t.app, path));
        ASSERT_EQ(t.messages->asked.size(), 1u);
        EXPECT_EQ(t.messages->asked[0].icon, MsgIcon::Critical);
        EXPECT_EQ(t.MessageTitle(), QLatin1String(c.file) + QStringLiteral(" *** Load Mission File Error ***"));
        EXPECT_EQ(t.Message(), QStringLiteral("While [*** ") + QLatin1String(c.step) + QLatin1String(c.detail)
                                   + QStringLiteral(" ***]\nThe following error occurred.\n")
                                   + QLatin1String(c.description));
        EXPECT_EQ(t.caption, QStringLiteral("Plotar"));  // what was read belongs to no file
        EXPECT_TRUE(t.app.vars.gMissionPath.isEmpty());
        EXPECT_EQ(t.app.vars.gRecentFiles, (QStringList{"older.mis", "", "", ""}));
        EXPECT_EQ(t.CatalogueBytes(), before);
        EXPECT_EQ(ReadFile(path), ReaderApp::Fixture(QLatin1String(c.file)));
        EXPECT_EQ(FilesIn(QFileInfo(path).path()), filesBefore);
        // No layout that was never stored stays placed.
        EXPECT_EQ(t.app.frm.lstGUAdded.count(), 0);
        EXPECT_EQ(t.messageScreen->events.back(), QStringLiteral("hide"));
    }
}

TEST(ReadMission, WhatWasReadBeforeAFailureStays)
{
    ReaderApp t;
    EXPECT_FALSE(t.Open(QStringLiteral("truncated.mis")));
    EXPECT_EQ(t.app.frm.lblMap.caption(), QStringLiteral("Map3Bob"));
    EXPECT_EQ(t.app.frm.txtTime.text(), QStringLiteral("10:30"));
    // The open holds path drawing until its end; a failed one lets go of it all the same.
    EXPECT_FALSE(t.app.maps.pathDrawingHeld);
}

// The open reads the catalogue in one transaction; the question after a failure must not hold it,
// or another program could not write the catalogue until the user answers.
TEST(ReadMission, TheFailureQuestionLeavesTheCatalogueFreeToWrite)
{
    struct WritingWhileAsked : ScriptedMessages {
        QString catalogue;
        QString written;
        MsgAnswer ask(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) override
        {
            const QString error = ExecElsewhere(catalogue, QStringLiteral("UPDATE Aircraft SET Family=Family"));
            written = error.isEmpty() ? QStringLiteral("written") : error;
            return ScriptedMessages::ask(text, title, buttons, icon);
        }
    };
    ReaderApp t;
    const auto messages = std::make_shared<WritingWhileAsked>();
    messages->catalogue = t.catalogue.path;
    t.app.ports.messages = messages;
    EXPECT_FALSE(t.Open(QStringLiteral("truncated.mis")));
    ASSERT_EQ(messages->asked.size(), 1u);
    EXPECT_EQ(messages->written, QStringLiteral("written"));
}

TEST(ReadMission, AMissingFileFailsAtOpeningAndKeepsTheMission)
{
    ReaderApp t;
    ASSERT_TRUE(t.Open(QStringLiteral("example.mis")));
    const QString opened = t.app.vars.gMissionPath;
    // Emptied so that the message read below can only come from the second open.
    t.messages->asked.clear();
    EXPECT_FALSE(OpenMissionFromPath(t.app, t.folder.filePath(QStringLiteral("missions/Gone.mis"))));
    // The title begins with a blank because no file name stands in front of it, unlike the titles
    // of files that fail while they are read.
    EXPECT_EQ(t.MessageTitle(), QStringLiteral(" *** Load Mission File Error ***"));
    EXPECT_EQ(t.Message(), QStringLiteral("While [*** Opening Mission File ***]\nThe following error occurred.\n"
                                          "File not found Error [53]"));
    // Unlike a failure in the middle of reading, one at opening comes before the mission is
    // touched, so path, name and groups are still those of the example.
    EXPECT_EQ(t.app.vars.gMissionPath, opened);
    EXPECT_EQ(t.app.vars.gMissionFileName, QStringLiteral("example.mis"));
    EXPECT_EQ(t.Rows(t.app.frm.lstGroupName), QStringList{"Red Section"});
}

TEST(OpenMissionFromPath, OpensOnlyPathsEndingInMis)
{
    // The ending counts without regard to case and must be the last thing in the path.
    // Raid.mis.txt ends in .txt, the quoted name in a quotation mark, and the empty name leaves
    // just the missions folder.
    const struct {
        const char* name;
        bool opened;
    } cases[] = {{"Raid.Mis", true}, {"RAID.MIS", true}, {"Raid.mis.txt", false}, {"\"Raid.mis\"", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReaderApp t;
        const QString path = t.folder.filePath(QStringLiteral("missions/") + QLatin1String(c.name));
        if (c.opened)
            WriteFile(path, ReaderApp::Fixture(QStringLiteral("example.mis")));
        // Emptied first, so a path found afterwards can only have been set by this open.
        t.app.vars.gMissionPath.clear();
        EXPECT_EQ(OpenMissionFromPath(t.app, path), c.opened);
        EXPECT_EQ(t.app.vars.gMissionPath.isEmpty(), !c.opened);
        EXPECT_EQ(t.caption, c.opened ? QStringLiteral("Plotar: ") + QLatin1String(c.name) : QString());
    }
}

TEST(OpenMissionFromPath, RemembersAFileElsewhereByItsPath)
{
    ReaderApp t;
    QTemporaryDir elsewhere;
    const QString path = elsewhere.filePath(QStringLiteral("example.mis"));
    WriteFile(path, ReaderApp::Fixture(QStringLiteral("example.mis")));
    ASSERT_TRUE(OpenMissionFromPath(t.app, path));
    // The example opened through the fixture is remembered by its bare name. For a file from
    // another folder the name alone wouldn't tell where it lies, so the whole path is kept.
    EXPECT_EQ(t.app.vars.gRecentFiles.value(0), path);
}

}  // namespace
