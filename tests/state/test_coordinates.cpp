#include "state/coordinates.h"

#include "commalocale.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace plotar {
namespace {

TEST(LatLonTextToDeg, ReadsBothFormsAndTheHemisphereLetter)
{
    // The result is degrees plus minutes / 60, negated for a capital S or W: "W0 07.65" gives -(0
    // + 7.65 / 60) = -0.1275.
    const std::pair<const char*, double> cases[] = {
        {"", 0},
        {"N51 30.25", 51 + 30.25 / 60},
        {"N51 30.2500", 51 + 30.25 / 60},   // converted form, four decimals
        {"S33 52.0", -(33 + 52.0 / 60)},
        {"W0 07.65", -0.1275},
        {"W00 07.65", -0.1275},             // shown form, two-digit degrees
        {"E100 30.0000", 100.5},
        {"w10 30", 10.5},                   // only capitals negate
        {"s10 30", 10.5},
        {"X5 30", 5.5},
        {"N 30", 0.5},                      // empty degrees read as 0
        {"N51  30.25", 51 + 30.25 / 60},    // a second blank is skipped
        {"N51 75", 52.25},                  // minutes are not limited to 60
        {"N0 00.00", 0},
        {"S0 30.00", -0.5},
        {"N51 60.0000", 52},
        {"N51 30,5", 51.5},                 // "," ends the minutes
    };
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(LatLonTextToDeg(QString::fromLatin1(text)), expected) << text;
}

TEST(LatLonTextToDeg, TextWithoutDegreesBeforeABlankIsRejected)
{
    // The blank must come after at least one character. "N 30" above passes with its blank second,
    // while " N51 30" fails because nothing stands before the first blank.
    for (const char* text : {"N51", " N51 30", "N", " "})
        EXPECT_THROW(LatLonTextToDeg(QString::fromLatin1(text)), std::invalid_argument) << text;
}

TEST(DegToLatLonText, WritesTheConvertedForm)
{
    struct Case {
        double value;
        bool latitude;
        const char* format;
        const char* expected;
    };
    // The sign moves into the letter, and the latitude flag picks N/S or E/W. For -0.1275 as a
    // longitude, 0.1275 * 60 = 7.65 gives "W0 07.6500". 51.9999995 leaves 59.99997 minutes, which
    // round to 60.0000 while the degrees stay 51.
    const Case cases[] = {
        {51.5, true, "00.0000", "N51 30.0000"},
        {-0.1275, false, "00.0000", "W0 07.6500"},
        {0, false, "00.0000", "E0 00.0000"},
        {0, true, "00.0000", "N0 00.0000"},
        {-5.25, true, "00.0000", "S5 15.0000"},
        {51.9999995, true, "00.0000", "N51 60.0000"},  // minutes are not carried
        {100.5, false, "00.0000", "E100 30.0000"},
        {-179.75, false, "00.0000", "W179 45.0000"},
        {51.5 + 0.015 / 60, true, "00.00", "N51 30.02"},    // 30.015: a half, away from zero
        {51.5 + 0.0125 / 60, true, "00.00", "N51 30.01"},
        {1.0 / 3, true, "00.0000", "N0 20.0000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DegToLatLonText(c.value, c.latitude, c.format), QLatin1String(c.expected)) << c.value;
}

TEST(DegToLatLonText, TextReadsBackToTheSameDegrees)
{
    // Four decimals round the minutes by at most 0.00005, which is 0.00005 / 60 degrees; 1e-12
    // allows for floating-point error. Each value runs with both flags, so 151.2093 must also
    // survive as a latitude.
    for (double v : {51.5, -0.1275, 48.8566, 2.3522, -33.8688, 151.2093, 0.0001, -89.99})
        for (bool lat : {true, false})
            EXPECT_NEAR(LatLonTextToDeg(DegToLatLonText(v, lat, "00.0000")), v, 0.00005 / 60 + 1e-12) << v;
}

TEST(ClampByte, LowBoundIsTestedFirst)
{
    struct Case {
        std::uint8_t value, low, high, expected;
    };
    // With 5 as low and 3 as high, 2 is below low and becomes 5 without then being cut to 3.
    const Case cases[] = {
        {7, 0, 4, 4}, {3, 0, 4, 3}, {0, 1, 3, 1}, {4, 0, 4, 4}, {255, 0, 1, 1},
        {2, 5, 3, 5},  // low above high: below low becomes low
        {9, 5, 3, 3},  // ... and above both becomes high
    };
    for (const auto& c : cases) {
        // ClampByte changes its argument as well as returning the result, so it works on a copy
        // and both are checked.
        std::uint8_t v = c.value;
        EXPECT_EQ(ClampByte(v, c.low, c.high), c.expected) << int(c.value);
        EXPECT_EQ(v, c.expected);
    }
}

TEST(CoordinatesUnderCommaLocale, TextsKeepThePoint)
{
    test::CommaLocale comma;
    // 0.5041666666 * 60 is just under 30.25 and rounds up to it at four decimals.
    EXPECT_EQ(DegToLatLonText(51.5041666666, true, "00.0000"), QStringLiteral("N51 30.2500"));
    EXPECT_DOUBLE_EQ(LatLonTextToDeg(u"N51 30.25"), 51 + 30.25 / 60);
}

TEST(IsCoordinateText, TakesTheFormsFilesHoldAndRefusesAnyOtherOrNoPlace)
{
    const std::string hundreds(300, '9');
    struct Case {
        std::string text;
        bool latitude;
        bool taken;
    } cases[] = {
        {"N51 30.0000", true, true},   {"S33 52.0", true, true},      {"W0 07.6500", false, true},
        {"E100 30.0000", false, true}, {"N50 60.00", true, true},     {"N51 30 ", true, true},
        {"N90 00.00", true, true},     {"W180 00.0000", false, true}, {"N51 30", true, true},
        {"N951 01.20", true, false},   {"Q51 01.20", true, false},    {"E01 01.20", true, false},
        {"Z01 01.20", false, false},   {"N01 01.20", false, false},   {"n51 30.25", true, false},
        {"N51 " + hundreds, true, false}, {"N1e400 00.00", true, false}, {"N51 1e400", true, false},
        {"N90 00.01", true, false},    {"E180 30.00", false, false},  {"N51 60.01", true, false},
        {"N51  30.25", true, false},   {"N 30.25", true, false},      {"N51", true, false},
        {"N51 30.25x", true, false},   {"N-51 30.25", true, false},   {"", true, false},
        {"N51 .5", true, false},
        // Long digit runs and leading zeros, on either side of the limits.
        {"N89 0060.0000", true, true},  {"N0000000000000000000090 00.0", true, true},
        {"N89 59.99999999999999999999", true, true},  {"N89 60.0000000000000000000000001", true, true},
        {"N0 0.00000000000000000000001", true, true}, {"N90000000000000000000 00.0", true, false},
        {"N18446744073709551617 00.0", true, false},  {"N89 60.0001", true, false},
        {"E179 60.00000000001", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsCoordinateText(QString::fromStdString(c.text), c.latitude), c.taken) << c.text;
}

}  // namespace
}  // namespace plotar
