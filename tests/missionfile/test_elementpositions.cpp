/*
 * Pins down how a ground unit's offset from its layout's base becomes coordinate texts and a
 * heading. The base is set first, from two texts and the heading then in gRwyROT; each unit is
 * calculated from it afterwards, with the results left in fields of the App. The remaining tests
 * check the conversions between offsets, metres and degrees alone, and compare the quick
 * coordinate writer with the general one.
 */
#include "missionfile/elementpositions.h"

#include "state/coordinates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace plotar;

namespace {

struct Position {
    const char* baseLat;
    const char* baseLon;
    double baseHeading;
    float x, y;
    const char* lat;
    const char* lon;
};

TEST(CalcGUUnitPosition, PositionsOfTheFormat)
{
    // Offsets are minutes of latitude, x to the north and y to the east at heading 0. An x of 60
    // is one degree, N51 to N52. A y of 60 covers more longitude, 60 / cos 51° = 95.34 minutes, or
    // E1 35.3409. The cosine is taken midway between base and unit, which is why 1, 1 gives 1.5893
    // and not 1.5890.
    const Position cases[] = {
        {"N51 00.0000", "E0 00.0000", 0, 60, 0, "N52 00.0000", "E0 00.0000"},
        {"N51 00.0000", "E0 00.0000", 0, 0, 60, "N51 00.0000", "E1 35.3409"},
        {"N51 00.0000", "E0 00.0000", 0, 1, 1, "N51 01.0000", "E0 01.5893"},
        // With pi as 3.1415927 the cosine of 90 degrees is a hair below 0, so the latitude falls
        // just short of 51 and its minutes round to 60.
        {"N51 00.0000", "E0 00.0000", 90, 60, 0, "N50 60.0000", "E1 35.3409"},
        {"N51 30.0000", "W1 00.0000", 0, 1.5f, -2, "N51 31.5000", "W1 03.2137"},
        // A turn of 180 puts a unit north of the base south of it; 270 puts one east of it north.
        {"N51 00.0000", "E0 00.0000", 180, 1, 0, "N50 59.0000", "W0 00.0000"},
        {"N51 00.0000", "E0 00.0000", 270, 0, 1, "N51 01.0000", "E0 00.0000"},
        {"S33 52.0000", "E151 12.0000", 0, -1, 0, "S33 53.0000", "E151 12.0000"},
    };
    for (const Position& c : cases) {
        App app;
        // The heading has to be in place before the base is set, because the turn is worked out
        // there.
        app.vars.gRwyROT = c.baseHeading;
        SetGUBasePosition(app, QLatin1String(c.baseLat), QLatin1String(c.baseLon));
        CalcGUUnitPosition(app, 0, c.x, c.y);
        EXPECT_EQ(app.vars.gGULatStr, QLatin1String(c.lat)) << c.baseLat << " " << c.baseHeading << " " << c.x << "," << c.y;
        EXPECT_EQ(app.vars.gGULonStr, QLatin1String(c.lon)) << c.baseLat << " " << c.baseHeading << " " << c.x << "," << c.y;
    }
}

TEST(CalcGUUnitPosition, UnitHeadingFollowsTheBaseHeadingOnly)
{
    const struct {
        double base, unit, heading;
    } cases[] = {
        {270, 180, 90}, {359.6, 0, -0.4}, {360, 0, 0}, {359.4, 0, 359.4}, {0, -10, -10},
        {0, -400, -40}, {0, 720, 0}, {245, 90, 335}, {0, 539.5, 179.5}, {0, 540.5, 180.5},
    };
    for (const auto& c : cases) {
        App app;
        app.vars.gRwyROT = c.base;
        SetGUBasePosition(app, QStringLiteral("N51 00.0000"), QStringLiteral("E0 00.0000"));
        CalcGUUnitPosition(app, c.unit, 0, 0);
        EXPECT_NEAR(app.elementGeometry.gElemHeading, c.heading, 1e-9) << c.base << " + " << c.unit;
    }
}

TEST(CalcGUUnitPosition, TheBaseHoldsForEveryUnitOfALayout)
{
    // Changing gRwyROT after the base was set turns nothing already set; the unit heading reads it.
    App app;
    app.vars.gRwyROT = 90;
    SetGUBasePosition(app, QStringLiteral("N51 00.0000"), QStringLiteral("E0 00.0000"));
    app.vars.gRwyROT = 0;
    CalcGUUnitPosition(app, 10, 60, 0);
    EXPECT_EQ(app.vars.gGULonStr, QStringLiteral("E1 35.3409"));
    EXPECT_EQ(app.elementGeometry.gElemHeading, 10);
    // The tolerance is fine enough to tell this shortened pi from the full one, which would differ
    // by about 2e-8.
    EXPECT_NEAR(app.elementGeometry.gElemRotRad, 0.5 * 3.1415927, 1e-12);
}

TEST(SetGUBasePosition, EmptyTextsAreZeroAndBadTextsFail)
{
    App app;
    SetGUBasePosition(app, QString(), QString());
    EXPECT_EQ(app.elementGeometry.gElemBaseLat, 0);
    EXPECT_EQ(app.elementGeometry.gElemBaseLon, 0);
    CalcGUUnitPosition(app, 0, 0, 0);
    EXPECT_EQ(app.vars.gGULatStr, QStringLiteral("N0 00.0000"));
    // Both bad texts lack the minutes; the second also begins with a space.
    EXPECT_THROW(SetGUBasePosition(app, QStringLiteral("N51"), QStringLiteral("E0 00.0000")), std::invalid_argument);
    EXPECT_THROW(SetGUBasePosition(app, QStringLiteral("N51 00.0000"), QStringLiteral(" E0")), std::invalid_argument);
}

TEST(ElementGeometry, MetresAndDegrees)
{
    double north = 0, east = 0;
    OffsetToMetres(1, 1, north, east);
    EXPECT_DOUBLE_EQ(north, 111171.83);
    // The cosine is that of half the northward offset, 0.5 degrees, while the way back below
    // starts from latitude 60 and uses 60.5.
    EXPECT_DOUBLE_EQ(east, std::cos(0.5 * 3.1415927 / 180) * 111171.83);
    double lat = 0, lon = 0;
    MetresToLatLon(60, 10, 111171.83, 111171.83, lat, lon);
    EXPECT_DOUBLE_EQ(lat, 61);
    EXPECT_DOUBLE_EQ(lon, 10 + 1 / std::cos(60.5 * 3.1415927 / 180));
}

}  // namespace

