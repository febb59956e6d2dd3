/*
 * Pins down how numbers become text, how text becomes numbers, and how values are rounded and
 * clamped. Tables of exact cases fix the rules at the edges, and two runs over random values
 * compare the results with the standard library's exact conversions. The last tests repeat a few
 * conversions while a locale with a decimal comma is in force, because the texts must keep the
 * point on every machine.
 */
#include "state/numbers.h"

#include "commalocale.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace plotar {
namespace {

// One row of the table below: the value, the format pattern and the exact text it must give.
struct FixedCase {
    double value;
    const char* pattern;
    const char* expected;
};

TEST(FormatFixed, WritesEveryFormatWithHalvesAwayFromZero)
{
    // Halves are judged on the decimal number as written, not on its binary value: 1.005 is stored
    // slightly below the half, yet gives 01.01. Zeros in a pattern force digits and a # does not,
    // so "##00" turns 5 into 05 but leaves 123 whole, and "0.##" writes 1234.5 without a trailing
    // zero. The sign is decided after rounding, which is why -0.04 becomes 0.0 with one decimal.
    const FixedCase cases[] = {
        {0, "###0.0", "0.0"},
        {90, "###0.0", "90.0"},
        {-0.4, "###0.0", "-0.4"},
        {-0.04, "###0.0", "0.0"},       // rounds to zero: no sign
        {12345.65, "###0.0", "12345.7"},
        {0, "###0.000", "0.000"},
        {180, "###0.000", "180.000"},
        {0.0005, "###0.000", "0.001"},
        {-0.0005, "###0.000", "-0.001"},
        {30.125, "00.00", "30.13"},     // exact binary tie
        {1.005, "00.00", "01.01"},      // 1.00499999... in binary, 1.005 as written
        {2.675, "0.00", "2.68"},
        {7.65, "00.00", "07.65"},
        {0.1275 * 60, "00.0000", "07.6500"},
        {59.99997, "00.0000", "60.0000"},  // no carry into the degrees
        {59.995, "00.00", "60.00"},
        {0.03125, "00.0000", "00.0313"},
        {-30.125, "00.00", "-30.13"},
        {9.995, "0.00", "10.00"},         // carry adds a digit
        {0.995, "0.00", "1.00"},
        {0.006, "0.00", "0.01"},
        {0.0049, "0.00", "0.00"},
        {1e-9, "00.0000", "00.0000"},
        {5, "##00", "05"},
        {123, "##00", "123"},
        {2.5, "##00", "03"},
        {-2.5, "##00", "-03"},
        {7, "000", "007"},
        {0.5, "0", "1"},
        {1.4999, "0", "1"},
        {123456789.0, "0", "123456789"},
        {1234.5, "0.##", "1234.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.pattern), QLatin1String(c.expected)) << c.value << " " << c.pattern;
}

TEST(FormatFixed, NonFiniteValuesAreWrittenAsZero)
{
    // The result still follows the pattern, so a bad value gives a text of the usual shape instead
    // of "nan" or "inf".
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::quiet_NaN(), "00.00"), QStringLiteral("00.00"));
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::infinity(), "0"), QStringLiteral("0"));
}

