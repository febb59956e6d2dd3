// Deleting, inserting, appending and swapping waypoints keep the slot table and the point list in
// step; names and tips stay with their slot numbers.

#include "maps/waypointlist.h"

#include "maps/pathdrawing.h"
#include "mapfixture.h"

#include <gtest/gtest.h>

#include <random>

using namespace plotar;
using plotar::test::MapApp;

namespace {

struct ListApp : MapApp {
    ListApp() { waypointsMap(2); }
    // The current path 0 with `n` waypoints: slot s has "N5s..." texts, altitude 1000 s, speed
    // 100 s, the flags of s's bits, name and tip "s"; the end point follows at slot n + 1.
    void points(int n)
    {
        auto& f = app.frm;
        f.lstPoints.clear();
        PathRecord& path = app.mission.PathRec[0];
        path.PathWPCount = std::uint8_t(n + 1);
        for (int s = 0; s <= n + 1; ++s) {
            WaypointRecord& wp = slot(s);
            wp.WPLat = QStringLiteral("N51 %1.00").arg(10 + s);
            wp.WPLon = QStringLiteral("W00 %1.00").arg(10 + s);
            wp.WPAlt = 1000 * s;
            wp.WPSpeed = std::int16_t(100 * s);
            wp.WPShowOnMap = s & 1;
            wp.WPWarp = (s >> 1) & 1;
            wp.WPIsCAP = (s >> 2) & 1;
            wp.WPName = wp.WPTip = QString::number(s);
            if (s >= 1 && s <= n)
                f.lstPoints.addItem(WaypointRowText(s, wp.WPLat, wp.WPLon));
        }
        f.btnClrPoint.show();
    }
    WaypointRecord& slot(int s) { return app.mission.WaypointRec[0][std::size_t(s)]; }
    // The range list open over the point list with these rows selected, the last as its caret.
    void openRange(std::initializer_list<int> selected)
    {
        auto& f = app.frm;
        for (const ListRow& r : f.lstPoints.rows())
            f.lstPointsExtended.addItem(r.text);
        f.lstPointsExtended.show();
        for (int row : selected)
            f.lstPointsExtended.setSelected(row, true);
        app.vars.gPointsList = &f.lstPointsExtended;
    }
    // Which original point each slot holds now, by its altitude.
    std::vector<int> order()
    {
        std::vector<int> out;
        for (int s = 1; s <= app.mission.PathRec[0].PathWPCount; ++s)
            out.push_back(slot(s).WPAlt / 1000);
        return out;
    }
    QStringList rows() const
    {
        QStringList out;
        for (const ListRow& r : app.frm.lstPoints.rows())
            out << r.text;
        return out;
    }
    // Every row shows its slot with its number.
    void expectInStep()
    {
        const int n = app.mission.PathRec[0].PathWPCount - 1;
        ASSERT_EQ(app.frm.lstPoints.count(), n);
        for (int r = 0; r < n; ++r)
            EXPECT_EQ(rows()[r], WaypointRowText(r + 1, slot(r + 1).WPLat, slot(r + 1).WPLon)) << r;
    }
};

TEST(DeleteWaypoint, MovesTheLaterPointsDownAndSelectsANeighbour)
{
    struct Case {
        int points, selected;
        std::vector<int> order;  // end point last
        int newSelection;
    };
    // With 4 points and row 1 selected, slot 2 is removed: points 3 and 4 and the end point 5 move
    // down one slot, giving 1, 3, 4, 5, and the selection goes to the row before, 0. Removing row
    // 0 keeps the selection at 0, and removing the only row leaves the end point alone in slot 1
    // with nothing selected.
    const Case cases[] = {
        {1, 0, {2}, -1},
        {4, 0, {2, 3, 4, 5}, 0},
        {4, 1, {1, 3, 4, 5}, 0},
        {4, 3, {1, 2, 3, 5}, 2},
        {4, -1, {1, 2, 3, 4, 5}, -1},  // nothing selected: nothing changes, the start point least of all
    };
    for (const Case& c : cases) {
        ListApp t;
        t.points(c.points);
        t.app.frm.lstPoints.setListIndex(c.selected);
        DeleteWaypoint(t.app);
        // The comparison below includes the number in each row's text, so the rows are renumbered
        // before it.
        RenumberWaypointList(t.app);
        EXPECT_EQ(t.order(), c.order) << c.points << "/" << c.selected;
        EXPECT_EQ(t.app.frm.lstPoints.listIndex(), c.newSelection) << c.points << "/" << c.selected;
        EXPECT_EQ(t.slot(0).WPAlt, 0) << "the start point stays";
        t.expectInStep();
        // Names and tips belong to the slot numbers.
        for (int s = 1; s <= c.points + 1; ++s)
            EXPECT_EQ(t.slot(s).WPName, QString::number(s));
        // With no waypoint left there is nothing to delete or choose, so the button is hidden and
        // the list disabled.
        if (c.points == 1) {
            EXPECT_FALSE(t.app.frm.btnClrPoint.shown());
            EXPECT_FALSE(t.app.frm.lstPoints.enabled());
        }
    }
}

TEST(DeleteWaypoint, ClosesTheRangeListFirst)
{
    ListApp t;
    t.points(4);
    auto& f = t.app.frm;
    t.openRange({2});
    DeleteWaypoint(t.app);
    EXPECT_FALSE(f.lstPointsExtended.shown());
    EXPECT_EQ(t.app.vars.gPointsList, &f.lstPoints);
    EXPECT_EQ(t.order(), (std::vector<int>{1, 2, 4, 5}));
}

TEST(InsertWaypoint, MovesTheFollowingPointsUpWithAllTheirFields)
{
    ListApp t;
    t.points(3);
    auto& f = t.app.frm;
    // As the map click prepares it: a row added, the count raised, the insertion point set.
    f.lstPoints.addItem(QStringLiteral("04. new"));
    // Three waypoints and the end point made 4; the new point makes 5. The count has to be raised
    // before the call, as the end point ends up in the slot it names.
    t.app.mission.PathRec[0].PathWPCount = 5;
    // This is the slot of the point before the gap. The new point goes into slot 2, and old slots
    // 2, 3 and 4 move to 3, 4 and 5.
    t.app.vars.gCurWaypoint = 1;
    t.app.vars.gCurLatStr = QStringLiteral("N51 40.00");
    t.app.vars.gCurLonStr = QStringLiteral("E00 20.00");
    InsertWaypoint(t.app, 2500, 1500);
    const WaypointRecord& added = t.slot(2);
    EXPECT_EQ(added.WPLat, QStringLiteral("N51 40.00"));
    EXPECT_EQ(added.WPLon, QStringLiteral("E00 20.00"));
    EXPECT_EQ(added.WPMapX, 2500);
    EXPECT_EQ(added.WPMapY, 1500);
    // The altitude and speed of the point before it; the flags of the point that moved on.
    EXPECT_EQ(added.WPAlt, 1000);
    EXPECT_EQ(added.WPSpeed, 100);
    // Old slot 2 had the map flag clear and the warp flag set, and the new point shows the same
    // pair.
    EXPECT_EQ(added.WPShowOnMap, 0);
    EXPECT_EQ(added.WPWarp, 1);
    for (int s : {3, 4, 5}) {
        // Each slot now holds the point from one slot lower: slot 4 has altitude 3000, which was
        // slot 3's.
        EXPECT_EQ(t.slot(s).WPAlt, 1000 * (s - 1)) << s;
        EXPECT_EQ(t.slot(s).WPShowOnMap, (s - 1) & 1) << s;
    }
    EXPECT_EQ(t.slot(3).WPName, QStringLiteral("3"));
    EXPECT_EQ(t.slot(4).WPName, QStringLiteral("4"));
    // The fixture filled slots 0 to 4 only. Slot 5 received the end point but not its name,
    // because names do not move.
    EXPECT_TRUE(t.slot(5).WPName.isEmpty());
    EXPECT_EQ(f.lstPoints.listIndex(), 1);
    // No renumbering comes before this, so the insertion itself must replace the placeholder row
    // and correct the numbers after it.
    t.expectInStep();
}

TEST(AppendWaypoint, MovesOnlyTheEndPoint)
{
    ListApp t;
    t.points(3);
    t.slot(3).WPAlt = 0;  // a waypoint without altitude: the new one gets the default
    t.slot(3).WPSpeed = 0;
    t.app.frm.lstPoints.addItem(QStringLiteral("04. new"));
    t.app.mission.PathRec[0].PathWPCount = 5;
    t.app.vars.gCurWaypoint = 3;
    t.app.vars.gCurLatStr = QStringLiteral("N51 40.00");
    t.app.vars.gCurLonStr = QStringLiteral("E00 20.00");
    AppendWaypoint(t.app, 2500, 1500);
    EXPECT_EQ(t.slot(4).WPLat, QStringLiteral("N51 40.00"));
    EXPECT_EQ(t.slot(4).WPAlt, 4000);
    EXPECT_EQ(t.slot(4).WPSpeed, 400);
    // Slots 4 and 5 both have altitude 4000, so the latitude tells them apart: 14.00 is the end
    // point's, moved up from slot 4.
    EXPECT_EQ(t.slot(5).WPLat, QStringLiteral("N51 14.00"));
    EXPECT_EQ(t.slot(5).WPAlt, 4000);
    EXPECT_EQ(t.order(), (std::vector<int>{1, 2, 0, 4, 4}));
}

TEST(SwapWaypoints, ExchangesPointsAndRowsAtBothEndsOfTheList)
{
    struct Case {
        int selected, anchor;
        std::vector<int> order;
    };
    // Both numbers are rows counted from 0, unlike the slot number used for inserting. Selected 0
    // with anchor 3 exchanges slots 1 and 4, giving 4, 2, 3, 1 with the end point 5 still last;
    // equal numbers change nothing.
    for (const Case& c : {Case{1, 0, {2, 1, 3, 4, 5}}, Case{3, 2, {1, 2, 4, 3, 5}}, Case{0, 3, {4, 2, 3, 1, 5}},
                          Case{2, 2, {1, 2, 3, 4, 5}}}) {
        ListApp t;
        t.points(4);
        t.app.frm.lstPoints.setListIndex(c.selected);
        t.app.vars.gCurWaypoint = std::uint8_t(c.anchor);
        SwapWaypoints(t.app);
        EXPECT_EQ(t.order(), c.order) << c.selected << "/" << c.anchor;
        // The anchor moves to the selected row, which is what makes a repeated call harmless.
        EXPECT_EQ(t.app.vars.gCurWaypoint, c.selected);
        // The rows travel with their points; the numbers follow at the renumbering.
        RenumberWaypointList(t.app);
        t.expectInStep();
        EXPECT_EQ(t.slot(1).WPName, QStringLiteral("1"));
        // A second swap with nothing moved since changes nothing: the last row included.
        SwapWaypoints(t.app);
        EXPECT_EQ(t.order(), c.order);
    }
}

TEST(SwapWaypoints, DraggingTheFirstRowToTheLastCarriesItThrough)
{
    ListApp t;
    t.points(5);
    t.app.frm.lstPoints.setListIndex(0);
    // The drag starts with the anchor on the row that was picked up.
    t.app.vars.gCurWaypoint = 0;
    for (int row = 1; row < 5; ++row) {
        t.app.frm.lstPoints.setListIndex(row);
        // Each step exchanges neighbours: 2, 1, 3, 4, 5 after the first and 2, 3, 1, 4, 5 after
        // the second. If the anchor stayed behind, the repeated call would undo the step.
        SwapWaypoints(t.app);
        SwapWaypoints(t.app);  // another mouse move over the same row
    }
    RenumberWaypointList(t.app);
    EXPECT_EQ(t.order(), (std::vector<int>{2, 3, 4, 5, 1, 6}));
    t.expectInStep();
}

TEST(RenumberWaypointList, RewritesOnlyTheNumbers)
{
    ListApp t;
    auto& list = t.app.frm.lstPoints;
    // The number comes from the row's position, whatever stood there before, and replaces the
    // first four characters. The row "1" is shorter than that, so nothing but the new number "04.
    // " remains.
    for (const char* row : {"03. N51 30.25 W00 07.65", "01. N51 00.00 E01 00.00", "02. x", "1"})
        list.addItem(QLatin1String(row));
    RenumberWaypointList(t.app);
    EXPECT_EQ(t.rows(), (QStringList{"01. N51 30.25 W00 07.65", "02. N51 00.00 E01 00.00", "03. x", "04. "}));
}

TEST(CloseExtendedPointList, ReturnsToTheRowChosenThereAndSurvivesNone)
{
    ListApp t;
    t.points(3);
    auto& f = t.app.frm;
    f.btnWPNames.setEnabled(false);
    t.openRange({0, 2});
    CloseExtendedPointList(t.app);
    EXPECT_FALSE(f.lstPointsExtended.shown());
    EXPECT_EQ(f.lstPoints.listIndex(), 2);
    EXPECT_EQ(f.txtPoint.text(), f.lstPoints.itemText(2).mid(4));
    EXPECT_EQ(t.app.vars.gPointsList, &f.lstPoints);
    EXPECT_TRUE(f.btnWPNames.enabled());
    EXPECT_EQ(t.slot(3).WPLat, QStringLiteral("N51 13.00"));

    f.lstPointsExtended.clear();
    f.lstPointsExtended.show();
    CloseExtendedPointList(t.app);
    EXPECT_FALSE(f.lstPointsExtended.shown());
}

TEST(WaypointListEditing, AnySequenceOfEditsKeepsTheRowsAndSlotsInStep)
{
    // The fixed seed gives the same edits on every run, so a reported step number can be reached
    // again.
    std::mt19937 random(20240);
    ListApp t;
    t.points(2);
    auto& f = t.app.frm;
    int next = 100;
    for (int step = 0; step < 400; ++step) {
        const int rows = f.lstPoints.count();
        const int count = t.app.mission.PathRec[0].PathWPCount;
        switch (random() % 4) {
        case 0:
        case 1: {
            if (count >= 16)
                break;
            // Add after a random row, as the map click does.
            const int previous = rows > 0 ? int(random() % unsigned(rows)) : -1;
            f.lstPoints.setListIndex(previous);
            // The minutes change with every added point, starting at 41 (101 % 60), so a row
            // paired with the wrong slot is noticed.
            t.app.vars.gCurLatStr = QStringLiteral("N50 %1.00").arg(++next % 60, 2, 10, QLatin1Char('0'));
            t.app.vars.gCurLonStr = QStringLiteral("E00 %1.00").arg(next % 60, 2, 10, QLatin1Char('0'));
            // Before the addition there are count - 1 rows, so count is the number of the new last
            // row.
            f.lstPoints.addItem(WaypointRowText(count, t.app.vars.gCurLatStr, t.app.vars.gCurLonStr));
            t.app.mission.PathRec[0].PathWPCount = std::uint8_t(count + 1);
            t.app.vars.gCurWaypoint = std::uint8_t(previous + 1);
            // Being after the last row, or in an empty list, means appending. With two rows,
            // previous 1 appends and previous 0 inserts.
            if (previous + 1 >= rows) {
                AppendWaypoint(t.app, 100, 100);
                f.lstPoints.setListIndex(rows);
            } else {
                InsertWaypoint(t.app, 100, 100);
            }
            break;
        }
        case 2:
            // The draw gives -1 to rows - 1, so deleting with nothing selected is part of the
            // mixture.
            f.lstPoints.setListIndex(rows > 0 ? int(random() % unsigned(rows + 1)) - 1 : -1);
            DeleteWaypoint(t.app);
            RenumberWaypointList(t.app);
            break;
        default:
            if (rows < 2)
                break;
            f.lstPoints.setListIndex(int(random() % unsigned(rows)));
            t.app.vars.gCurWaypoint = std::uint8_t(random() % unsigned(rows));
            SwapWaypoints(t.app);
            RenumberWaypointList(t.app);
            break;
        }
        t.expectInStep();
        // The helper's failures do not end this test, so it stops here at the first broken step;
        // later steps would only repeat the damage.
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "at step " << step;
            return;
        }
        // The start point is never touched.
        ASSERT_EQ(t.slot(0).WPLat, QStringLiteral("N51 10.00"));
    }
}

}  // namespace
