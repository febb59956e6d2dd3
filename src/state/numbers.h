#pragma once
// Number texts for files, statements and settings. Every function here writes and reads "." as
// the decimal point whatever the user's or the process's locale, so a mission written on a
// machine set to "1,5" reads back the same everywhere.

#include <QString>
#include <QStringView>

#include <cmath>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>

namespace plotar {

// The value in a fixed number format: '0' is a digit always written, '#' a digit written only
// when it carries value, '.' the decimal point ("###0.0", "###0.000", "00.00", "00.0000", "##00",
// "000", "0"). The value is first taken to 15 significant digits, as it would be shown, and then
// rounded at the format's last decimal with halves away from zero, so 30.125 gives "30.13" and
// 1.005 gives "1.01" even though neither is exact in binary. A result that rounds to zero has no
// sign. Values without a number text (NaN, infinities) are written as zero.
QString FormatFixed(double value, std::string_view pattern);

// The same text as Latin-1 characters into `out`, which must hold kFixedBufferSize characters;
// returns the number written. For code that builds longer texts without a string per number.
inline constexpr int kFixedBufferSize = 400;
int WriteFixed(char* out, double value, std::string_view pattern);

// The shortest plain text of a stored number: 7 significant digits for a single and 15 for a
// double, trailing zeros and a bare point dropped, never an exponent ("52.4667" for the single
// 52.4667, "1.25", "360", "0.0001"). Use the single overload for values held as singles:
// widening 52.4667f to double gives "52.4667015075684".
QString ShortestText(float value);
QString ShortestText(double value);

// Rounds to the nearest whole number, an exact half to the even neighbour (2.5 gives 2, 3.5
// gives 4, -2.5 gives -2).
double RoundHalfEven(double value);

// Rounds to the nearest whole number, an exact half away from zero (2.5 gives 3, -2.5 gives -3).
double RoundHalfAway(double value);

// The lenient reading of a number text: blanks, tabs and line feeds are skipped wherever they
// stand; then an optional sign, digits with at most one "." and an optional exponent ("e" or "E"
// with an optional sign and digits) are taken up to the first character that cannot continue
// the number. A text without digits reads as 0; "1,5" reads as 1. A number too large for a double
// reads as the largest double of its sign; one too small reads as 0.
double ReadNumber(QStringView text);

// Converts to a whole-number type, truncating toward zero and saturating at the type's bounds;
// NaN gives 0. Plain casts of out-of-range floating values are undefined behaviour.
template <typename Int>
Int SaturatingCast(double value)
{
    static_assert(std::numeric_limits<Int>::is_integer);
    if (std::isnan(value))
        return Int(0);
    constexpr double lo = double(std::numeric_limits<Int>::min());
    constexpr double hi = double(std::numeric_limits<Int>::max());
    if (value <= lo)
        return std::numeric_limits<Int>::min();
    if (value >= hi)
        return std::numeric_limits<Int>::max();
    return Int(value);
}

// The same for a whole number of a wider type (a list position, a stored number).
template <typename Int, typename From>
    requires std::is_integral_v<From>
constexpr Int SaturatingCast(From value)
{
    static_assert(std::numeric_limits<Int>::is_integer);
    if (std::cmp_less(value, std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    if (std::cmp_greater(value, std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    return Int(value);
}

// a + b, stopping at the type's bounds instead of overflowing (a stored window position plus an
// offset, say).
template <typename Int>
constexpr Int SaturatingAdd(Int a, Int b)
{
    static_assert(std::numeric_limits<Int>::is_integer);
    if (b > 0 && a > std::numeric_limits<Int>::max() - b)
        return std::numeric_limits<Int>::max();
    if (b < 0 && a < std::numeric_limits<Int>::min() - b)
        return std::numeric_limits<Int>::min();
    return Int(a + b);
}

}  // namespace plotar
