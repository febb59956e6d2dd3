// The Waypoints page's handlers on the controls model: paths drawn and edited with clicks on the
// map, picking and dragging, the list's range selection and reordering, and the point's fields.

#include "editor/waypointspage.h"

#include "maps/pathdrawing.h"
#include "state/mission.h"
#include "waypointsfixture.h"

#include <gtest/gtest.h>

namespace plotar {
namespace {

using test::WaypointsApp;

// A new WaypointsApp is built for each test, with twenty airfields in its catalogue and the
// mission reset, so no points or messages carry over. The tests act through the controls' user
// calls and then compare the records, the list rows and the recorded ports.
class WaypointsPageTest : public ::testing::Test {
protected:
    WaypointsApp t;
    // A reference into t's own controls, so it has to be declared after t: members are initialised
    // in the order of declaration.
    MissionControls& f = t.f();
};

TEST_F(WaypointsPageTest, AfterStartUpTheFirstPathRunsBetweenItsDefaultRunwaysAndTheFirstClickIsWaypointOne)
{
    // The reset ran with the gates closed, as at start-up.
    EXPECT_EQ(f.fraPathColor.caption(), QStringLiteral("Flight Path: 5000"));
    EXPECT_EQ(f.fraWaypoints.caption(), QStringLiteral("Waypoints for Path: 5000"));
    EXPECT_EQ(t.path(0).PathStartRwy, 16);
    EXPECT_EQ(t.path(0).PathEndRwy, 8);
    EXPECT_EQ(f.cmbStartAtRwy.listIndex(), 16);
    EXPECT_EQ(f.cmbEndAtRwy.listIndex(), 8);
    // The count is the slot of the end point, one more than the number of waypoints. Slot 0 is the
    // start, so an empty path has its end in slot 1 and a count of 1; after the first click the
    // end sits in slot 2 and the count is 2.
    EXPECT_EQ(t.path(0).PathWPCount, 1);
    EXPECT_EQ(t.texts(0, 0), t.runway(16));
    EXPECT_EQ(t.texts(0, 1), t.runway(8));

    t.click(1500, 2000);
    // textsAt formats the clicked position the way the page does, so the texts can be compared
    // exactly, while the map coordinates further down need a tolerance.
    const auto at = t.textsAt(1500, 2000);
    EXPECT_EQ(t.rows(), QStringList{QStringLiteral("01. ") + at.first + QLatin1Char(' ') + at.second});
    EXPECT_EQ(t.path(0).PathWPCount, 2);
    EXPECT_EQ(t.texts(0, 1), at);
    // Drawn again from its texts, the point lies within the texts' rounding of the click.
    EXPECT_NEAR(t.slot(0, 1).WPMapX, 1500, 2);
    EXPECT_NEAR(t.slot(0, 1).WPMapY, 2000, 2);
    // The end point moved on and is still the landing runway; the start point is untouched.
    EXPECT_EQ(t.texts(0, 2), t.runway(8));
    EXPECT_EQ(t.texts(0, 0), t.runway(16));
    // The first waypoint takes the start point's altitude and speed and keeps path 0's flags.
    EXPECT_EQ(t.slot(0, 1).WPAlt, 4000);
    EXPECT_EQ(t.slot(0, 1).WPSpeed, 400);
    EXPECT_EQ(t.slot(0, 1).WPIsCAP, 1);
    EXPECT_EQ(f.txtAlt.text(), QStringLiteral("4000"));
    EXPECT_TRUE(f.btnClrPoint.shown());
    EXPECT_TRUE(f.lstPoints.enabled());
    EXPECT_EQ(f.lstPoints.listIndex(), 0);
}

TEST_F(WaypointsPageTest, ClicksDrawAPathOfNumberedPointsBeforeTheEndPoint)
{
    t.app.vars.gCurPath = 0;
    f.optColor.choose(4);
    // Everything below reads path 4's slots, so the test stops here if the choice did not take
    // effect.
    ASSERT_EQ(t.app.vars.gCurPath, 4);
    t.drawPoints(3);
    EXPECT_EQ(t.rows().size(), 3);
    for (int i = 0; i < 3; ++i) {
        // Repeats the positions drawPoints clicks: (600, 2000), (850, 2300) and (1100, 2000). They
        // lie in slots 1 to 3, because slot 0 holds the start.
        const double x = 600 + 250.0 * i, y = 2000 + (i % 2) * 300;
        EXPECT_EQ(t.texts(4, i + 1), t.textsAt(x, y)) << i;
        EXPECT_TRUE(t.rows()[i].startsWith(QStringLiteral("0%1. ").arg(i + 1))) << t.rows()[i].toStdString();
    }
    EXPECT_EQ(t.path(4).PathWPCount, 4);
    EXPECT_EQ(t.texts(4, 4), t.runway(8));
    EXPECT_EQ(t.app.vars.gLastPath, 4);
    // Each click is a flak shot; path 0 kept its own points.
    EXPECT_EQ(t.sound->calls.filter(QStringLiteral("play:3")).size(), 3);
    EXPECT_EQ(t.path(0).PathWPCount, 1);
}

// The pick area is a square, tested on each axis by itself: an offset of (47, -47) is about 66
// twips away in a straight line and still picks, while (48, 0) does not.
TEST_F(WaypointsPageTest, APressWithin47TwipsPicksAWaypointAnd48TwipsAwayAddsOne)
{
    t.drawPoints(3);
    // Each app below draws the same three points, so the position read from t also fits waypoint 2
    // there.
    const WaypointRecord second = t.slot(0, 2);
    struct Case {
        double dx, dy;
        bool picks;
    };
    for (const Case& c : {Case{47, -47, true}, Case{-47, 47, true}, Case{48, 0, false}, Case{0, -48, false}}) {
        // A press that misses adds a waypoint, so each case starts from an app of its own.
        WaypointsApp u;
        u.drawPoints(3);
        // Selects waypoint 3 first, so that finding row 1 selected afterwards proves that the
        // press moved the selection.
        u.f().lstPoints.setListIndex(2);
        u.press(second.WPMapX + c.dx, second.WPMapY + c.dy);
        EXPECT_EQ(u.app.vars.gDragging, c.picks) << c.dx << "," << c.dy;
        EXPECT_EQ(u.rows().size(), c.picks ? 3 : 4) << c.dx << "," << c.dy;
        if (c.picks) {
            // dragSlot counts slots and the list counts rows from 0, so waypoint 2 is slot 2 but
            // row 1.
            EXPECT_EQ(u.page.dragSlot(), 2);
            EXPECT_EQ(u.f().lstPoints.listIndex(), 1);
        }
        u.release(second.WPMapX + c.dx, second.WPMapY + c.dy);
        EXPECT_FALSE(u.app.vars.gDragging);
    }
}

TEST_F(WaypointsPageTest, ANewPointFollowsTheSelectedWaypointWithTheAltitudeAndSpeedOfTheSlotBefore)
{
    t.drawPoints(5);
    // Slots 2 and 3 get different altitudes, so the new point's 7000 can only come from the slot
    // before it and not from the one it pushes on.
    t.slot(0, 2).WPAlt = 7000;
    t.slot(0, 2).WPSpeed = 250;
    t.slot(0, 3).WPAlt = 9000;
    const auto third = t.texts(0, 3);
    f.lstPoints.userSelect(1);  // waypoint 2

    t.click(3000, 4000);
    // Five waypoints give a count of 6, and the inserted one makes it 7. The new point takes slot
    // 3, the old slot 3 moves to slot 4 with its altitude of 9000, and the new row 2 becomes the
    // selected one.
    EXPECT_EQ(t.path(0).PathWPCount, 7);
    EXPECT_EQ(t.texts(0, 3), t.textsAt(3000, 4000));
    EXPECT_EQ(t.texts(0, 4), third);
    EXPECT_EQ(t.slot(0, 3).WPAlt, 7000);
    EXPECT_EQ(t.slot(0, 3).WPSpeed, 250);
    EXPECT_EQ(t.slot(0, 4).WPAlt, 9000);
    EXPECT_EQ(f.lstPoints.listIndex(), 2);
    QStringList numbers;
    for (const QString& row : t.rows())
        numbers << row.left(4);
    EXPECT_EQ(numbers, (QStringList{"01. ", "02. ", "03. ", "04. ", "05. ", "06. "}));
    // Past its four characters of number, each row must show the texts of the slot one above its
    // row index, so the list and the records shifted together.
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(t.rows()[r].mid(4), t.slot(0, r + 1).WPLat + QLatin1Char(' ') + t.slot(0, r + 1).WPLon) << r;

    // With the last waypoint selected the point is appended before the end point.
    f.lstPoints.userSelect(5);
    t.click(4200, 1000);
    // Row 5 is waypoint 6, the last, so the new point takes slot 7 and the end moves from there to
    // slot 8.
    EXPECT_EQ(t.texts(0, 7), t.textsAt(4200, 1000));
    EXPECT_EQ(t.texts(0, 8), t.runway(8));
    EXPECT_EQ(t.rows().last().left(4), QStringLiteral("07. "));
}

TEST_F(WaypointsPageTest, AFullPathRefusesANewPointWithAMessageUntilOneIsDeleted)
{
    t.drawPoints(15, 1000);
    ASSERT_EQ(t.path(0).PathWPCount, 16);
    t.click(4500, 4500);
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Maximum Reached"));
    EXPECT_EQ(t.messages->asked[0].text, QStringLiteral("Maximum Number of Allowed WayPoints has been Reached"));
    EXPECT_EQ(t.path(0).PathWPCount, 16);
    // Its waypoints can still be dragged.
    const WaypointRecord fifth = t.slot(0, 5);
    t.press(fifth.WPMapX, fifth.WPMapY);
    EXPECT_TRUE(t.app.vars.gDragging);
    t.release(fifth.WPMapX, fifth.WPMapY);
    EXPECT_EQ(t.messages->asked.size(), 1u);

    f.lstPoints.userSelect(14);
    f.btnClrPoint.userClick();
    EXPECT_EQ(t.path(0).PathWPCount, 15);
    t.click(4500, 4500);
    EXPECT_EQ(t.path(0).PathWPCount, 16);
    EXPECT_EQ(t.messages->asked.size(), 1u);
}

TEST_F(WaypointsPageTest, DeletingRenumbersTheRestAndSelectsTheRowAbove)
{
    t.drawPoints(4);
    const auto third = t.texts(0, 3);
    f.lstPoints.userSelect(1);
    f.btnClrPoint.userClick();
    EXPECT_EQ(t.rows().size(), 3);
    // Waypoint 3 has moved up into the deleted row and carries number 02. Row 0, the one above, is
    // selected, and the position box shows its text without the number.
    EXPECT_EQ(t.rows()[1], QStringLiteral("02. ") + third.first + QLatin1Char(' ') + third.second);
    EXPECT_EQ(f.lstPoints.listIndex(), 0);
    EXPECT_EQ(f.txtPoint.text(), t.rows()[0].mid(4));
}

TEST_F(WaypointsPageTest, AShiftPressSelectsARangeWhoseAltitudeAndSpeedTheBoxesSet)
{
    t.drawPoints(6);
    // The plain press sets the anchor at row 1, and the press with shift 1 extends the range to
    // row 4. The second list then takes the place of the first, and gPointsList points to
    // whichever of the two is in use.
    t.pressRow(1);
    t.pressRow(4, 1);
    EXPECT_TRUE(f.lstPointsExtended.shown());
    EXPECT_EQ(t.app.vars.gPointsList, &f.lstPointsExtended);
    EXPECT_EQ(f.lstPointsExtended.selectedRows(), (std::vector<int>{1, 2, 3, 4}));
    // Deleting works on a single waypoint, so the button is off while a range is selected and
    // comes back on with the plain press below.
    EXPECT_FALSE(f.btnClrPoint.enabled());

    f.txtAlt.userEdit(QStringLiteral("5000"));
    f.txtSpeed.userEdit(QStringLiteral("320"));
    for (int s = 1; s <= 6; ++s) {
        // Rows 1 to 4 are slots 2 to 5. Slots 1 and 6 lie just outside and must keep the 4000 and
        // 400 they were drawn with.
        const bool inRange = s >= 2 && s <= 5;
        EXPECT_EQ(t.slot(0, s).WPAlt, inRange ? 5000 : 4000) << s;
        EXPECT_EQ(t.slot(0, s).WPSpeed, inRange ? 320 : 400) << s;
    }
    // The flags of the range follow a click on a flag box.
    f.chkWPOptions[1].userToggle();
    for (int s = 1; s <= 6; ++s)
        EXPECT_EQ(t.slot(0, s).WPWarp, s >= 2 && s <= 5 ? 0 : 1) << s;

    // A plain press in the range list returns to the single waypoint pressed there.
    f.lstPointsExtended.userSetSelection({3}, 3);
    f.lstPointsExtended.userMouseDown({1, 0, 0, 0});
    EXPECT_FALSE(f.lstPointsExtended.shown());
    EXPECT_EQ(t.app.vars.gPointsList, &f.lstPoints);
    EXPECT_EQ(f.lstPoints.listIndex(), 3);
    EXPECT_TRUE(f.btnClrPoint.enabled());

    // A range drawn upward from its anchor selects the same rows.
    t.pressRow(4);
    t.pressRow(2, 1);
    EXPECT_EQ(f.lstPointsExtended.selectedRows(), (std::vector<int>{2, 3, 4}));
    // The current row is the end pressed last, row 2, and not the anchor at row 4.
    EXPECT_EQ(f.lstPointsExtended.listIndex(), 2);
}

// Altitude takes whole numbers up to 99999, with blanks around them ignored. The upper limit for
// speed depends on gMetric: 17692 without it and 32767 with it, so 17693 is refused in one unit
// and stored in the other.
TEST_F(WaypointsPageTest, AltitudeAndSpeedStoreOnlyWholeNumbersInRangeInEitherUnit)
{
    t.drawPoints(2);
    f.lstPoints.userSelect(1);
    struct Case {
        bool speed;
        bool metric;
        const char* typed;
        int stored;  // -1: refused, the value stays
    };
    const Case cases[] = {
        {false, false, "12500", 12500}, {false, false, " 350 ", 350},  {false, false, "99999", 99999},
        {false, false, "100000", -1},   {false, false, "", -1},        {false, false, "12a", -1},
        {false, false, "-5", -1},       {false, false, "1.5", -1},     {true, false, "17692", 17692},
        {true, false, "17693", -1},     {true, true, "17693", 17693},  {true, true, "32767", 32767},
        {true, true, "32768", -1},      {true, false, "abc", -1},
    };
    for (const Case& c : cases) {
        // Set before either edit, because the same typed speed can be accepted or refused
        // depending on the unit.
        t.app.vars.gMetric = c.metric;
        TextBox& box = c.speed ? f.txtSpeed : f.txtAlt;
        // 77 is valid for both boxes and in both units. It differs from the drawn values, so a
        // refused text is recognised by 77 still being stored.
        box.userEdit(QStringLiteral("77"));  // a known value first
        // Cleared after the 77 went in, so a red line found later can only come from the text
        // under test.
        t.status->lines.clear();
        box.userEdit(QLatin1String(c.typed));
        const int held = c.speed ? t.slot(0, 2).WPSpeed : t.slot(0, 2).WPAlt;
        EXPECT_EQ(held, c.stored < 0 ? 77 : c.stored) << c.typed;
        if (c.stored < 0) {
            // Guards the calls to last() below, which need at least one status line.
            ASSERT_FALSE(t.status->lines.empty()) << c.typed;
            EXPECT_EQ(t.status->last().colour, kRed) << c.typed;
            EXPECT_TRUE(t.status->last().text.contains(c.speed ? QStringLiteral("speed") : QStringLiteral("altitude")));
        }
    }
    // The first waypoint kept its own values throughout.
    EXPECT_EQ(t.slot(0, 1).WPAlt, 4000);
    EXPECT_EQ(t.slot(0, 1).WPSpeed, 400);
}

TEST_F(WaypointsPageTest, ShowingAWaypointFillsItsFieldsWithoutStoringAndTakesThePreviousAltitudeForNone)
{
    t.drawPoints(3);
    // Zero stands for no value. When waypoint 3 is shown, its altitude and speed are taken from
    // slot 2, here 6100 and 310, and are written into its record as well as into the boxes.
    t.slot(0, 3).WPAlt = 0;
    t.slot(0, 3).WPSpeed = 0;
    t.slot(0, 2).WPAlt = 6100;
    t.slot(0, 2).WPSpeed = 310;
    // The two slots differ in this flag, so filling the box for waypoint 3 would show up in slot 2
    // if it were stored there.
    t.slot(0, 2).WPIsCAP = 0;
    t.slot(0, 3).WPIsCAP = 1;
    t.slot(0, 3).WPName = QStringLiteral("Target");
    t.app.vars.gPathMsg = QStringLiteral("Waypoint [5000] is unassigned. ");
    f.lstPoints.userSelect(2);
    EXPECT_EQ(f.txtAlt.text(), QStringLiteral("6100"));
    EXPECT_EQ(t.slot(0, 3).WPAlt, 6100);
    EXPECT_EQ(t.slot(0, 3).WPSpeed, 310);
    EXPECT_EQ(f.chkWPOptions[2].value(), 1);
    // The waiting path message comes first and the waypoint's name after it. Showing the message
    // uses it up, so gPathMsg is empty afterwards.
    EXPECT_EQ(t.status->last().text, QStringLiteral("Waypoint [5000] is unassigned.   Waypoint Name: Target. "));
    EXPECT_TRUE(t.app.vars.gPathMsg.isEmpty());
    // Showing waypoint 3 stored none of its values into waypoint 2.
    EXPECT_EQ(t.slot(0, 2).WPIsCAP, 0);
    EXPECT_EQ(t.slot(0, 2).WPAlt, 6100);
}

TEST_F(WaypointsPageTest, FlagBoxesStoreForTheSelectedWaypointWhateverClickedThem)
{
    t.drawPoints(2);
    f.lstPoints.userSelect(0);
    for (int i = 0; i < 3; ++i)
        f.chkWPOptions[i].userToggle();
    // Boxes 0, 1 and 2 belong to WPShowOnMap, WPWarp and WPIsCAP in that order. All three start at
    // 1 for a drawn point, so one toggle each leaves 0, while waypoint 2 is not touched.
    EXPECT_EQ(t.slot(0, 1).WPShowOnMap, 0);
    EXPECT_EQ(t.slot(0, 1).WPWarp, 0);
    EXPECT_EQ(t.slot(0, 1).WPIsCAP, 0);
    EXPECT_EQ(t.slot(0, 2).WPShowOnMap, 1);
    // Emptying the fields stores nothing into the waypoint still selected.
    f.chkWPOptions[0].userToggle();
    // The flag has to be 1 again here: emptying sets the box to 0, and only a record holding 1 can
    // show that this 0 was not stored.
    ASSERT_EQ(t.slot(0, 1).WPShowOnMap, 1);
    EnableWaypointEdit(t.app, false);
    EXPECT_EQ(f.chkWPOptions[0].value(), 0);
    EXPECT_EQ(f.txtAlt.text(), QStringLiteral("0"));
    EXPECT_EQ(t.slot(0, 1).WPShowOnMap, 1);
    EXPECT_EQ(t.slot(0, 1).WPAlt, 4000);
}

TEST_F(WaypointsPageTest, NamesAndTipsAreAskedForTheSelectedSlotAndAnEmptyAnswerKeepsThem)
{
    t.drawPoints(3);
    f.lstPoints.userSelect(1);
    t.messages->inputs =
        QStringList{QStringLiteral("Target"), QString(), QStringLiteral(""), QStringLiteral("Bomb it")};
    f.btnWPNames.userClick();
    f.btnWPNames.userClick();  // cancelled
    f.btnWPNames.userClick();  // empty
    f.btnWPTips.userClick();
    EXPECT_EQ(t.slot(0, 2).WPName, QStringLiteral("Target"));
    EXPECT_EQ(t.slot(0, 2).WPTip, QStringLiteral("Bomb it"));
    EXPECT_TRUE(t.slot(0, 1).WPName.isEmpty());
    ASSERT_EQ(t.messages->asked.size(), 4u);
    EXPECT_EQ(t.messages->asked[0].text, QStringLiteral("Enter Name for Waypoint 2"));
    EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Waypoint Names"));
    EXPECT_EQ(t.messages->asked[3].text, QStringLiteral("Enter Tip for Waypoint 2"));
    EXPECT_EQ(t.messages->asked[3].title, QStringLiteral("Waypoint Tips"));
    // 2000 twips right of and 1800 below the frame's top left corner.
    EXPECT_EQ(t.messages->inputPlaces, std::vector<InputBoxPlace>(4, InputBoxPlace{2000, 1800, 0, 0}));
}

// A text is refused when it is unfinished, has minutes of 75, starts with an unknown letter, or
// lacks the space between latitude and longitude. The box turns it into capitals whether or not it
// is stored.
TEST_F(WaypointsPageTest, ATypedPositionIsStoredOnlyWhenWholeAndAlwaysInCapitals)
{
    t.drawPoints(2);
    f.lstPoints.userSelect(1);
    const auto before = t.texts(0, 2);
    struct Case {
        const char* typed;
        bool stored;
    };
    // The one accepted text comes last, so each refused one can be compared with the same earlier
    // position. The fifth has the full 19 characters, which shows that length alone is not enough.
    for (const Case& c : {Case{"N51 3", false}, Case{"N51 30.25 W00 0", false}, Case{"N51 75.00 W00 07.65", false},
                          Case{"X51 30.25 W00 07.65", false}, Case{"N51 30.25W00 07.65 ", false},
                          Case{"n51 30.25 w00 07.65", true}}) {
        f.txtPoint.userEdit(QLatin1String(c.typed));
        EXPECT_EQ(f.txtPoint.text(), QString::fromLatin1(c.typed).toUpper()) << c.typed;
        if (!c.stored) {
            EXPECT_EQ(t.texts(0, 2), before) << c.typed;
        }
    }
    EXPECT_EQ(t.texts(0, 2), (std::pair<QString, QString>{"N51 30.25", "W00 07.65"}));
    EXPECT_EQ(t.rows()[1], QStringLiteral("02. N51 30.25 W00 07.65"));
    float x = 0, y = 0;
    // Plots the same texts the page stored, so the coordinates must agree exactly and need no
    // tolerance.
    PlotLatLon(t.app, f.mapWayPoints, QStringLiteral("N51 30.25"), QStringLiteral("W00 07.65"), x, y);
    EXPECT_EQ(t.slot(0, 2).WPMapX, x);
    EXPECT_EQ(t.slot(0, 2).WPMapY, y);
    // Selecting a row shows its text without storing it again.
    t.slot(0, 1).WPLat = QStringLiteral("N50 00.00");
    f.lstPoints.userSelect(0);
    EXPECT_EQ(t.slot(0, 1).WPLat, QStringLiteral("N50 00.00"));
}

// With flag 0 the start follows the first waypoint and the end follows the last. Flag 1 leaves
// only the end following and flag 2 only the start; with flag 3 the start stays where it is when
// the first waypoint is dragged.
TEST_F(WaypointsPageTest, DraggingMovesTheWaypointAndTheGroupRuleDecidesWhetherTheStartOrEndFollows)
{
    struct Case {
        int flag;
        int dragged;  // slot
        bool startFollows, endFollows;
    };
    for (const Case& c : {Case{2, 1, true, false}, Case{1, 1, false, false}, Case{3, 1, false, false},
                          Case{1, 3, false, true}, Case{2, 3, false, false}, Case{0, 1, true, false},
                          Case{0, 3, false, true}}) {
        WaypointsApp u;
        u.drawPoints(3);
        u.app.mission.GroupRec[0].GrpTOLandFlag = std::uint8_t(c.flag);
        const auto start = u.texts(0, 0), end = u.texts(0, 4);
        // A copy, because the moves change the record while the offsets must stay measured from
        // where the waypoint was before the drag.
        const WaypointRecord wp = u.slot(0, c.dragged);
        u.press(wp.WPMapX, wp.WPMapY);
        u.move(wp.WPMapX + 400, wp.WPMapY + 300);
        // Two moves, to show that the last pointer position counts and the steps do not add up:
        // the waypoint ends 900 to the right, not 1300.
        u.move(wp.WPMapX + 900, wp.WPMapY + 600);
        u.release(wp.WPMapX + 900, wp.WPMapY + 600);
        const auto to = u.textsAt(wp.WPMapX + 900, wp.WPMapY + 600);
        EXPECT_EQ(u.texts(0, c.dragged), to) << c.flag << "/" << c.dragged;
        EXPECT_NEAR(u.slot(0, c.dragged).WPMapX, wp.WPMapX + 900, 2);
        EXPECT_EQ(u.texts(0, 0), c.startFollows ? to : start) << c.flag << "/" << c.dragged;
        EXPECT_EQ(u.texts(0, 4), c.endFollows ? to : end) << c.flag << "/" << c.dragged;
        EXPECT_EQ(u.rows()[c.dragged - 1].mid(4), to.first + QLatin1Char(' ') + to.second);
        EXPECT_EQ(u.f().txtPoint.text(), to.first + QLatin1Char(' ') + to.second);
        // A move after the release drags nothing.
        u.move(100, 100, 0);
        EXPECT_EQ(u.texts(0, c.dragged), to);
    }
}

TEST_F(WaypointsPageTest, DraggingARowCarriesItsWaypointAlongAndRenumbersAtTheEnd)
{
    t.drawPoints(4);
    // An altitude no other waypoint has, so the record can be recognised wherever the drag takes
    // it.
    t.slot(0, 1).WPAlt = 1111;
    const WaypointRecord first = t.slot(0, 1);
    t.pressRow(0);
    // The list selects the row under the pointer before it reports the move, and the handler goes
    // by that row, as the mouse position given here is always 0. The repeated rows are moves
    // within one row and must not shift the waypoint again.
    for (int row : {1, 2, 2, 3, 3}) {
        f.lstPoints.userSelect(row);
        f.lstPoints.userMouseMove({1, 0, 0, 0});
    }
    f.lstPoints.userMouseUp({1, 0, 0, 0});
    EXPECT_EQ(t.slot(0, 4).WPLat, first.WPLat);
    EXPECT_EQ(t.slot(0, 4).WPAlt, 1111);
    EXPECT_EQ(t.app.vars.gPtDragMode, 0);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(t.rows()[r].left(4), QStringLiteral("0%1. ").arg(r + 1));
        EXPECT_EQ(t.rows()[r].mid(4), t.slot(0, r + 1).WPLat + QLatin1Char(' ') + t.slot(0, r + 1).WPLon) << r;
    }
    // The selection went along with the dragged waypoint, so the box shows its altitude and not
    // that of the one now in row 0.
    EXPECT_EQ(f.txtAlt.text(), QStringLiteral("1111"));
}

TEST_F(WaypointsPageTest, ChoosingAPathShowsItsRowsAndRunwaysAndAnEmptyOneGetsTheDefaultRunways)
{
    f.optColor.choose(1);
    t.drawPoints(3);
    // A start runway other than the default 16, so that coming back to path 1 would reveal
    // defaults written over a path that has points.
    f.cmbStartAtRwy.userSelect(2);
    const PathRecord one = t.path(1);
    const auto oneStart = t.texts(1, 0);

    f.optColor.choose(2);
    EXPECT_EQ(f.fraPathColor.caption(), QStringLiteral("Flight Path: 5002"));
    EXPECT_EQ(f.fraWaypoints.caption(), QStringLiteral("Waypoints for Path: 5002"));
    EXPECT_EQ(t.path(2).PathStartRwy, 16);
    EXPECT_EQ(t.path(2).PathEndRwy, 8);
    EXPECT_TRUE(t.rows().isEmpty());
    EXPECT_FALSE(f.btnClrPoint.shown());
    EXPECT_EQ(f.mapWayPoints.foreColour(), kPathColours[2]);

    f.optColor.choose(1);
    EXPECT_EQ(t.rows().size(), 3);
    EXPECT_EQ(f.lstPoints.listIndex(), 2);
    // PathSelPoint is a slot, so 3 is the waypoint in row 2, the last one drawn.
    EXPECT_EQ(t.path(1).PathSelPoint, 3);
    EXPECT_EQ(f.cmbStartAtRwy.listIndex(), 2);
    EXPECT_EQ(f.cmbEndAtRwy.listIndex(), 8);
    EXPECT_EQ(t.path(1).PathStartRwy, one.PathStartRwy);
    EXPECT_EQ(t.path(1).PathWPCount, one.PathWPCount);
    EXPECT_EQ(t.texts(1, 0), oneStart);
    // The overlay boxes of the paths with points are enabled.
    EXPECT_TRUE(f.chkOverlay[1].enabled());
    // Path 2 has no waypoints, but choosing it gave it a start and an end runway, and that is
    // enough. Path 3 was never chosen and has neither.
    EXPECT_TRUE(f.chkOverlay[2].enabled());
    EXPECT_FALSE(f.chkOverlay[3].enabled());
}

TEST_F(WaypointsPageTest, TheCurrentPathIsDrawnInItsButtonsColourAndOverlaysInYellow)
{
    f.optColor.choose(5);
    t.drawPoints(2);
    f.optColor.choose(6);
    t.drawPoints(2, 3000);
    f.chkOverlay[5].userToggle();
    EXPECT_TRUE(t.app.vars.gOverlayOn);
    // A set, because only which colours occur matters and not how many lines each path needs.
    std::set<OleColour> lines;
    for (const DrawOp& op : f.mapWayPoints.drawing())
        if (op.kind == DrawOp::Kind::Line)
            lines.insert(op.colour);
    EXPECT_TRUE(lines.count(kPathColours[6]));
    EXPECT_TRUE(lines.count(kOverlayPathColour));
    EXPECT_FALSE(lines.count(kPathColours[5]));

    // Path 7 was never chosen, so its box is enabled by hand. Ticking and clearing it shows that
    // gOverlayOn depends on all the boxes and not on the last one clicked.
    f.chkOverlay[7].setEnabled(true);
    f.chkOverlay[7].userToggle();
    f.chkOverlay[7].userToggle();
    EXPECT_TRUE(t.app.vars.gOverlayOn);  // path 5's box is still ticked
    f.chkOverlay[5].userToggle();
    EXPECT_FALSE(t.app.vars.gOverlayOn);
}

TEST_F(WaypointsPageTest, ChoosingAMapLoadsItOnlyOutsideAFilesOpening)
{
    t.drawPoints(1);
    f.cmbSelectMap.userSelect(2);
    // The index counts from 0 and the picture names from 1, so entry 2 is Map3.bmp. The path is
    // drawn again on the new picture.
    EXPECT_EQ(t.app.maps.wayPoints.mapIndex, 2);
    EXPECT_TRUE(f.mapWayPoints.pictureFile().endsWith(QStringLiteral("Map3.bmp")));
    EXPECT_FALSE(f.mapWayPoints.drawing().empty());
    // With gMapReady closed, as while a file is being opened, the choice changes the list but
    // loads no map, so the index stays at 2.
    t.app.gates.gMapReady = false;
    f.cmbSelectMap.userSelect(4);
    EXPECT_EQ(t.app.maps.wayPoints.mapIndex, 2);
}

}  // namespace
}  // namespace plotar

namespace plotar {
namespace {

// Overlay ticks belong to the paths of the mission they were made in.
TEST_F(WaypointsPageTest, ANewMissionTicksNoOverlay)
{
    t.path(2).PathWPCount = 2;
    f.chkOverlay[2].setEnabled(true);
    f.chkOverlay[2].userToggle();
    ASSERT_EQ(f.chkOverlay[2].value(), 1);
    NewMission(t.app);
    for (int i = 0; i < f.chkOverlay.size(); ++i)
        EXPECT_EQ(f.chkOverlay[i].value(), 0) << i;
    EXPECT_FALSE(t.app.vars.gOverlayOn);
}

}  // namespace
}  // namespace plotar
