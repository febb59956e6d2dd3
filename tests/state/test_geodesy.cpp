#include "state/geodesy.h"

#include "commalocale.h"
#include "support/recorders.h"

#include <gtest/gtest.h>

#include <cmath>

namespace plotar {
namespace {

// Reference formulas written independently of the code under test: the haversine distance and
// the atan2 form of the destination point with a compass bearing, both on the same sphere
// (pi as 3.141593, 68 miles to the degree).
constexpr double kPi = 3.141593;
constexpr double kRad = kPi / 180;

// Gives the arc between the points in degrees, which the caller multiplies by 68 for miles. The
// longitude difference needs no folding: from -170 to 170 it is 340 degrees, and the squared sine
// of its half equals that for 20 degrees.
double HaversineDegrees(double lat1, double lon1, double lat2, double lon2)
{
    const double dLat = (lat2 - lat1) * kRad;
    const double dLon = (lon2 - lon1) * kRad;
    const double a = std::pow(std::sin(dLat / 2), 2) +
                     std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::pow(std::sin(dLon / 2), 2);
    return 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a)) / kRad;
}

// The compass bearing travelled is 180 degrees minus the course; the half turn is taken exactly.
void Destination(double lat1, double lon1, double arcDegrees, double course, double& lat, double& lon)
{
    const double p1 = lat1 * kRad, l1 = lon1 * kRad, d = arcDegrees * kRad;
    // The true half turn comes from acos(-1), while the course is converted with the shorter pi.
    // Course 0 thus points due south, and course 90 gives a quarter turn, which is east.
    const double b = std::acos(-1.0) - course * kRad;
    const double p2 = std::asin(std::sin(p1) * std::cos(d) + std::cos(p1) * std::sin(d) * std::cos(b));
    const double l2 = l1 + std::atan2(std::sin(b) * std::sin(d) * std::cos(p1), std::cos(d) - std::sin(p1) * std::sin(p2));
    lat = p2 / kRad;
    lon = l2 / kRad;
}

// The reference `app` is bound to a member of `t`, so `t` must stay declared before it. Tests call
// setMetric first, because changing the option alone does not update the factor and captions.
struct Units : ::testing::Test {
    test::TestApp t;
    App& app = t.app;
    void setMetric(bool on)
    {
        app.vars.gMetric = on;
        ApplyUnitModel(app);
    }
};

TEST_F(Units, UnitModelFollowsTheOption)
{
    setMetric(true);
    // The factor is a single-precision constant held in a double. Comparing with the plain double
    // 1.6093636 would fail, so the expected value passes through float too.
    EXPECT_EQ(app.vars.gDistFactor, double(1.6093636f));
    EXPECT_EQ(app.vars.gDistUnit, QStringLiteral("Km."));
    EXPECT_EQ(app.frm.lblSpeed.caption(), QStringLiteral("Km."));
    setMetric(false);
    EXPECT_EQ(app.vars.gDistFactor, 1.0);
    EXPECT_EQ(app.vars.gDistUnit, QStringLiteral("Mi."));
    EXPECT_EQ(app.frm.lblSpeed.caption(), QStringLiteral("Kts."));
}

// One degree along a meridian is 68 miles, or 68 * 1.6093636 = 109.4367 km. Equal points must give
// exactly zero, with no rounding residue.
TEST_F(Units, DistanceAlongAMeridianAndToItself)
{
    setMetric(false);
    EXPECT_EQ(GetDistance(app, 51, 0, 51, 0), 0.0f);
    EXPECT_FLOAT_EQ(GetDistance(app, 51, 0, 52, 0), 68.0f);
    setMetric(true);
    EXPECT_FLOAT_EQ(GetDistance(app, 51, 0, 52, 0), 68.0f * 1.6093636f);
    EXPECT_NEAR(GetDistance(app, 51, 0, 52, 0), 109.4367f, 0.00005);
}

TEST_F(Units, DistanceAgreesWithHaversine)
{
    setMetric(false);
    struct Case {
        float lat1, lon1, lat2, lon2;
    };
    const Case cases[] = {
        {51.5074f, -0.1278f, 48.8566f, 2.3522f},   // London to Paris
        {50.8f, -1.1f, 50.9f, -1.0f},             // a short hop
        {0, 0, 0, 90},
        {-33.87f, 151.21f, 51.51f, -0.13f},
        {60, -170, 60, 170},                      // across the date line
    };
    for (const auto& c : cases) {
        const double expected = HaversineDegrees(c.lat1, c.lon1, c.lat2, c.lon2) * 68.0;
        // The tolerance grows with the distance, as float results lose absolute precision. A
        // quarter circle is 90 * 68 = 6120 miles and may be off by about 0.012; the fixed 1e-4
        // keeps short hops from being held to almost nothing.
        EXPECT_NEAR(GetDistance(app, c.lat1, c.lon1, c.lat2, c.lon2), expected, expected * 2e-6 + 1e-4)
            << c.lat1 << " " << c.lon1;
    }
}

