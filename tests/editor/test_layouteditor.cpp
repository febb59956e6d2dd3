#include "groundfixture.h"

#include "editor/layoutview.h"
#include "maps/layoutgeometry.h"
#include "state/lookups.h"
#include "state/mission.h"

#include <algorithm>
#include <cmath>
#include <functional>

using namespace plotar;
using plotar::test::GroundApp;
using plotar::test::StepTo;

namespace {

TEST(LayoutEditor, OpensLandscapeAndAirfieldLayoutsWithTheirHeadings)
{
    GroundApp t;
    auto& f = t.app.frm;
    t.placeLandscape(QStringLiteral("Farm"));
    t.placeAirfield(0, QStringLiteral("Field"));

    t.open(0);
    ASSERT_TRUE(t.editing());
    EXPECT_FALSE(f.lstGUAdded.enabled());
    EXPECT_EQ(f.mapGroundUnits.pictureFile(), QString());
    EXPECT_EQ(f.mapGroundUnits.width(), kLayoutViewWidth);
    EXPECT_FALSE(f.picAC.shown());
    for (const char* heading : {"360", "90", "180", "270"})
        EXPECT_TRUE(t.texts().contains(QLatin1String(heading))) << heading;
    EXPECT_EQ(test::UnitCircles(f.mapGroundUnits).size(), 3u);
    EXPECT_EQ(t.app.layoutEdit.gEditLayoutID, 7);
    f.btnGUClose.userClick();
    EXPECT_FALSE(t.editing());
    EXPECT_TRUE(f.lstGUAdded.enabled());
    EXPECT_FALSE(f.mapGroundUnits.pictureFile().isEmpty());

    t.open(1);
    ASSERT_TRUE(t.editing());
    EXPECT_EQ(t.app.vars.gRwyROT, 45);
    EXPECT_EQ(t.app.layoutEdit.gEditLayoutID, 9);
    for (const char* heading : {"45", "135", "225", "315"})
        EXPECT_TRUE(t.texts().contains(QLatin1String(heading))) << heading;
    // The runway line of an airfield layout.
    int lines2 = 0;
    for (const DrawOp& op : f.mapGroundUnits.drawing())
        lines2 += op.kind == DrawOp::Kind::Line && op.lineWidth == 2;
    EXPECT_EQ(lines2, 1);
}

TEST(LayoutEditor, TheTurnIsKeptAcrossCloseAndReopen)
{
    struct Case {
        int fine;            // where btnRotate2 is stepped to
        float rotation;      // the slot's turn after closing
        int quarters, shown; // after reopening: quarter turns and btnRotate2
    };
    // A negative turn is stored as its positive equivalent and split again on opening: -15 becomes
    // 345, which is three quarter turns and 75 degrees.
    const Case cases[] = {
        {30, 30, 0, 30},
        {-90, 270, 3, 0},
        {-15, 345, 3, 75},
        {90, 90, 1, 0},  // 89 to 90 is one more quarter turn
    };
    for (const Case& c : cases) {
        GroundApp t;
        auto& f = t.app.frm;
        t.placeLandscape(QStringLiteral("Farm"));
        t.open(0);
        // The control never rests on 90, so StepTo could not reach it. The last step is made by
        // hand from 89.
        if (c.fine == 90) {
            // From 89 the next step up turns into a quarter turn.
            StepTo(f.btnRotate2, 89);
            f.btnRotate2.userStep(+1);
        } else {
            StepTo(f.btnRotate2, c.fine);
        }
        f.btnGUClose.userClick();
        EXPECT_EQ(t.slot(0).GURotation, c.rotation) << c.fine;
        t.open(0);
        // Opening rebuilds both parts from the single stored turn, so the result shows that none
        // of it was lost or counted twice.
        EXPECT_EQ(t.app.layoutEdit.gGUQuarterTurns, c.quarters) << c.fine;
        EXPECT_EQ(f.btnRotate2.value(), c.shown) << c.fine;
        EXPECT_EQ(t.app.layoutEdit.gGURotFine, float(c.shown)) << c.fine;
    }
}

TEST(LayoutEditor, ResetAllWritesTheSlotEvenWithControlsAtZero)
{
    GroundApp t;
    auto& f = t.app.frm;
    t.placeLandscape(QStringLiteral("Farm"));
    t.placeAirfield(0, QStringLiteral("Sector"));
    // Values below one step of their controls: the controls open at 0.
    for (int s : {0, 1}) {
        // One step is 0.01 in the slot's shift, so 0.004 rounds to no step at all. The slot then
        // holds a value that its control cannot show.
        t.slot(s).GUSpread = 0.05f;
        t.slot(s).GUXOffset = 0.004f;
        t.slot(s).GUYOffset = -0.003f;
        t.slot(s).GURotation = 180;
    }
    for (int s : {0, 1}) {
        t.open(s);
        EXPECT_EQ(f.btnSpread.value(), 0);
        EXPECT_EQ(f.btnXPos.value(), 0);
        // The controls already stand at 0, so setting them to 0 changes nothing and cannot be
        // relied on to clear the slot. The reset has to write it directly.
        f.btnGUReset.userClick();
        EXPECT_EQ(t.slot(s).GUSpread, 0) << s;
        EXPECT_EQ(t.slot(s).GUXOffset, 0) << s;
        EXPECT_EQ(t.slot(s).GUYOffset, 0) << s;
        EXPECT_EQ(t.app.layoutEdit.Spread, 0) << s;
        // A default airfield layout lies across its runway again; any other lies straight.
        EXPECT_EQ(t.slot(s).GURotation, s == 1 ? 90 : 0) << s;
        EXPECT_EQ(t.app.layoutEdit.gGUQuarterTurns, s == 1 ? 1 : 0) << s;
        f.btnGUClose.userClick();
    }
}

TEST(LayoutEditor, FourQuarterTurnsRestoreALargeShift)
{
    GroundApp t;
    auto& f = t.app.frm;
    t.placeLandscape(QStringLiteral("Farm"));
    t.open(0);
    StepTo(f.btnXPos, 250);
    StepTo(f.btnYPos, -40);
    const QPointF unit = test::UnitCircles(f.mapGroundUnits).front().a;
    f.btnRotate90.userClick();
    EXPECT_EQ(f.btnXPos.value(), -40);
    EXPECT_EQ(f.btnYPos.value(), -250);  // beyond the old north range of 160
    EXPECT_FLOAT_EQ(t.slot(0).GUYOffset, -2.5f);
    // The position line names the turned shift and its heading.
    EXPECT_TRUE(t.status->last().text.endsWith(
        QStringLiteral("[X Axis: -400 Meters.| Y Axis: -2500 Meters.]     [189 Degrees.]")))
        << t.status->last().text.toStdString();
    for (int i = 0; i < 3; ++i)
        f.btnRotate90.userClick();
    EXPECT_EQ(f.btnXPos.value(), 250);
    EXPECT_EQ(f.btnYPos.value(), -40);
    EXPECT_FLOAT_EQ(t.slot(0).GUXOffset, 2.5f);
    EXPECT_FLOAT_EQ(t.slot(0).GUYOffset, -0.4f);
    EXPECT_EQ(t.app.layoutEdit.gGUQuarterTurns, 0);
    const QPointF again = test::UnitCircles(f.mapGroundUnits).front().a;
    EXPECT_NEAR(again.x(), unit.x(), 1e-6);
    EXPECT_NEAR(again.y(), unit.y(), 1e-6);
}

TEST(LayoutEditor, EveryWayOutWritesTheTurnBackOnce)
{
    struct Way {
        const char* name;
        std::function<void(GroundApp&)> leave;
        // False for a new mission, which clears the slot, so its turn must read 0 and not the
        // edited value.
        bool writes;
    };
    const Way ways[] = {
        {"Close", [](GroundApp& t) { t.app.frm.btnGUClose.userClick(); }, true},
        {"page", [](GroundApp& t) { t.app.frm.SSTab1.userChooseTab(1, true); }, true},
        {"View menu", [](GroundApp& t) {
             t.app.frm.SSTab1.setTab(0);
             ShowTab(t.app, 0);
         }, true},
        {"layout list", [](GroundApp& t) { t.app.frm.lstGrnUnits.userSelect(0); }, true},
        {"dropped file", [](GroundApp& t) { t.app.frm.SSTab1.userDropFiles({QStringLiteral("/none/Raid.mis")}); }, true},
        {"new mission", [](GroundApp& t) { NewMission(t.app); }, false},
    };
    for (const Way& w : ways) {
        GroundApp t;
        auto& f = t.app.frm;
        int unloads = 0;
        // Stands in for the offsets window. It counts the calls and clears the open flag, so an
        // exit that closes the window twice is noticed.
        t.app.services.UnloadGUOffsets = [&] {
            ++unloads;
            t.app.vars.gGUOffsetsOpen = false;
        };
        t.placeLandscape(QStringLiteral("Farm"));
        t.open(0);
        // Set by hand after opening, so every way out finds an offsets window to close.
        t.app.vars.gGUOffsetsOpen = true;
        // A fine turn of 20 and one quarter turn make the 110 expected in the slot. Writing back
        // twice could add one of them again.
        StepTo(f.btnRotate2, 20);
        f.btnRotate90.userClick();
        w.leave(t);
        EXPECT_FALSE(t.editing()) << w.name;
        EXPECT_EQ(unloads, 1) << w.name;
        EXPECT_FALSE(f.fraGUPos.shown()) << w.name;
        EXPECT_TRUE(t.app.menus(QStringLiteral("mnuNew")).enabled()) << w.name;
        EXPECT_EQ(t.slot(0).GURotation, w.writes ? 110 : 0) << w.name;
        EXPECT_EQ(t.app.layoutEdit.gSelGUIndex, -1) << w.name;
    }
}

TEST(LayoutEditor, AUnitClickLandsAtTheClick)
{
    GroundApp t;
    auto& f = t.app.frm;
    t.placeLandscape(QStringLiteral("Farm"));
    t.open(0);
    StepTo(f.btnZoom, 35);
    StepTo(f.btnSpread, 6);
    StepTo(f.btnXPos, 37);
    StepTo(f.btnYPos, -21);
    f.btnRotate90.userClick();
    f.chkStationary.userToggle();
    ASSERT_TRUE(f.fraStationary.shown());
    f.lstStationary.userSelect(t.row(f.lstStationary, QStringLiteral("Mast")));
    EXPECT_EQ(f.mapGroundUnits.cursor(), MouseCursor::Cross);

    const QPointF click(5210, 1990);
    f.mapGroundUnits.userMouseDown({1, 0, click.x(), click.y()});
    EXPECT_EQ(t.number(QStringLiteral("SELECT COUNT(*) FROM GrndTypes WHERE ID=7")), 4);
    EXPECT_EQ(t.number(QStringLiteral("SELECT UnitTotal FROM GrndNames WHERE ID=7")), 99 + 4012);
    const auto near = [&](QPointF p) {
        for (const DrawOp& op : test::UnitCircles(f.mapGroundUnits))
            if (std::hypot(op.a.x() - p.x(), op.a.y() - p.y()) <= 1)
                return true;
        return false;
    };
    EXPECT_TRUE(near(click));

    // A right click gives up the type without adding a unit.
    f.mapGroundUnits.userMouseDown({2, 0, 3000, 3000});
    EXPECT_EQ(f.lstStationary.listIndex(), -1);
    EXPECT_EQ(f.mapGroundUnits.cursor(), MouseCursor::Default);
    EXPECT_EQ(t.number(QStringLiteral("SELECT COUNT(*) FROM GrndTypes WHERE ID=7")), 4);

    // The unit chosen in the offsets window moves to the click while that window is open, and
    // not after it closed.
    t.app.layoutEdit.gSelGUIndex = 0;
    t.app.layoutEdit.gSelGUKey = 71;
    t.app.vars.gGUOffsetsOpen = true;
    const QPointF to(3300, 3400);
    f.mapGroundUnits.userMouseDown({1, 0, to.x(), to.y()});
    EXPECT_TRUE(near(to));
    const qlonglong x = t.number(QStringLiteral("SELECT CAST(XOffset * 1e6 AS INTEGER) FROM GrndTypes WHERE UnitKey=71"));
    t.app.vars.gGUOffsetsOpen = false;
    f.mapGroundUnits.userMouseDown({1, 0, 6000, 1000});
    EXPECT_EQ(t.number(QStringLiteral("SELECT CAST(XOffset * 1e6 AS INTEGER) FROM GrndTypes WHERE UnitKey=71")), x);
}

TEST(LayoutEditor, AnAircraftLookupLeavesTheEditedLayoutAlone)
{
    GroundApp t(QStringLiteral("INSERT INTO Aircraft (AcID, ShortName) VALUES (9, 'Spitfire');"));
    auto& f = t.app.frm;
    t.placeLandscape(QStringLiteral("Farm"));
    t.open(0);
    GetAircraftData(t.app, 9);
    EXPECT_EQ(t.app.vars.gCurRecID, 9);
    f.chkStationary.userToggle();
    f.lstStationary.userSelect(t.row(f.lstStationary, QStringLiteral("Tower")));
    f.mapGroundUnits.userMouseDown({1, 0, 4000, 2000});
    EXPECT_EQ(t.number(QStringLiteral("SELECT COUNT(*) FROM GrndTypes WHERE ID=7")), 4);
    EXPECT_EQ(test::UnitCircles(f.mapGroundUnits).size(), 4u);
}

TEST(LayoutEditor, AFailedOpeningRemovesOnlyThatSlot)
{
    GroundApp t;
    auto& f = t.app.frm;
    t.placeLandscape(QStringLiteral("Farm"), 600, 600);
    t.placeLandscape(QStringLiteral("Farm"), 1200, 600);
    // The second placement's layout has left the catalogue.
    f.lstGUAdded.setItemData(1, 4444);
    // Marks the healthy slot, so the last check can tell that it was neither removed nor reset.
    t.slot(0).GURotation = 45;
    t.open(1);
    EXPECT_FALSE(t.editing());
    ASSERT_FALSE(t.messages->asked.empty());
    EXPECT_EQ(t.messages->asked.back().text, QStringLiteral("Unable to display the Ground Layout."));
    EXPECT_EQ(t.messages->asked.back().title, QStringLiteral("*** Record not found ***"));
    // Opening a slot whose layout cannot be found also takes that placement out of the mission,
    // and only that one.
    EXPECT_EQ(f.lstGUAdded.count(), 1);
    EXPECT_EQ(t.slot(0).GURotation, 45);
}

TEST(LayoutEditor, TheStationaryFrameMovesWhereItIsDropped)
{
    GroundApp t;
    auto& f = t.app.frm;
    t.placeLandscape(QStringLiteral("Farm"));
    t.open(0);
    f.fraStationary.move(120, 120, 2550, 2400);
    // The press records where the frame was gripped. A drop then puts the frame at the pointer
    // less that grip: 4300 - 300 = 4000 and 1090 - 90 = 1000.
    f.fraStationary.userMouseDown({1, 0, 300, 90});
    f.mapGroundUnits.userDragDrop(f.fraStationary, 4300, 1090);
    EXPECT_EQ(f.fraStationary.left(), 4000);
    EXPECT_EQ(f.fraStationary.top(), 1000);
    f.fraStationary.userMouseDown({1, 0, 300, 90});
    // Dropped on itself, the frame gets the point in its own coordinates, so its position is added
    // first: 4000 + 400 - 300 = 4100 and 1000 + 100 - 90 = 1010.
    f.fraStationary.userDragDrop(f.fraStationary, 400, 100);
    EXPECT_EQ(f.fraStationary.left(), 4100);
    EXPECT_EQ(f.fraStationary.top(), 1010);
    // A drop past the edge keeps the frame on the view.
    f.mapGroundUnits.userDragDrop(f.fraStationary, 9000, 5300);
    // The grip of the last press still applies, which would give a left of 8700. The frame stops
    // where its right and bottom edges meet those of the view.
    EXPECT_EQ(f.fraStationary.left(), kLayoutViewWidth - 2550);
    EXPECT_EQ(f.fraStationary.top(), kLayoutViewHeight - 2400);
}

TEST(LayoutEditor, StatusTextsAndTheTwentyFirstAirfieldLayoutAreWordForWord)
{
    GroundApp t;
    auto& f = t.app.frm;
    t.placeAirfield(1, QStringLiteral("Three"));
    t.open(0);
    ASSERT_TRUE(t.editing());
    const struct {
        std::function<void()> act;
        const char* text;
        OleColour colour;
    } cases[] = {
        {[&] { StepTo(f.btnZoom, 25); }, "Zoom Factor: 2.5", kButtonText},
        {[&] { StepTo(f.btnZoom, 10); }, "Zoom Factor: 1.0", kButtonText},
        {[&] { StepTo(f.btnSpread, 3); }, "Ground Layout Spread Factor: 3", kButtonText},
        {[&] { StepTo(f.btnX, 6); }, "Runways 2 & 3 moved 0.5 along X plane", kButtonText},
        {[&] { StepTo(f.btnY, 1); }, "Runways 2 & 3 moved 0.0833333333333333 along Y plane", kButtonText},
        {[&] { f.btnRotate90.userClick(); }, "Ground Layout Rotated 90 Degrees from Normal", kButtonText},
        {[&] { f.btnRotate90.userClick(); }, "Ground Layout Rotated 180 Degrees from Normal", kButtonText},
        {[&] { f.btnRotate90.userClick(); }, "Ground Layout Rotated 270 Degrees from Normal", kButtonText},
        {[&] { f.btnRotate90.userClick(); }, "Ground Layout Rotated 0 Degrees from Normal", kButtonText},
        {[&] {
             f.chkStationary.userToggle();
             f.lstStationary.userSelect(t.row(f.lstStationary, QStringLiteral("Mast")));
         },
         "Click the layout to add [Mast] to this layout. Right click the layout to cancel.", kRed},
    };
    // Each step shows its text; a turn then shows the position line after it, as every turn does.
    for (const auto& c : cases) {
        const std::size_t from = t.status->lines.size();
        c.act();
        const auto& lines = t.status->lines;
        const auto shown = std::find_if(lines.begin() + std::ptrdiff_t(from), lines.end(),
                                        [&](const auto& l) { return l.text == QLatin1String(c.text); });
        ASSERT_NE(shown, lines.end()) << c.text << "; last: " << t.status->last().text.toStdString();
        EXPECT_EQ(shown->colour, c.colour) << c.text;
    }
    f.btnGUClose.userClick();

    // The airfield path refuses a 21st layout as the map does.
    for (int i = 1; i < 20; ++i)
        t.placeLandscape(QStringLiteral("Farm"), 500 + 200 * i, 3000);
    ASSERT_EQ(f.lstGUAdded.count(), 20);
    t.messages->asked.clear();
    f.cmbAirfieldLayout.userSelect(-1);
    t.placeAirfield(0, QStringLiteral("Field"));
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.messages->asked[0].text, QStringLiteral("Maximum Number of  Ground Layouts has been Reached"));
    EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Maximum Reached"));
    EXPECT_EQ(t.messages->asked[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(f.lstGUAdded.count(), 20);
}

}  // namespace