namespace {

TEST(WriteUnitCoordinate, GivesTheTextsOfTheGeneralConversion)
{
    // Ordinary positions, minutes that round to 60, exact and near halves of the fourth decimal,
    // and values beyond the fast form's range.
    std::vector<double> values = {0, -0.0, 51.5, -0.1275, 51.9999995, 179.99999999, 1e-12, -1e-12,
                                  0.00000083333333333, 50.5 + 0.00025 / 60, 33000.5, 1e12, -1e300};
    // A degree has 600000 ten-thousandths of a minute, so each value lies halfway between two
    // printable texts: m = 7 is 0.00075 minutes, between 0.0007 and 0.0008.
    for (int m = 0; m < 600000; m += 7)
        values.push_back(51 + (m + 0.5) / 600000.0);
    std::uint64_t seed = 12345;
    for (int i = 0; i < 200000; ++i) {
        // Unsigned overflow wraps, so the sequence is the same everywhere. The upper 53 bits
        // become a fraction from 0 up to 1, then an angle from -180 up to 180.
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        values.push_back((double(seed >> 11) / double(1ull << 53) - 0.5) * 360);
    }
    // One string serves every call and starts with other text, so leftovers of a longer earlier
    // result would show.
    QString text = QStringLiteral("reused");
    for (double v : values)
        for (bool latitude : {true, false}) {
            WriteUnitCoordinate(text, v, latitude);
            ASSERT_EQ(text, DegToLatLonText(v, latitude, "00.0000")) << v;
        }
}

}  // namespace
