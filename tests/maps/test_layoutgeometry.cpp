/*
 * Checks the arithmetic between a unit's offset in a layout, given as north and east, and its
 * point in the editor view. An offset is turned by quarter turns and a fine angle, scaled by the
 * spread, shifted and then drawn; a click runs through the same steps backwards. The view
 * functions take these settings from app.layoutEdit, while TransformGUOffset takes spread and
 * shift from a mission slot. Expected values are worked out by hand or with the small helpers
 * here, so an error in the tested code can't confirm itself.
 */
#include "maps/layoutgeometry.h"

#include "state/geodesy.h"
#include "support/recorders.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace plotar;
using plotar::test::TestApp;

namespace {

constexpr double kViewW = 9100, kViewH = 5390;  // the layout editor's view
// The centre of the view is offset zero as long as no shift is set.
constexpr double kCx = kViewW / 2, kCy = kViewH / 2;

struct LayoutApp : TestApp {
    // The view needs its size first, because points are measured from its middle.
    LayoutApp() { app.frm.mapGroundUnits.resize(kViewW, kViewH); }
    // Sets both parts of the rotation: whole quarter turns, clockwise when positive, and a fine
    // angle in degrees.
    void turn(int quarters, float fine)
    {
        app.layoutEdit.gGUQuarterTurns = std::int16_t(quarters);
        app.layoutEdit.gGURotFine = fine;
    }
};

double Length(double a, double b)
{
    return std::hypot(a, b);
}

// The compass bearing of (north, east), measured independently of the code under test.
double Compass(double north, double east)
{
    // East is the first argument, so 0 is north and angles grow clockwise. Due west gives -90,
    // which becomes 270.
    double deg = std::atan2(east, north) * 180.0 / M_PI;
    return deg < 0 ? deg + 360 : deg;
}

// One step maps (north, east) to (-east, north), so (1, 2) becomes (-1, -2) after two. A count of
// -1 acts as 3, and 5 as 1.
TEST(Rotate90Steps, TurnsClockwisePerStepAndCountsModuloFour)
{
    struct Case {
        int quarters;
        float a, b, wantA, wantB;
    } cases[] = {
        {0, 1, 0, 1, 0},   {1, 1, 0, 0, 1},    {1, 0, 1, -1, 0},  {2, 1, 2, -1, -2},
        {3, 1, 0, 0, -1},  {4, 0.3f, -2, 0.3f, -2}, {-1, 1, 0, 0, -1}, {5, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        LayoutApp t;
        t.turn(c.quarters, 0);
        // The function changes its arguments in place, so it gets copies.
        float a = c.a, b = c.b;
        Rotate90Steps(t.app, a, b);
        // Exact comparison is right here: a quarter turn just swaps values and changes signs, so
        // nothing is rounded.
        EXPECT_EQ(a, c.wantA) << "quarters " << c.quarters;
        EXPECT_EQ(b, c.wantB) << "quarters " << c.quarters;
    }
}

// North is reported as 360, which leaves 0 for the point without a direction. The inputs of 100000
// have squares beyond a 32-bit int and would expose integer overflow.
TEST(GetBearing, AllQuadrantsAndAxes)
{
    struct Case {
        int x, y;  // east, south
        float want;
    } cases[] = {
        {30, -40, 36.8699f}, {0, -1, 360},     {1, 0, 90},        {0, 1, 180},       {-1, 0, 270},
        {0, 0, 0},           {10, -10, 45},    {10, 10, 135},     {-10, 10, 225},    {-10, -10, 315},
        {-30, -40, 323.1301f}, {100000, -100000, 45}, {40000, 0, 90},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GetBearing(c.x, c.y), c.want, 1e-3) << c.x << "," << c.y;
}

// The bearing is turned and rounded to a whole degree, then the offset is rebuilt from its length.
// For (0.5, -0.3) the length is 0.5831, and 0.5831 x cos 339 = 0.54437.
TEST(RotateOffset, WorkedExamplesAndAxes)
{
    struct Case {
        float fine, north, east, wantNorth, wantEast;
    } cases[] = {
        {10, 1.0f, 0, 0.98481f, 0.17365f},
        {10, 0.5f, -0.3f, 0.54437f, -0.20897f},  // bearing 329.04 comes out at 339 exactly
        {-10, 1.0f, 0, 0.98481f, -0.17365f},
        {80, 0.9848f, 0.1736f, 0, 1.0f},          // onto the east axis: north exactly 0
        {-90, 0, 2.0f, 2.0f, 0},
    };
    for (const Case& c : cases) {
        LayoutApp t;
        t.turn(0, c.fine);
        float n = c.north, e = c.east;
        RotateOffset(t.app, n, e);
        EXPECT_NEAR(n, c.wantNorth, 1e-4) << "fine " << c.fine;
        EXPECT_NEAR(e, c.wantEast, 1e-4) << "fine " << c.fine;
    }
    LayoutApp t;
    t.turn(0, 80);
    float n = 0.9848f, e = 0.1736f;
    RotateOffset(t.app, n, e);
    // In floating point the cosine of 90 degrees is a tiny number and not 0, so this exact check
    // needs the axis to be handled separately from the tolerance above.
    EXPECT_EQ(n, 0.0f);
}

TEST(RotateOffset, KeepsLengthAndGivesWholeDegrees)
{
    const float fines[] = {1, 10, 37, 89, -1, -45, -90};
    const float offsets[][2] = {{1, 0}, {0.5f, -0.3f}, {-0.12f, 0.734f}, {-2.5f, -1.25f}, {40.0f, 35.0f}};
    for (float fine : fines) {
        for (const auto& o : offsets) {
            LayoutApp t;
            t.turn(0, fine);
            float n = o[0], e = o[1];
            RotateOffset(t.app, n, e);
            // The tolerance grows with the length, as float rounding does.
            EXPECT_NEAR(Length(n, e), Length(o[0], o[1]), 1e-5 * Length(o[0], o[1])) << fine;
            const double bearing = Compass(n, e);
            EXPECT_NEAR(bearing, std::round(bearing), 1e-3) << fine << ": " << bearing;
            // The turn is the fine angle, to within the whole-degree snap of the result.
            double turned = bearing - Compass(o[0], o[1]) - fine;
            // Brings the difference into -180 to 180, so a result of 359.7 counts as -0.3.
            turned = std::remainder(turned, 360.0);
            EXPECT_LE(std::abs(turned), 0.5 + 1e-3) << fine << " at " << o[0] << "," << o[1];
        }
    }
}

// The order is turn, then spread, then shift. In the second case (1, 0) turns to (0, 1), grows by
// 1 + 0.5 to (0, 1.5) and ends at (0.2, 1.5); shifting first would spread the shift as well.
TEST(TransformGUOffset, TurnSpreadAndShiftOfTheSlot)
{
    struct Case {
        int quarters;
        float fine, spread, northShift, eastShift;
        float north, east, wantNorth, wantEast;
    } cases[] = {
        {0, 0, 0.5f, 0.2f, 0, 1.0f, 2.0f, 1.7f, 3.0f},
        {1, 0, 0.5f, 0.2f, 0, 1.0f, 0, 0.2f, 1.5f},
        {-1, 0, 0, 0, 0.1f, 1.0f, 0, 0, -0.9f},                       // -90 is three quarter turns
        {0, 0, -0.875f, 0, 0, 1.0f, -2.0f, 0.125f, -0.25f},           // the least spread, -7/8
        {0, 0, 12.5f, -0.1f, 0.3f, 0.1f, 0.02f, 1.25f, 0.57f},        // the greatest, 100/8
        {0, 10, 0, 0, 0, 1.0f, 0, 0.98481f, 0.17365f},
        {2, -10, 1.0f, 0.5f, 0.5f, 1.0f, 0, -1.46962f, 0.84730f},     // 180 - 10, doubled, shifted
    };
    for (const Case& c : cases) {
        LayoutApp t;
        t.turn(c.quarters, c.fine);
        // A slot other than 0 shows that the index is used.
        GroundUnitRecord& slot = t.app.mission.GroundUnitRec[3];
        slot.GUSpread = c.spread;
        slot.GUYOffset = c.northShift;
        slot.GUXOffset = c.eastShift;
        float n = c.north, e = c.east;
        TransformGUOffset(t.app, n, e, 3);
        EXPECT_NEAR(n, c.wantNorth, 1e-4) << c.quarters << "/" << c.fine << "/" << c.spread;
        EXPECT_NEAR(e, c.wantEast, 1e-4) << c.quarters << "/" << c.fine << "/" << c.spread;
    }
    LayoutApp t;
    float n = 1, e = 0;
    // The first index past the end and a negative one must both throw instead of reading a
    // neighbouring record.
    EXPECT_THROW(TransformGUOffset(t.app, n, e, kGroundSlots), std::out_of_range);
    EXPECT_THROW(TransformGUOffset(t.app, n, e, -1), std::out_of_range);
}

// At zoom 1 an offset of 1.0 is 1666.67 units of the view. The y axis points down, so north is a
// smaller y.
TEST(GUOffsetToMap, DrawsNorthUpAndTurnsClockwise)
{
    LayoutApp t;
    QPointF p = GUOffsetToMap(t.app, 1.0f, 0);
    EXPECT_NEAR(p.x(), kCx, 1e-3);
    EXPECT_NEAR(p.y(), kCy - 1666.67, 1e-3);
    t.turn(1, 0);
    p = GUOffsetToMap(t.app, 1.0f, 0);
    EXPECT_NEAR(p.x(), kCx + 1666.67, 1e-3);
    EXPECT_NEAR(p.y(), kCy, 1e-3);
    // A spread of 1.0 doubles the distance from the shifted centre.
    t.turn(0, 0);
    t.app.layoutEdit.Spread = 1.0f;
    t.app.layoutEdit.XFactor = 0.1f;
    p = GUOffsetToMap(t.app, 0.5f, 0);
    // The shift of 0.1 moves the point by 166.667 and is not doubled by the spread.
    EXPECT_NEAR(p.x(), kCx + 166.667, 1e-2);
    EXPECT_NEAR(p.y(), kCy - 1666.67, 1e-2);
}

// A click turned into an offset and drawn again lands where it was clicked.
TEST(GUOffsetAtClick, IsTheExactInverseOfTheDrawing)
{
    const float zooms[] = {1.0f, 2.0f, 8.0f};
    // The inverse divides by 1 + spread. At the least value, -0.875, that is still 0.125, so the
    // division holds.
    const float spreads[] = {-0.875f, 0, 0.5f, 12.5f};
    const float shifts[][2] = {{0, 0}, {0.1f, -0.05f}, {-2.72f, 1.6f}};
    const QPointF clicks[] = {{kCx, kCy}, {kCx + 500, kCy - 300}, {120, 5000}, {9000, 40}, {kCx - 1, kCy + 2333}};
    for (int quarters = 0; quarters < 4; ++quarters)
        for (float zoom : zooms)
            for (float spread : spreads)
                for (const auto& shift : shifts)
                    for (QPointF click : clicks) {
                        LayoutApp t;
                        // The fine angle stays 0, because its rounding to whole degrees can't be
                        // undone exactly.
                        t.turn(quarters, 0);
                        t.app.layoutEdit.gGUZoom = zoom;
                        t.app.layoutEdit.Spread = spread;
                        t.app.layoutEdit.XFactor = shift[0];
                        t.app.layoutEdit.YFactor = shift[1];
                        const GUOffset o = GUOffsetAtClick(t.app, float(click.x()), float(click.y()));
                        const QPointF drawn = GUOffsetToMap(t.app, o.north, o.east);
                        EXPECT_NEAR(drawn.x(), click.x(), 1.0) << quarters << " " << zoom << " " << spread;
                        EXPECT_NEAR(drawn.y(), click.y(), 1.0) << quarters << " " << zoom << " " << spread;
                    }
}

// At zoom 2 the click is 500 / 3333.34 = 0.15 east and 0.09 north. Taking off the shift leaves
// 0.05 and 0.04, and dividing by 1.5 gives 0.03333 and 0.02667. Undoing the quarter turn makes
// them north 0.03333 and east -0.02667. YFactor counts southwards, so -0.05 is a shift to the
// north.
TEST(GUOffsetAtClick, WorkedCaseWithShiftSpreadAndQuarterTurn)
{
    LayoutApp t;
    t.app.vars.gDistFactor = kMetricDistFactor;
    t.turn(1, 0);
    t.app.layoutEdit.gGUZoom = 2.0f;
    t.app.layoutEdit.XFactor = 0.1f;
    t.app.layoutEdit.YFactor = -0.05f;
    t.app.layoutEdit.Spread = 0.5f;
    const GUOffset o = GUOffsetAtClick(t.app, float(kCx + 500), float(kCy - 300));
    EXPECT_NEAR(o.north, 0.033333, 1e-5);
    EXPECT_NEAR(o.east, -0.026667, 1e-5);
}

// With a fine turn the view draws units at whole-degree bearings only: the unit lands at the
// clicked distance from the shifted centre and at the nearest such bearing.
TEST(GUOffsetAtClick, FineTurnLandsOnTheNearestWholeDegree)
{
    const float fines[] = {10, -45, 37, -1};
    const QPointF clicks[] = {{kCx + 900, kCy - 400}, {kCx - 2000, kCy + 1500}, {kCx + 30, kCy + 2500}};
    for (float fine : fines)
        for (QPointF click : clicks) {
            LayoutApp t;
            t.turn(1, fine);
            t.app.layoutEdit.gGUZoom = 2.0f;
            t.app.layoutEdit.XFactor = 0.05f;
            t.app.layoutEdit.Spread = 0.25f;
            // The shift is scaled by the zoom, so 0.05 moves the centre 166.667 to the right.
            const QPointF centre(kCx + 0.05 * 1666.67 * 2, kCy);
            const GUOffset o = GUOffsetAtClick(t.app, float(click.x()), float(click.y()));
            const QPointF drawn = GUOffsetToMap(t.app, o.north, o.east);
            const QPointF want = click - centre, got = drawn - centre;
            EXPECT_NEAR(Length(got.x(), got.y()), Length(want.x(), want.y()), 1.0) << fine;
            // The view's y is negated to get north before the bearings are compared.
            const double angle = std::remainder(Compass(-got.y(), got.x()) - Compass(-want.y(), want.x()), 360.0);
            // Rounding accounts for half a degree; the rest is allowance.
            EXPECT_LE(std::abs(angle), 0.75) << fine << " at " << click.x() << "," << click.y();
        }
}

// The readout gives the plain distance from the middle: 1666.67 is 1000 metres or 3281 feet. The
// returned offsets also have shift and spread removed.
TEST(MapToGUOffset, ReadoutInMetresOrFeetAndOffsetsWithoutShiftAndSpread)
{
    struct Case {
        bool metric;
        const char* text;
    } cases[] = {
        {true, "Latitude Offset :-500 Meters.  Longtitude Offset :1000 Meters."},
        {false, "Latitude Offset :-1640 Feet.  Longtitude Offset :3281 Feet."},
    };
    for (const Case& c : cases) {
        LayoutApp t;
        t.app.vars.gDistFactor = c.metric ? kMetricDistFactor : 1.0;
        t.app.layoutEdit.XFactor = 0.2f;
        t.app.layoutEdit.YFactor = 0.1f;
        t.app.layoutEdit.Spread = 1.0f;
        // The first result is positive towards the south, so its sign is opposite to the latitude
        // in the readout.
        float south = 0, east = 0;
        MapToGUOffset(t.app, south, east, float(kCx + 1666.67), float(kCy + 833.335));
        EXPECT_EQ(t.status->last().text, QString::fromLatin1(c.text));
        EXPECT_EQ(t.status->last().colour, kButtonText);
        EXPECT_NEAR(south, 0.2, 1e-6);   // (0.5 - 0.1) / 2
        EXPECT_NEAR(east, 0.4, 1e-6);    // (1.0 - 0.2) / 2
    }
}

}  // namespace
