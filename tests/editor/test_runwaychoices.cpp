// The airfield boxes: runway choices for a path or a group from each page and from code, the
// carrying of a choice to the groups of the current path, and the fly-by's preview, commit and
// cancel.

#include "editor/runwaychoices.h"

#include "maps/pathdrawing.h"
#include "state/services.h"
#include "waypointsfixture.h"

#include <gtest/gtest.h>

namespace plotar {
namespace {

using test::WaypointsApp;

constexpr int kDown = 40, kEnter = 13, kEscape = 27;

class RunwayChoicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Path 1 with three waypoints, path 2 with two; path 0 with its runways and no waypoint.
        for (int p : {1, 2}) {
            f.optColor.choose(p);
            t.drawPoints(p == 1 ? 3 : 2);
        }
        f.optColor.choose(0);
    }
    // Groups named in the list, each flying the paths of its string with its take-off and
    // landing flag.
    void group(int g, const char* name, const char* paths, int flag)
    {
        while (f.lstGroupName.count() <= g)
            f.lstGroupName.addItem(QString());
        f.lstGroupName.setItemText(g, QLatin1String(name));
        auto& rec = t.app.mission.GroupRec[std::size_t(g)];
        rec.GrpPathStr = QLatin1String(paths);
        rec.GrpTOLandFlag = std::uint8_t(flag);
    }
    // Everything of the tables but the one path or group a choice is for.
    struct Snapshot {
        std::vector<PathRecord> paths;
        std::vector<std::pair<QString, QString>> starts, ends;
        std::vector<std::pair<int, int>> groups;
    };
    Snapshot snapshot()
    {
        Snapshot s;
        for (int p = 0; p < kPathSlots; ++p) {
            s.paths.push_back(t.path(p));
            s.starts.push_back(t.texts(p, 0));
            s.ends.push_back(t.texts(p, std::min<int>(t.path(p).PathWPCount, 16)));
        }
        for (const auto& g : t.app.mission.GroupRec)
            s.groups.emplace_back(g.GrpTakeoffRwy, g.GrpLandingRwy);
        return s;
    }
    static bool samePath(const PathRecord& a, const PathRecord& b)
    {
        return a.PathWPCount == b.PathWPCount && a.PathStartRwy == b.PathStartRwy && a.PathEndRwy == b.PathEndRwy;
    }
    void expectOnly(const Snapshot& before, int changedPath, int changedGroup)
    {
        const Snapshot now = snapshot();
        for (int p = 0; p < kPathSlots; ++p) {
            if (p == changedPath)
                continue;
            EXPECT_TRUE(samePath(now.paths[std::size_t(p)], before.paths[std::size_t(p)])) << "path " << p;
            EXPECT_EQ(now.starts[std::size_t(p)], before.starts[std::size_t(p)]) << "path " << p;
            EXPECT_EQ(now.ends[std::size_t(p)], before.ends[std::size_t(p)]) << "path " << p;
        }
        for (int g = 0; g < kGroupSlots; ++g) {
            if (g == changedGroup)
                continue;
            EXPECT_EQ(now.groups[std::size_t(g)], before.groups[std::size_t(g)]) << "group " << g;
        }
    }

    WaypointsApp t;
    MissionControls& f = t.f();
};

TEST_F(RunwayChoicesTest, TheUsersChoiceOnTheWaypointsPageMovesTheCurrentPathOnly)
{
    f.optColor.choose(1);
    const Snapshot before = snapshot();
    f.cmbStartAtRwy.userSelect(3);
    f.cmbEndAtRwy.userSelect(5);
    EXPECT_EQ(t.path(1).PathStartRwy, 3);
    EXPECT_EQ(t.path(1).PathEndRwy, 5);
    EXPECT_EQ(t.texts(1, 0), t.runway(3));
    // The path had an end point: it moved there, and no waypoint was added.
    EXPECT_EQ(t.path(1).PathWPCount, 4);
    EXPECT_EQ(t.texts(1, 4), t.runway(5));
    EXPECT_EQ(t.rows().size(), 3);
    expectOnly(before, 1, -1);

    f.cmbEndAtRwy.userSelect(6);
    EXPECT_EQ(t.path(1).PathWPCount, 4);
    EXPECT_EQ(t.texts(1, 4), t.runway(6));
}