TEST(ShortestText, SingleAndDoubleInTheirShortestPlainForm)
{
    // A float is written with at most 7 significant digits and a double with at most 15. The same
    // float widened to double therefore shows the digits of its binary value, as in the next line.
    EXPECT_EQ(ShortestText(52.4667f), QStringLiteral("52.4667"));
    EXPECT_EQ(ShortestText(double(52.4667f)), QStringLiteral("52.4667015075684"));
    EXPECT_EQ(ShortestText(52.4667), QStringLiteral("52.4667"));
    EXPECT_EQ(ShortestText(1.25f), QStringLiteral("1.25"));
    EXPECT_EQ(ShortestText(360.0f), QStringLiteral("360"));
    EXPECT_EQ(ShortestText(247.5f), QStringLiteral("247.5"));
    EXPECT_EQ(ShortestText(-1.45f), QStringLiteral("-1.45"));
    EXPECT_EQ(ShortestText(0.1f * 3), QStringLiteral("0.3"));
    // The sum is 0.30000000000000004 in binary arithmetic; 15 digits round that noise away.
    EXPECT_EQ(ShortestText(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(ShortestText(30 * 3.2808), QStringLiteral("98.424"));
    EXPECT_EQ(ShortestText(0.0001f), QStringLiteral("0.0001"));
    // Very small and very large values are written out in full, never with an exponent.
    EXPECT_EQ(ShortestText(1e-7), QStringLiteral("0.0000001"));
    EXPECT_EQ(ShortestText(1e20), QStringLiteral("100000000000000000000"));
    EXPECT_EQ(ShortestText(-0.0), QStringLiteral("0"));
    EXPECT_EQ(ShortestText(0.0f), QStringLiteral("0"));
    EXPECT_EQ(ShortestText(245.0), QStringLiteral("245"));
}

// The exact 15-digit text from the standard library, made plain, to compare the quick path with.
std::string ExactPlain(double v, int significant)
{
    char buf[64];
    *std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, significant - 1).ptr = 0;
    const std::string s(buf);
    // The text has the form 5.24667e+01. The digits are gathered from the part before the e,
    // without the point, and the exponent is read from the part behind it.
    const std::size_t e = s.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.')
            digits += s[i];
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    // This is the number of digits in front of the decimal point. For 5.24667e+01 it is 1 + 1 = 2,
    // giving 52.4667; for 1e-04 it is -3, giving "0." and three zeros before the 1.
    const int point = std::atoi(s.c_str() + e + 1) + 1;
    std::string out = v < 0 ? "-" : "";
    if (point <= 0)
        return out + "0." + std::string(std::size_t(-point), '0') + digits;
    // When the digits run out before the point is reached, zeros fill the rest: 1e20 has one digit
    // and needs 20 zeros.
    for (int i = 0; i < point; ++i)
        out += i < int(digits.size()) ? digits[std::size_t(i)] : '0';
    if (int(digits.size()) > point)
        out += "." + digits.substr(std::size_t(point));
    return out;
}

TEST(ShortestText, AgreesWithTheExactConversionOnRandomValues)
{
    // The fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> exponent(-12, 16);
    for (int i = 0; i < 20000; ++i) {
        // Drawing the exponent instead of the value spreads the samples evenly over the magnitudes
        // from 1e-12 to 1e16, with the sign alternating.
        double v = std::pow(10.0, exponent(rng)) * (i % 2 ? 1 : -1);
        if (i % 3 == 0)
            v = std::round(v * 10000) / 10000;  // short decimals, as typed
        // Rounding to four decimals turns small samples such as 0.00003 into zero, which the fixed
        // cases above already cover.
        if (v == 0)
            continue;
        ASSERT_EQ(ShortestText(v).toStdString(), ExactPlain(v, 15)) << v;
        ASSERT_EQ(ShortestText(float(v)).toStdString(), ExactPlain(double(float(v)), 7)) << v;
    }
}

TEST(ReadNumber, AgreesWithTheExactConversionOnRandomTexts)
{
    std::mt19937_64 rng(11);
    for (int i = 0; i < 20000; ++i) {
        // There are up to 9 digits before the point and up to 11 after it. Either side may be
        // empty, so forms such as "5." and ".5" are covered too.
        const int intDigits = int(rng() % 10);
        const int decimals = int(rng() % 12);
        std::string text;
        for (int k = 0; k < intDigits; ++k)
            text += char('0' + rng() % 10);
        text += '.';
        for (int k = 0; k < decimals; ++k)
            text += char('0' + rng() % 10);
        // A lone point holds no number for the library to read; ReadNumber's answer to it is
        // checked in a table below.
        if (intDigits + decimals == 0)
            continue;
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        // The comparison is exact, with no tolerance: both must arrive at the very same double.
        ASSERT_EQ(ReadNumber(QString::fromStdString(text)), expected) << text;
    }
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    const std::pair<double, double> cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, -0}, {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {49.5, 50}, {50.5, 50}, {7, 7},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(RoundHalfEven(value), expected) << value;
    // The same halves go the other way here: 2.5 becomes 3, where rounding to even gives 2.
    EXPECT_EQ(RoundHalfAway(2.5), 3);
    EXPECT_EQ(RoundHalfAway(-2.5), -3);
}

TEST(ReadNumber, ReadsTheLeadingNumberLeniently)
{
    // Blanks, tabs and line feeds are skipped even inside a number, so " 1 2.5x" reads as 12.5.
    // Reading stops at the first character that does not fit, and an exponent without digits is
    // dropped, so "12e+" is 12. With no digits at all the result is 0, and values too large for a
    // double stop at its greatest finite value.
    const std::pair<const char*, double> cases[] = {
        {"", 0},
        {"abc", 0},
        {"5000:60", 5000},
        {" 1 2.5x", 12.5},
        {"1,5", 1},
        {"-3e2", -300},
        {"+.5", 0.5},
        {"\t-\n7", -7},
        {"1.2.3", 1.2},
        {"5.", 5},
        {".", 0},
        {"-", 0},
        {"--5", 0},
        {"12e", 12},
        {"12e+", 12},
        {"1e 3", 1000},
        {"2.5E-1", 0.25},
        {"12dB", 12},
        {"30.25", 30.25},
        {"0007.6500", 7.65},
        {"1e999", std::numeric_limits<double>::max()},
        {"-1e999", -std::numeric_limits<double>::max()},
        {"1e-999", 0},
        {"\r5", 0},  // a carriage return is no blank: it ends the number
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ReadNumber(QString::fromLatin1(text)), expected) << text;
}

TEST(ReadNumber, LongDigitRunsStillRead)
{
    const QString many = QStringLiteral("1") + QString(400, u'0');
    EXPECT_EQ(ReadNumber(many), std::numeric_limits<double>::max());
    // The digits alone stand for 1e400, which is too large, but the exponent brings the value down
    // to 1e5. Clamping must therefore wait until digits and exponent have been combined.
    EXPECT_EQ(ReadNumber(many + QStringLiteral("e-395")), 1e5);
    EXPECT_EQ(ReadNumber(QStringLiteral("0.") + QString(400, u'0') + QStringLiteral("1")), 0);
}

TEST(SaturatingCast, ClampsInsteadOfOverflowing)
{
    EXPECT_EQ(SaturatingCast<std::int16_t>(40000.0), 32767);
    EXPECT_EQ(SaturatingCast<std::int16_t>(-40000.0), -32768);
    // Values within range lose their fraction towards zero, so -7.9 gives -7 and not -8.
    EXPECT_EQ(SaturatingCast<std::int16_t>(-7.9), -7);
    EXPECT_EQ(SaturatingCast<std::uint8_t>(-1.0), 0);
    EXPECT_EQ(SaturatingCast<std::uint8_t>(300.0), 255);
    EXPECT_EQ(SaturatingCast<int>(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(SaturatingCast<int>(std::numeric_limits<double>::infinity()), std::numeric_limits<int>::max());
    // From whole numbers of other widths and signs.
    EXPECT_EQ(SaturatingCast<std::int16_t>(40000), 32767);
    // The low 16 bits of this value are all zero, so plain narrowing would give 0 and hide that it
    // lies far below the range.
    EXPECT_EQ(SaturatingCast<std::int16_t>(qint64(-1) << 40), -32768);
    EXPECT_EQ(SaturatingCast<std::uint8_t>(-1), 0);
    EXPECT_EQ(SaturatingCast<std::uint8_t>(256u), 255);
    // A comparison after conversion to int would see -1 here, so the bounds must be compared with
    // regard to sign.
    EXPECT_EQ(SaturatingCast<int>(std::numeric_limits<std::uint64_t>::max()), std::numeric_limits<int>::max());
    EXPECT_EQ(SaturatingCast<std::int16_t>(-12), -12);
}

TEST(SaturatingAdd, StopsAtTheBounds)
{
    constexpr int max = std::numeric_limits<int>::max();
    constexpr int min = std::numeric_limits<int>::min();
    EXPECT_EQ(SaturatingAdd(max - 100, 240), max);
    EXPECT_EQ(SaturatingAdd(max, 240), max);
    EXPECT_EQ(SaturatingAdd(min + 10, -240), min);
    EXPECT_EQ(SaturatingAdd(min, 240), min + 240);
    EXPECT_EQ(SaturatingAdd(300, 240), 540);
    // The sum 32940 fits an int but not the 16-bit operand type, and it is the operand type that
    // sets the bound.
    EXPECT_EQ(SaturatingAdd(std::int16_t(32700), std::int16_t(240)), 32767);
}

// Shared by both locale tests, so that each kind of locale setting faces the same checks of
// writing and reading.
void ExpectPointEverywhere()
{
    EXPECT_EQ(FormatFixed(1.5, "###0.0"), QStringLiteral("1.5"));
    EXPECT_EQ(FormatFixed(30.125, "00.00"), QStringLiteral("30.13"));
    EXPECT_EQ(FormatFixed(1234567.0, "0"), QStringLiteral("1234567"));  // no grouping
    EXPECT_EQ(ShortestText(1.25f), QStringLiteral("1.25"));
    EXPECT_EQ(ShortestText(-1234.5), QStringLiteral("-1234.5"));
    EXPECT_EQ(ReadNumber(u"1.5"), 1.5);
    EXPECT_EQ(ReadNumber(u"1,5"), 1.0);
}

TEST(NumbersUnderCommaLocale, QtDefaultLocaleDoesNotLeakIn)
{
    test::CommaLocale comma;
    // Without this check the test could pass simply because the comma locale never took effect.
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    ExpectPointEverywhere();
}

TEST(NumbersUnderCommaLocale, ProcessNumericLocaleDoesNotLeakIn)
{
    test::CommaLocale comma;
    // The process locale depends on what the machine has installed. Where no suitable one exists
    // the test is skipped, since a pass would prove nothing.
    if (!comma.processLocaleSet())
        GTEST_SKIP() << "no locale with a decimal comma is installed on this machine";
    ExpectPointEverywhere();
}

}  // namespace
}  // namespace plotar