// An arc cosine is NaN for arguments outside -1 to 1, so both ends of that range are tried.
// Opposite points must give 180 * 68 = 12240 miles.
TEST_F(Units, DistanceIsNeverNaN)
{
    setMetric(false);
    // Opposite points: rounding may put the cosine a hair below -1.
    const float d = GetDistance(app, 0, 0, 0, 180);
    EXPECT_FALSE(std::isnan(d));
    EXPECT_NEAR(d, 180 * 68.0f, 0.01);
    // Nearly identical points: the cosine rounds to 1 or just below.
    const float near = GetDistance(app, 51.0f, 1.0f, 51.0f, 1.0000001f);
    EXPECT_FALSE(std::isnan(near));
    EXPECT_GE(near, 0.0f);
    // The two longitudes are neighbouring float values, so the true distance is far below this
    // bound; the rest is room for rounding.
    EXPECT_LT(near, 0.01f);
}

// Distance counts 60 to the degree, so 60 from latitude 51 on course 0 ends at 50 and on course
// 180 at 52. Courses 90 and 270 go east and west as on a compass.
TEST(CalcDestPoint, CourseIsTurnedAgainstTheCompass)
{
    double lat = 0, lon = 0;
    CalcDestPoint(lat, lon, 51, 0, 60, 0);
    EXPECT_NEAR(lat, 50, 1e-9);
    EXPECT_EQ(lon, 0);
    CalcDestPoint(lat, lon, 51, 0, 60, 180);
    EXPECT_NEAR(lat, 52, 1e-9);
    EXPECT_NEAR(lon, 0, 1e-5);  // a half turn of 3.141593 is not quite one: a drift below a metre
    CalcDestPoint(lat, lon, 51, 0, 60, 90);
    EXPECT_GT(lon, 0);
    CalcDestPoint(lat, lon, 51, 0, 60, 270);
    EXPECT_LT(lon, 0);
    // With no distance the start comes back whatever the course is.
    CalcDestPoint(lat, lon, 51.25, -1.5, 0, 123);
    EXPECT_DOUBLE_EQ(lat, 51.25);
    EXPECT_DOUBLE_EQ(lon, -1.5);
}

TEST(CalcDestPoint, AgreesWithTheBearingFormula)
{
    struct Case {
        double lat1, lon1;
        float dist, course;
    };
    const Case cases[] = {
        {51, 0, 60, 90}, {51, 0, 60, 30}, {51, 0, 30, 135}, {50.5, -1.2f, 5.5f, 200},
        {50.5, -1.2f, 12, 270}, {48.85, 2.35, 100, 330}, {-33.9, 151.2, 45, 60},
    };
    for (const auto& c : cases) {
        double lat = 0, lon = 0, refLat = 0, refLon = 0;
        CalcDestPoint(lat, lon, c.lat1, c.lon1, c.dist, c.course);
        // The reference takes its arc in degrees, hence the division by 60; the function under
        // test takes the distance itself.
        Destination(c.lat1, c.lon1, c.dist / 60.0, c.course, refLat, refLon);
        EXPECT_NEAR(lat, refLat, 1e-7) << c.course;
        EXPECT_NEAR(lon, refLon, 1e-7) << c.course;
    }
}

// At a pole the cosine of the latitude is practically zero and longitude loses its meaning. The
// test therefore asks only that the results are numbers, not which ones.
TEST(CalcDestPoint, NoNaNAtPolesOrOnTheMeridian)
{
    for (float course : {0.0f, 90.0f, 180.0f, 270.0f, 45.0f}) {
        for (double lat1 : {89.9, 90.0, -90.0, 0.0, 51.0}) {
            double lat = 0, lon = 0;
            CalcDestPoint(lat, lon, lat1, 3, 60, course);
            EXPECT_FALSE(std::isnan(lat)) << lat1 << " " << course;
            EXPECT_FALSE(std::isnan(lon)) << lat1 << " " << course;
        }
    }
}