TEST_F(RunwayChoicesTest, AnEndRunwayForAPathWithoutOneMovesItsEndPointAndAddsNoWaypoint)
{
    // As a file may bring it: waypoints, an end point that copies the last one, no runway.
    f.optColor.choose(1);
    t.path(1).PathEndRwy = kNoRunway;
    t.slot(1, 4).WPLat = t.slot(1, 3).WPLat;
    t.slot(1, 4).WPLon = t.slot(1, 3).WPLon;
    f.cmbEndAtRwy.userSelect(11);
    EXPECT_EQ(t.path(1).PathWPCount, 4);
    EXPECT_EQ(t.path(1).PathEndRwy, 11);
    EXPECT_EQ(t.texts(1, 4), t.runway(11));
    EXPECT_EQ(t.slot(1, 5).WPLat, QString());
}

TEST_F(RunwayChoicesTest, TheUsersChoiceOnTheFormationsPageSetsTheGroupAndItsPaths)
{
    // Group 1 flies paths 0 and 2; path 1 is nobody's and has waypoints; path 3 is not made yet.
    group(0, "Red", "5001", 3);
    group(1, "Blue", "5000:50,5002:50", 3);
    f.optColor.choose(0);
    t.drawPoints(4);
    t.app.vars.gLastPath = 3;
    f.SSTab1.setTab(1);
    t.app.vars.gCurGroup = 1;
    const Snapshot before = snapshot();

    f.cmbEndAtRwy.userSelect(12);
    EXPECT_EQ(t.app.mission.GroupRec[1].GrpLandingRwy, 12);
    // The end points stay in their slots: slot 5 of path 0 and slot 3 of path 2.
    EXPECT_EQ(t.path(0).PathWPCount, 5);
    EXPECT_EQ(t.texts(0, 5), t.runway(12));
    EXPECT_EQ(t.path(2).PathWPCount, 3);
    EXPECT_EQ(t.texts(2, 3), t.runway(12));
    EXPECT_EQ(t.path(2).PathEndRwy, 12);
    // A path without waypoints follows the group; one with waypoints of another group stays.
    EXPECT_EQ(t.path(3).PathEndRwy, 12);
    EXPECT_EQ(t.path(3).PathWPCount, 1);
    EXPECT_EQ(t.path(1).PathEndRwy, before.paths[1].PathEndRwy);
    EXPECT_EQ(t.texts(1, 4), before.ends[1]);
    EXPECT_EQ(t.app.mission.GroupRec[0].GrpLandingRwy, before.groups[0].second);

    f.cmbStartAtRwy.userSelect(2);
    EXPECT_EQ(t.app.mission.GroupRec[1].GrpTakeoffRwy, 2);
    EXPECT_EQ(t.texts(0, 0), t.runway(2));
    EXPECT_EQ(t.texts(2, 0), t.runway(2));
    EXPECT_EQ(t.texts(1, 0), before.starts[1]);
}

TEST_F(RunwayChoicesTest, BoxesSetByCodeChangeNoPathAndNoGroup)
{
    group(0, "Red", "5001", 3);
    const Snapshot before = snapshot();
    for (int tab : {1, 3}) {
        f.SSTab1.setTab(tab);
        f.cmbStartAtRwy.setListIndex(7);
        f.cmbEndAtRwy.setListIndex(9);
        f.cmbRunways.setListIndex(4);
    }
    expectOnly(before, -1, -1);
    EXPECT_EQ(t.rows().size(), 0);

    // Showing the Formations page with path 3 current shows group 0's runways and moves nothing.
    f.optColor.choose(3);
    const Snapshot shown = snapshot();
    t.app.mission.GroupRec[0].GrpTakeoffRwy = 4;
    t.app.mission.GroupRec[0].GrpLandingRwy = 5;
    const Snapshot withGroup = snapshot();
    f.SSTab1.setTab(1);
    ShowTab(t.app, 1);
    EXPECT_EQ(f.cmbStartAtRwy.listIndex(), 4);
    expectOnly(withGroup, -1, -1);
    EXPECT_EQ(t.texts(3, 0), shown.starts[3]);
}

