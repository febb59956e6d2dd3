/*
 * Exercises editing of a layout's units against a catalogue database: a test sets editor state on
 * a fresh app, calls one function, then reads the tables, controls and status line back. The
 * placing tests turn the stored offsets back into a map position with GUOffsetToMap, so they check
 * a round trip and not particular offset values. Counters behind two service hooks show when the
 * offsets window is told of a change. The remaining tests compare a size calculation with worked
 * numbers and check how controls follow a lock or a tick.
 */
#include "maps/layoutunits.h"

#include "layoutfixture.h"
#include "maps/layoutgeometry.h"

#include <gtest/gtest.h>

using namespace plotar;
using plotar::test::CatalogueApp;
using plotar::test::FailingTrigger;

namespace {

// Half the map size that EditorApp sets, so this point is the middle of the picture and the tests
// state clicks as distances from it.
constexpr double kCx = 4550, kCy = 2695;

// A catalogue app with layout 7 open in the editor at zoom 2. The extra text goes to the base
// class; the refusal test uses it to pass in a trigger that makes a statement fail.
struct EditorApp : CatalogueApp {
    explicit EditorApp(const QString& extra = QString()) : CatalogueApp(extra)
    {
        app.frm.mapGroundUnits.resize(2 * kCx, 2 * kCy);
        app.layoutEdit.gEditLayoutID = 7;
        app.layoutEdit.gGUZoom = 2.0f;
        // Both hooks capture this, so an EditorApp must stay where it was built; a copy would go
        // on counting in the original.
        app.services.RequeryGUOffsets = [this] { ++requeries; };
        app.services.SizeGUOffsetsWindow = [this] { ++resizes; };
    }
    // The offsets of the unit with that key.
    std::pair<double, double> offsets(qlonglong key)
    {
        Snapshot rs(app.db, QStringLiteral("SELECT XOffset, YOffset FROM GrndTypes WHERE UnitKey = ?"), {key});
        rs.first();
        // XOffset comes first, and the move test hands it to GUOffsetToMap as the first argument
        // under the name north. Swapping the pair would mirror the position.
        return {rs.value(0).toDouble(), rs.value(1).toDouble()};
    }
    int requeries = 0;
    int resizes = 0;
};

TEST(AddLayoutUnit, AddsTheUnitWhereClickedAndItsCodeToTheTotal)
{
    EditorApp t;
    t.app.layoutEdit.gGUQuarterTurns = 1;
    t.app.layoutEdit.XFactor = 0.1f;
    t.app.layoutEdit.Spread = 0.5f;
    // The two distances differ in size and sign, so with the quarter turn set above, a swapped
    // axis or a lost minus would land the unit visibly elsewhere.
    const QPointF click(kCx + 700, kCy - 250);
    ASSERT_TRUE(AddLayoutUnit(t.app, float(click.x()), float(click.y()), 7, 4));
    // The total grows by the unit's type code and not by one: layout 7 starts at 12, and 12 + 4 =
    // 16.
    EXPECT_EQ(t.unitTotal(7), 16);
    EXPECT_EQ(t.units(7), 3);
    Snapshot rs(t.app.db,
                QStringLiteral("SELECT XOffset, YOffset, Points, Heading, DamageID FROM GrndTypes WHERE ID = 7 AND "
                               "UnitType = 4"));
    rs.first();
    // The tolerance of one map unit below leaves room for rounding on the way through float
    // offsets and back.
    const QPointF drawn = GUOffsetToMap(t.app, rs.value(0).toFloat(), rs.value(1).toFloat());
    EXPECT_NEAR(drawn.x(), click.x(), 1.0);
    EXPECT_NEAR(drawn.y(), click.y(), 1.0);
    EXPECT_EQ(rs.value(2).toInt(), 0);
    EXPECT_EQ(rs.value(3).toDouble(), 0.0);
    EXPECT_EQ(rs.value(4).toInt(), 0);
    EXPECT_EQ(t.requeries, 1);
    EXPECT_EQ(t.resizes, 1);
}

// Each case leaves both tables as they were and says why on the status line in red.
TEST(AddLayoutUnit, RefusalsAndFailuresChangeNothing)
{
    // The first case fails only when GrndNames is updated, so an unchanged row count there means
    // that the new GrndTypes row did not survive the failed update. The other cases are refusals,
    // and the last uses a layout that could be edited but for the lock flag.
    struct Case {
        const char* what;
        QString extra;
        std::int32_t layout;
        bool lockedInEditor;
    } cases[] = {
        {"a failing second statement", FailingTrigger("NoTotals", "BEFORE UPDATE ON GrndNames"), 7, false},
        {"a layout without a catalogue row", QString(), 6, false},
        {"a default layout in the catalogue", QString(), 5, false},
        {"a layout the editor holds locked", QString(), 7, true},
    };
    for (const Case& c : cases) {
        EditorApp t(c.extra);
        t.app.vars.gLayoutIsDefault = c.lockedInEditor;
        // Count and sum run over the whole tables, so a row added to another layout by mistake
        // shows up as well.
        const qlonglong before = t.number(QStringLiteral("SELECT Count(*) FROM GrndTypes"));
        const qlonglong totalBefore = t.number(QStringLiteral("SELECT Sum(UnitTotal) FROM GrndNames"));
        EXPECT_FALSE(AddLayoutUnit(t.app, float(kCx), float(kCy), c.layout, 4)) << c.what;
        EXPECT_EQ(t.number(QStringLiteral("SELECT Count(*) FROM GrndTypes")), before) << c.what;
        EXPECT_EQ(t.number(QStringLiteral("SELECT Sum(UnitTotal) FROM GrndNames")), totalBefore) << c.what;
        EXPECT_EQ(t.status->last().colour, kRed) << c.what;
        EXPECT_FALSE(t.status->last().text.isEmpty()) << c.what;
        EXPECT_EQ(t.requeries, 0) << c.what;
    }
}

TEST(MoveLayoutUnit, MovesTheUnitNamedByItsKey)
{
    EditorApp t;
    // The index is only a grid row; the unit to move is found through the key, 72 here.
    t.app.layoutEdit.gSelGUIndex = 0;
    t.app.layoutEdit.gSelGUKey = 72;
    t.app.layoutEdit.gGUQuarterTurns = 3;
    ASSERT_TRUE(MoveLayoutUnit(t.app, float(kCx - 400), float(kCy + 900)));
    const auto [north, east] = t.offsets(72);
    const QPointF drawn = GUOffsetToMap(t.app, float(north), float(east));
    EXPECT_NEAR(drawn.x(), kCx - 400, 1.0);
    EXPECT_NEAR(drawn.y(), kCy + 900, 1.0);
    EXPECT_EQ(t.offsets(71), std::make_pair(0.1, 0.2));  // the other unit of the layout stays
    // Moving changes no type code, so the total keeps its starting value of 12.
    EXPECT_EQ(t.unitTotal(7), 12);
    EXPECT_EQ(t.requeries, 1);
}

TEST(MoveLayoutUnit, RefusesWithoutAMovableUnit)
{
    // Key 0 is what ClearGUGridSelection leaves behind. Unit 51 is tried with its own layout 5
    // open, so the default layout is the reason for refusing it and not a mismatch of layouts;
    // unit 71 differs from a movable one only by the lock flag.
    struct Case {
        const char* what;
        std::int64_t key;
        std::int32_t layout;
        bool lockedInEditor;
    } cases[] = {
        {"no unit chosen", 0, 7, false},
        {"a unit of another layout", 81, 7, false},
        {"a unit that is gone", 99, 7, false},
        {"a default layout", 51, 5, false},
        {"a layout the editor holds locked", 71, 7, true},
    };
    for (const Case& c : cases) {
        EditorApp t;
        t.app.layoutEdit.gEditLayoutID = c.layout;
        t.app.vars.gLayoutIsDefault = c.lockedInEditor;
        t.app.layoutEdit.gSelGUKey = c.key;
        EXPECT_FALSE(MoveLayoutUnit(t.app, float(kCx + 100), float(kCy))) << c.what;
        // One unit from each of the three layouts is read after every case, so a refused move that
        // wrote to a different row is noticed too.
        EXPECT_EQ(t.offsets(71), std::make_pair(0.1, 0.2)) << c.what;
        EXPECT_EQ(t.offsets(81), std::make_pair(0.0, 0.0)) << c.what;
        EXPECT_EQ(t.offsets(51), std::make_pair(0.5, 0.5)) << c.what;
        EXPECT_EQ(t.status->last().colour, kRed) << c.what;
    }
}

TEST(ClearGUGridSelection, DropsTheChoiceAndTheGridRowOnlyWithTheWindowShown)
{
    // The tick value doubles as the expected number of hook calls: none with the window hidden,
    // one with it shown. The choice and the cursor are reset either way.
    for (int ticked : {0, 1}) {
        EditorApp t;
        int dropped = 0;
        t.app.services.DropGUOffsetsSelection = [&dropped] { ++dropped; };
        t.app.frm.chkDataWindow.setValue(ticked);
        t.app.layoutEdit.gSelGUIndex = 2;
        t.app.layoutEdit.gSelGUKey = 72;
        t.app.frm.mapGroundUnits.setCursor(MouseCursor::Cross);
        ClearGUGridSelection(t.app);
        EXPECT_EQ(dropped, ticked);
        EXPECT_EQ(t.app.layoutEdit.gSelGUIndex, -1);
        EXPECT_EQ(t.app.layoutEdit.gSelGUKey, 0);
        EXPECT_EQ(t.app.frm.mapGroundUnits.cursor(), MouseCursor::Default);
    }
}

TEST(SizeGUOffsetsWindow, FitsTheRowsWithinItsLimits)
{
    struct Case {
        int units;
        double design;
        int height, gridWidth;
    } cases[] = {
        {60, 2000, 5736, 2216},  // too many rows: the most it grows
        {0, 2000, 1512, 2216},
        {3, 2400, 2235, 2544},   // (240 + 1) x 3 + 600 + 912; width at most 2544
    };
    // Without rows the height is 600 + 912 = 1512. Sixty rows would need 241 x 60 + 1512 = 15972
    // and stop at 5736. A design width of 2000 gains 216; the same gain on 2400 would give 2616,
    // which is over the limit of 2544.
    for (const Case& c : cases) {
        GUOffsetsWindowMetrics m;
        m.rowHeight = 240;
        m.units = c.units;
        m.headerHeight = 600;
        m.gridDesignWidth = c.design;
        m.frameHeight = 400;
        const GUOffsetsWindowSize s = SizeGUOffsetsWindow(m);
        EXPECT_EQ(s.windowHeight, c.height) << c.units;
        // The grid gets what the frame, the header and a margin of 90 leave: for three rows 2235 -
        // 400 - 600 - 90 = 1145.
        EXPECT_EQ(s.gridHeight, c.height - 400 - 600 - 90) << c.units;
        EXPECT_EQ(s.gridWidth, c.gridWidth) << c.units;
        EXPECT_EQ(s.windowWidth, c.gridWidth + 96) << c.units;
        // Sizing again after a unit is added does not widen the window further.
        EXPECT_EQ(SizeGUOffsetsWindow(m).gridWidth, s.gridWidth);
    }
}

TEST(SetDefaultLayoutLock, LocksThePickerOfDefaultLayouts)
{
    struct Case {
        bool isDefault;
        int ticked;
        bool enabled, frameShown;
    } cases[] = {
        {true, 1, false, false},
        {false, 1, true, true},
        {false, 0, true, false},
    };
    for (const Case& c : cases) {
        CatalogueApp t;
        auto& f = t.app.frm;
        f.chkStationary.setValue(c.ticked);
        // The frame starts in the opposite state to the expected one, so the check below passes
        // only if the call really changed it.
        f.fraStationary.setShown(!c.frameShown);
        SetDefaultLayoutLock(t.app, c.isDefault);
        EXPECT_EQ(t.app.vars.gLayoutIsDefault, c.isDefault);
        EXPECT_EQ(f.chkStationary.enabled(), c.enabled);
        EXPECT_EQ(t.app.menus(QStringLiteral("mnuStationary")).enabled(), c.enabled);
        // With an ordinary layout and the box unticked, this test leaves the state of the frame
        // open.
        if (c.isDefault || c.ticked) {
            EXPECT_EQ(f.fraStationary.shown(), c.frameShown);
        }
    }
}

TEST(ShowStationaryList, FillsByNameAndFollowsTheFrame)
{
    CatalogueApp t;
    auto& f = t.app.frm;
    ShowStationaryList(t.app, 1);
    ASSERT_EQ(f.lstStationary.count(), 3);
    EXPECT_EQ(f.lstStationary.itemText(0), QStringLiteral("Hangar"));
    EXPECT_EQ(f.lstStationary.itemData(0), 4000);
    // The lower-case name between two capitalised ones shows that sorting ignores case; by
    // character code "hut" would come last.
    EXPECT_EQ(f.lstStationary.itemText(1), QStringLiteral("hut"));
    EXPECT_EQ(f.lstStationary.itemText(2), QStringLiteral("Tent"));
    EXPECT_TRUE(f.fraStationary.shown());
    EXPECT_TRUE(t.app.layoutEdit.gShowStationary);
    ShowStationaryList(t.app, 0);
    EXPECT_FALSE(f.fraStationary.shown());
    EXPECT_FALSE(t.app.layoutEdit.gShowStationary);

    // An unreadable table leaves the frame hidden and says so.
    t.app.db.close();
    ShowStationaryList(t.app, 1);
    EXPECT_FALSE(f.fraStationary.shown());
    EXPECT_EQ(t.status->last().colour, kRed);
}

}  // namespace