// At most one turn is added or subtracted, and 0 becomes 360. Inputs above -360 and up to 720 end
// above 0 and at most 360; beyond that the result stays outside, as 725 gives 365.
TEST(NormalizeHeading, FoldsOneStepOnly)
{
    const std::pair<double, double> cases[] = {
        {0, 360}, {360, 360}, {-90, 270}, {370, 10}, {725, 365}, {-360, 0}, {720, 360},
        {0.5, 0.5}, {360.5, 0.5}, {-0.25, 359.75},
    };
    for (const auto& [in, out] : cases) {
        // The value is changed in place and also returned, for double and float alike. The table
        // holds only numbers that a float represents exactly, so exact comparison works for both.
        double d = in;
        EXPECT_EQ(NormalizeHeading(d), out) << in;
        EXPECT_EQ(d, out);
        float f = float(in);
        EXPECT_EQ(NormalizeHeading(f), float(out)) << in;
        EXPECT_EQ(f, float(out));
    }
    EXPECT_EQ(NormalizeHeading(90.0 + 300.0), 30);
}

// Degrees are padded to two digits and minutes rounded to the given format, with halves going away
// from zero: 30.125 becomes 30.13. Rounding never carries into the degrees, so 59.999 becomes
// 60.00.
TEST(FormatLatLonMinutes, TwoDigitDegreesAndTheGivenMinutes)
{
    struct Case {
        const char* in;
        const char* format;
        const char* out;
    };
    const Case cases[] = {
        {"N51 30.2", "00.00", "N51 30.20"},
        {"W0 5.5", "00.00", "W00 05.50"},
        {"  N51 30.2", "00.00", "N51 30.20"},
        {"N51 59.999", "00.00", "N51 60.00"},
        {"N51 30.125", "00.00", "N51 30.13"},
        {"N51 30.1250", "00.00", "N51 30.13"},
        {"W0 07.6500", "00.00", "W00 07.65"},
        {"N51 30.2", "00.0000", "N51 30.2000"},
        {"E100 30.0000", "00.00", "E100 30.00"},  // all three degree digits kept
        {"N5 30", "00.00", "N05 30.00"},
        {"N51", "00.00", "N51 00.00"},             // no blank: no minutes
        {"", "00.00", "00 00.00"},
    };
    for (const auto& c : cases) {
        QString text = QString::fromLatin1(c.in);
        EXPECT_EQ(FormatLatLonMinutes(text, c.format), QLatin1String(c.out)) << c.in;
        EXPECT_EQ(text, QLatin1String(c.out)) << "stored back: " << c.in;
    }
    // A const text cannot be written back to, so here the formatted text exists only as the return
    // value.
    const QString fixed = QStringLiteral("S33 52");
    EXPECT_EQ(FormatLatLonMinutes(fixed, "00.00"), QStringLiteral("S33 52.00"));
    EXPECT_EQ(fixed, QStringLiteral("S33 52"));
}

// A text already in the form asked for comes back as it is, for every degree and every minute the
// form can hold; texts near that form still change.
TEST(FormatLatLonMinutes, ATextInTheFormAskedForStaysAsItIs)
{
    for (const char* letter : {"N", "S", "E", "W"})
        for (int degrees : {0, 5, 10, 51, 89, 90, 100, 179, 180})
            for (int hundredths = 0; hundredths < 6000; ++hundredths) {
                const QString text = QStringLiteral("%1%2 %3.%4")
                                         .arg(QLatin1String(letter))
                                         .arg(degrees, 2, 10, QLatin1Char('0'))
                                         .arg(hundredths / 100, 2, 10, QLatin1Char('0'))
                                         .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
                ASSERT_EQ(FormatLatLonMinutes(text, "00.00"), text);
                const QString longer = text + QStringLiteral("%1").arg(hundredths % 97, 2, 10, QLatin1Char('0'));
                ASSERT_EQ(FormatLatLonMinutes(longer, "00.0000"), longer);
            }
    const struct {
        const char* in;
        const char* format;
        const char* out;
    } near[] = {
        {"N051 30.25", "00.00", "N51 30.25"},   // a leading zero in three degree digits
        {"N51 030.25", "00.00", "N51 30.25"},
        {"N51 30.250", "00.00", "N51 30.25"},
        {"N51 30.2500", "00.00", "N51 30.25"},
        {"N51 30.25", "00.0000", "N51 30.2500"},
        {"N51 30.25 ", "00.00", "N51 30.25"},
        {"N51  30.25", "00.00", "N51 30.25"},
        {"N1 30.25", "00.00", "N01 30.25"},
        {"N51 3.25", "00.00", "N51 03.25"},
        {"X51 30.25", "00.00", "X51 30.25"},
    };
    for (const auto& c : near)
        EXPECT_EQ(FormatLatLonMinutes(QString::fromLatin1(c.in), c.format), QLatin1String(c.out)) << c.in;
}