TEST_F(RunwayChoicesTest, AChoiceForThePathIsCarriedToTheGroupsFlyingItAndNamedInRed)
{
    group(0, "Alpha", "5001", 2);
    group(1, "Bravo", "5000:40,5001:60", 3);
    group(2, "Charlie", "5001", 1);
    group(3, "Delta", "5002", 2);
    group(4, "Echo", "5001", 2);
    t.app.mission.GroupRec[4].GrpLandingRwy = 7;
    f.optColor.choose(1);
    f.cmbEndAtRwy.userSelect(7);
    const auto& g = t.app.mission.GroupRec;
    EXPECT_EQ(g[0].GrpLandingRwy, 7);
    EXPECT_EQ(g[1].GrpLandingRwy, 7);
    EXPECT_EQ(g[2].GrpLandingRwy, 0);  // takes off only
    EXPECT_EQ(g[3].GrpLandingRwy, 0);  // another path
    const auto red = t.status->lines;
    const auto named = std::find_if(red.begin(), red.end(), [](const test::StatusLine& l) {
        return l.text.startsWith(QStringLiteral("*** Landing Runway for "));
    });
    ASSERT_NE(named, red.end());
    EXPECT_EQ(named->text,
              QStringLiteral("*** Landing Runway for [Alpha] [Bravo]  will be changed according to the new setting ***"));
    EXPECT_EQ(named->colour, kRed);

    t.status->lines.clear();
    f.cmbStartAtRwy.userSelect(9);
    EXPECT_EQ(g[1].GrpTakeoffRwy, 9);
    EXPECT_EQ(g[2].GrpTakeoffRwy, 9);
    EXPECT_EQ(g[0].GrpTakeoffRwy, 0);
    ASSERT_FALSE(t.status->lines.empty());
    EXPECT_EQ(t.status->lines.front().text,
              QStringLiteral("*** Takeoff Runway for [Bravo] [Charlie]  will be changed according to the new setting ***"));

    // Nothing to change, nothing said.
    t.status->lines.clear();
    f.cmbStartAtRwy.userSelect(9);
    for (const auto& l : t.status->lines)
        EXPECT_FALSE(l.text.startsWith(QStringLiteral("***"))) << l.text.toStdString();
}

TEST_F(RunwayChoicesTest, BrowsingTheFlyByBoxPreviewsAndTheChoiceMakesTheWaypoint)
{
    f.optColor.choose(2);
    const Snapshot before = snapshot();
    f.cmbRunways.userDropDown();
    f.cmbRunways.userHighlight(4);
    f.cmbRunways.userHighlight(5);
    expectOnly(before, -1, -1);
    EXPECT_EQ(t.runways.previewRow(), 5);
    float x = 0, y = 0;
    const auto field6 = t.runway(5);
    PlotLatLon(t.app, f.mapWayPoints, field6.first, field6.second, x, y);
    const auto& ops = f.mapWayPoints.drawing();
    EXPECT_TRUE(std::any_of(ops.begin(), ops.end(), [&](const DrawOp& op) {
        return op.kind == DrawOp::Kind::Circle && op.a == QPointF(x, y) && op.fill == kFlyByFill;
    }));

    f.cmbRunways.userSelect(5);
    EXPECT_EQ(t.path(2).PathWPCount, 4);
    EXPECT_EQ(t.texts(2, 3), field6);
    // The end point stays on its runway.
    EXPECT_EQ(t.texts(2, 4), t.runway(8));
    ASSERT_EQ(t.rows().size(), 3);
    EXPECT_EQ(t.rows()[2], QStringLiteral("03. ") + field6.first + QLatin1Char(' ') + field6.second);
    EXPECT_EQ(f.lstPoints.itemData(2), 1);
    EXPECT_EQ(f.lstPoints.listIndex(), 2);
    EXPECT_EQ(f.cmbRunways.listIndex(), -1);
    EXPECT_EQ(t.runways.previewRow(), -1);
    EXPECT_EQ(t.slot(2, 3).WPAlt, t.slot(2, 2).WPAlt);
    // The list closing after the choice undoes nothing.
    f.cmbRunways.userCloseUp();
    EXPECT_EQ(t.path(2).PathWPCount, 4);
}

TEST_F(RunwayChoicesTest, AFlyByOnAPathWithoutALandingRunwayEndsThePathOnIt)
{
    f.optColor.choose(2);
    t.path(2).PathEndRwy = kNoRunway;
    f.cmbRunways.userSelect(10);
    EXPECT_EQ(t.texts(2, 3), t.runway(10));
    EXPECT_EQ(t.texts(2, 4), t.runway(10));
}

