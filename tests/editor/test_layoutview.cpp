#include "editor/layoutview.h"

#include "maps/layoutgeometry.h"
#include "state/catalogue.h"
#include "state/catalogue_fixture.h"
#include "support/recorders.h"

#include <gtest/gtest.h>

using namespace plotar;

namespace {

// Layout 1: one unit 1 km north (key 10) and one 0.5 km east (key 11), both "Barn"; layout 2 has
// no units; layout 3 has one unit of each of 17 types.
QString Rows()
{
    QString sql = QStringLiteral(R"(
INSERT INTO GrndNames (ID, LayoutName, GUType) VALUES (1, 'Farm', 1), (2, 'Empty', 1), (3, 'Many', 1);
INSERT INTO GrndTypes (ID, UnitType, XOffset, YOffset, UnitKey) VALUES (1, 4000, 1.0, 0.0, 10), (1, 4000, 0.0, 0.5, 11);
)");
    // The first arg fills %1 in both statements, so each unit row matches the type added just
    // before it. Names run from Type A for 4000 to Type Q for 4016, and the units stand 10 m apart
    // going east.
    for (int i = 0; i < 17; ++i)
        sql += QStringLiteral("INSERT INTO Stationary (UnitType, FullName, StationaryName) VALUES (%1, 'Type %2', 't');\n"
                              "INSERT INTO GrndTypes (ID, UnitType, XOffset, YOffset) VALUES (3, %1, 0.01, %3);\n")
                   .arg(4000 + i)
                   .arg(QChar('A' + i))
                   .arg(0.01 * i);
    return sql;
}

struct ViewApp : test::TestApp {
    ViewApp() : catalogue(Rows())
    {
        test::OpenFixtureCatalogue(app, catalogue.path);
        app.frm.mapGroundUnits.resize(9100, 5390);
        app.vars.gRwyROT = 360;
        app.layoutEdit.gGUZoom = 1;
        app.layoutEdit.gEditLayoutID = 1;
    }
    std::vector<DrawOp> ops(DrawOp::Kind kind) const
    {
        std::vector<DrawOp> out;
        for (const DrawOp& op : app.frm.mapGroundUnits.drawing())
            if (op.kind == kind)
                out.push_back(op);
        return out;
    }
    std::vector<DrawOp> units() const
    {
        std::vector<DrawOp> out;
        for (const DrawOp& op : ops(DrawOp::Kind::Circle))
            if (op.radius == 36 || op.radius == 64)
                out.push_back(op);
        return out;
    }
    test::FixtureCatalogue catalogue;
};

// Half of the 9100 by 5390 canvas set in ViewApp; the two must be changed together.
constexpr double kCx = 4550, kCy = 2695;

TEST(LayoutView, UnitsAreTurnedSpreadAndShifted)
{
    struct Case {
        int quarters;
        float spread, xFactor, yFactor, zoom;
        QPointF north, east;  // the two units
    };
    const double k = 1666.67;
    // Spread 1 doubles the distances from the centre. In the last case zoom 2 scales offsets and
    // shift alike: the north unit lands at x = 4550 + 0.1 * 3333.34 = 4883.3 and y = 2695 - 1.2 *
    // 3333.34 = -1305, above the canvas but still drawn.
    const Case cases[] = {
        {0, 0, 0, 0, 1, {kCx, kCy - k}, {kCx + k / 2, kCy}},
        {1, 0, 0, 0, 1, {kCx + k, kCy}, {kCx, kCy + k / 2}},
        {0, 1, 0, 0, 1, {kCx, kCy - 2 * k}, {kCx + k, kCy}},
        {0, 0, 0.1f, -0.2f, 2, {kCx + 0.1 * 2 * k, kCy - 1.2 * 2 * k}, {kCx + 0.6 * 2 * k, kCy - 0.2 * 2 * k}},
    };
    for (const Case& c : cases) {
        // A fresh application for each case, so no turn, spread or shift carries over from the one
        // before.
        ViewApp t;
        auto& s = t.app.layoutEdit;
        s.gGUQuarterTurns = std::int16_t(c.quarters);
        s.Spread = c.spread;
        s.XFactor = c.xFactor;
        s.YFactor = c.yFactor;
        s.gGUZoom = c.zoom;
        DrawGU(t.app);
        const auto u = t.units();
        ASSERT_EQ(u.size(), 2u);
        EXPECT_NEAR(u[0].a.x(), c.north.x(), 0.01) << c.quarters;
        EXPECT_NEAR(u[0].a.y(), c.north.y(), 0.01) << c.quarters;
        EXPECT_NEAR(u[1].a.x(), c.east.x(), 0.01) << c.quarters;
        EXPECT_NEAR(u[1].a.y(), c.east.y(), 0.01) << c.quarters;
        // The cursor cross is centred on the shifted centre.
        const auto lines = t.ops(DrawOp::Kind::Line);
        ASSERT_GE(lines.size(), 2u);
        // The first line is the upright stroke of the cross: either end gives the centre's x, and
        // the middle of its two ends gives the y.
        EXPECT_NEAR(lines[0].a.x(), kCx + c.xFactor * k * c.zoom, 0.01);
        EXPECT_NEAR((lines[0].a.y() + lines[0].b.y()) / 2, kCy + c.yFactor * k * c.zoom, 0.01);
    }
}

TEST(LayoutView, TheChosenUnitIsFoundByItsKey)
{
    ViewApp t;
    t.app.layoutEdit.gSelGUKey = 11;
    DrawGU(t.app);
    const auto u = t.units();
    ASSERT_EQ(u.size(), 2u);
    EXPECT_EQ(u[0].radius, 36);
    EXPECT_EQ(u[1].radius, 64);
    t.app.layoutEdit.gSelGUKey = 0;
    DrawGU(t.app);
    // This also needs DrawGU to start the drawing afresh. If it appended, index 1 would still be
    // the circle of radius 64 from the first call.
    EXPECT_EQ(t.units()[1].radius, 36);
}

TEST(LayoutView, AnEmptyLayoutDrawsItsFrameWithoutUnits)
{
    ViewApp t;
    t.app.layoutEdit.gEditLayoutID = 2;
    // Shown beforehand so that the check below proves DrawGU hides it.
    t.app.frm.picAC.show();
    EXPECT_NO_THROW(DrawGU(t.app));
    EXPECT_TRUE(t.units().empty());
    EXPECT_EQ(t.ops(DrawOp::Kind::Text).size(), 4u);  // the headings, no legend
    EXPECT_FALSE(t.app.frm.picAC.shown());
}

TEST(LayoutView, SeventeenTypesTakeThePaletteRoundAgain)
{
    ViewApp t;
    t.app.layoutEdit.gEditLayoutID = 3;
    DrawGU(t.app);
    const auto u = t.units();
    ASSERT_EQ(u.size(), 17u);
    // Sixteen colours are handed out, the odd indexes downwards from 15 and then the even ones
    // from 14 to 0. The seventeenth type starts again at 15.
    const int expected[] = {15, 13, 11, 9, 7, 5, 3, 1, 14, 12, 10, 8, 6, 4, 2, 0, 15};
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(u[std::size_t(i)].fill, LegendPalette(expected[i])) << i;
    // One legend row per type, in the type's colour, with its name.
    QStringList legend;
    for (const DrawOp& op : t.ops(DrawOp::Kind::Text))
        if (op.text.startsWith(QStringLiteral("Type ")))
            legend << op.text;
    EXPECT_EQ(legend.size(), 17);
    EXPECT_EQ(legend.front(), QStringLiteral("Type A"));
    EXPECT_EQ(legend.back(), QStringLiteral("Type Q"));
    int legendCircles = 0;
    for (const DrawOp& op : t.ops(DrawOp::Kind::Circle))
        if (op.radius == 48) {
            // The counter is also the index into expected, so legend rows must come in the same
            // order as the units.
            EXPECT_EQ(op.fill, LegendPalette(expected[legendCircles]));
            ++legendCircles;
        }
    EXPECT_EQ(legendCircles, 17);
}

TEST(LayoutView, AirfieldsDrawTheirRunways)
{
    ViewApp t;
    auto& f = t.app.frm;
    t.app.layoutEdit.GUType = 3;
    f.btnX.setValue(10);
    DrawGU(t.app);
    std::vector<DrawOp> wide;
    // Width 2 sets the runways apart from the thinner or thicker lines in the same drawing.
    for (const DrawOp& op : t.ops(DrawOp::Kind::Line))
        if (op.lineWidth == 2)
            wide.push_back(op);
    ASSERT_EQ(wide.size(), 3u);
    EXPECT_EQ(wide[0].a, QPointF(kCx, kCy + 860));
    EXPECT_EQ(wide[1].a, QPointF(3466, 2100));
    EXPECT_EQ(wide[1].b, QPointF(4870, 3180));
    EXPECT_EQ(wide[2].a, QPointF(3210, 2848));
    EXPECT_EQ(f.picAC.left(), kCx - f.picAC.width() / 2);
    EXPECT_EQ(f.picAC.top(), kCy + 560);

    t.app.layoutEdit.GUType = 2;
    f.btnX.show();
    DrawGU(t.app);
    EXPECT_FALSE(f.btnX.shown());
}

// DrawGU shows no message of its own here; a caller has to be ready to catch CatalogueError.
TEST(LayoutView, AFailingCatalogueIsThrownToTheCaller)
{
    ViewApp t;
    CloseDatabase(t.app);
    EXPECT_THROW(DrawGU(t.app), CatalogueError);
}

}  // namespace