struct Speeds : Units {
    WaypointRecord& point(int path, int slot) { return app.mission.WaypointRec[std::size_t(path)][std::size_t(slot)]; }
};

TEST_F(Speeds, ConvertsEveryHeldSpeedBothWays)
{
    // At 1.852 km to the knot, 400 gives 740.8, rounded to 741. A result too large for 16 bits
    // stops at 32767, as 20000 would give 37040, and a negative speed stays as it is.
    const std::pair<std::int16_t, std::int16_t> knotsToKmh[] = {
        {100, 185}, {0, 0}, {1, 2}, {400, 741}, {-5, -5}, {20000, 32767},
    };
    // Spread over paths and slots, so every slot of the table is visited.
    auto where = [&](int i) -> WaypointRecord& { return point(i % kPathSlots, (i * 7) % kPointSlots); };
    for (int i = 0; i < 6; ++i)
        where(i).WPSpeed = knotsToKmh[i].first;
    // The option names the unit to convert to. Each call converts the stored numbers again, so it
    // belongs after a change of the option and not after every setting of it.
    app.vars.gMetric = true;
    ConvertSpeedUnits(app);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(where(i).WPSpeed, knotsToKmh[i].second) << knotsToKmh[i].first;
    app.vars.gMetric = false;
    ConvertSpeedUnits(app);
    EXPECT_EQ(point(0, 0).WPSpeed, 100);   // 185 km/h back to 100 knots
    EXPECT_EQ(point(1, 7).WPSpeed, 0);
    EXPECT_EQ(point(3, 4).WPSpeed, 400);
    EXPECT_EQ(point(16, 16).WPSpeed, 0);
    EXPECT_EQ(ConvertSpeed(32767, true), 32767);
    EXPECT_EQ(ConvertSpeed(741, false), 400);
}

// With no rows in the point list there is no point to show, so the table is converted but the box
// keeps its text.
TEST_F(Speeds, EmptyPointListLeavesTheSpeedBoxAlone)
{
    app.frm.txtSpeed.setText(QStringLiteral("55"));
    point(0, 1).WPSpeed = 100;
    app.vars.gMetric = true;
    ConvertSpeedUnits(app);
    EXPECT_EQ(point(0, 1).WPSpeed, 185);
    EXPECT_EQ(app.frm.txtSpeed.text(), QStringLiteral("55"));
}

TEST_F(Speeds, SpeedBoxIsFilledWithoutCopyingToASelectedRange)
{
    // The speed box's handler stores its text into every selected row while the gate is open.
    auto& f = app.frm;
    app.vars.gCurPath = 2;
    for (int s = 1; s <= 3; ++s) {
        f.lstPoints.addItem(QStringLiteral("row"));
        f.lstPointsExtended.addItem(QStringLiteral("row"));
        point(2, s).WPSpeed = std::int16_t(100 * s);
    }
    for (int r = 0; r < 3; ++r)
        f.lstPointsExtended.setSelected(r, true);
    f.lstPoints.setListIndex(0);
    app.vars.gPointsList = &f.lstPointsExtended;
    int stored = 0;
    auto wired254 = f.txtSpeed.onChange([&] {
        if (!app.gates.gEventsOn)
            return;
        for (int r : app.vars.gPointsList->selectedRows())
            point(2, r + 1).WPSpeed = std::int16_t(f.txtSpeed.text().toInt()), ++stored;
    });
    // The gate is opened before the call, so `stored` can stay 0 only if ConvertSpeedUnits closes
    // it while filling the box. Otherwise the text 185 would overwrite the 370 and 556 of the
    // other two selected rows.
    app.gates.gEventsOn = true;
    app.vars.gMetric = true;
    ConvertSpeedUnits(app);
    EXPECT_EQ(f.txtSpeed.text(), QStringLiteral("185"));
    EXPECT_EQ(stored, 0);
    EXPECT_EQ(point(2, 1).WPSpeed, 185);
    EXPECT_EQ(point(2, 2).WPSpeed, 370);
    EXPECT_EQ(point(2, 3).WPSpeed, 556);
    EXPECT_TRUE(app.gates.gEventsOn);  // the gate is open again afterwards
}

// In a locale with a decimal comma both reading "30.125" and writing the result must still use a
// point.
TEST(GeodesyUnderCommaLocale, MinutesKeepThePoint)
{
    test::CommaLocale comma;
    QString text = QStringLiteral("N51 30.125");
    EXPECT_EQ(FormatLatLonMinutes(text, "00.00"), QStringLiteral("N51 30.13"));
}

}  // namespace
}  // namespace plotar