TEST_F(RunwayChoicesTest, ArrowKeysBrowseAndEnterAddsOneWaypointWhileEscapeAddsNone)
{
    f.optColor.choose(2);
    const auto browse = [&](std::initializer_list<int> rows) {
        for (int row : rows) {
            f.cmbRunways.userKeyDown({kDown, 0});
            f.cmbRunways.userSelect(row);  // what a closed box reports for an arrow key
            f.cmbRunways.userKeyUp({kDown, 0});
        }
    };
    const Snapshot before = snapshot();
    browse({0, 1, 2});
    expectOnly(before, -1, -1);
    f.cmbRunways.userKeyDown({kEnter, 0});
    f.cmbRunways.userKeyUp({kEnter, 0});
    EXPECT_EQ(t.path(2).PathWPCount, 4);
    EXPECT_EQ(t.texts(2, 3), t.runway(2));
    EXPECT_EQ(t.rows().size(), 3);

    const Snapshot added = snapshot();
    browse({5, 6});
    f.cmbRunways.userKeyDown({kEscape, 0});
    f.cmbRunways.userKeyUp({kEscape, 0});
    expectOnly(added, -1, -1);
    EXPECT_EQ(t.rows().size(), 3);
    EXPECT_EQ(f.cmbRunways.listIndex(), -1);
    // Leaving the box after browsing leaves the path as it was too.
    browse({7});
    f.cmbRunways.userCloseUp();
    f.cmbRunways.userKeyUp({kEnter, 0});
    expectOnly(added, -1, -1);
    // The map no longer shows the airfield browsed to.
    float x = 0, y = 0;
    const auto browsed = t.runway(7);
    PlotLatLon(t.app, f.mapWayPoints, browsed.first, browsed.second, x, y);
    const auto& ops = f.mapWayPoints.drawing();
    EXPECT_FALSE(std::any_of(ops.begin(), ops.end(), [&](const DrawOp& op) { return op.a == QPointF(x, y); }));
}

TEST_F(RunwayChoicesTest, AFullPathRefusesAFlyByWithOneMessage)
{
    f.optColor.choose(5);
    t.drawPoints(15, 1000);
    ASSERT_EQ(t.path(5).PathWPCount, 16);
    const Snapshot before = snapshot();
    f.cmbRunways.userDropDown();
    f.cmbRunways.userHighlight(1);
    f.cmbRunways.userHighlight(2);
    f.cmbRunways.userSelect(2);
    expectOnly(before, -1, -1);
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Maximum Reached"));
    EXPECT_EQ(t.messages->asked[0].icon, MsgIcon::Exclamation);
    // The next attempt is told again, once.
    f.cmbRunways.userSelect(3);
    EXPECT_EQ(t.messages->asked.size(), 2u);
}

TEST_F(RunwayChoicesTest, AFlyByOnAPathWithoutAnyPointBecomesWaypointOne)
{
    f.optColor.choose(6);
    t.path(6).PathWPCount = 0;
    t.path(6).PathEndRwy = kNoRunway;
    const auto start = t.texts(6, 0);
    f.cmbRunways.userSelect(3);
    EXPECT_EQ(t.path(6).PathWPCount, 2);
    EXPECT_EQ(t.texts(6, 0), start);
    EXPECT_EQ(t.texts(6, 1), t.runway(3));
    ASSERT_EQ(t.rows().size(), 1);
    EXPECT_TRUE(t.rows()[0].startsWith(QStringLiteral("01. ")));
}

TEST_F(RunwayChoicesTest, ShortAirfieldListsKeepTheDefaultRunwaysInside)
{
    // Fewer than 17 airfields: the defaults become the last airfield.
    for (ComboBox* box : {&f.cmbStartAtRwy, &f.cmbEndAtRwy}) {
        while (box->count() > 5)
            box->removeItem(box->count() - 1);
    }
    f.optColor.choose(7);
    EXPECT_EQ(t.path(7).PathStartRwy, 4);
    EXPECT_EQ(t.path(7).PathEndRwy, 4);
    EXPECT_EQ(t.texts(7, 0), t.runway(4));
}

}  // namespace
}  // namespace plotar
