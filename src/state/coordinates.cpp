#include "state/coordinates.h"

#include "state/numbers.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace plotar {

double LatLonTextToDeg(QStringView text)
{
    if (text.isEmpty())
        return 0;
    const qsizetype blank = text.indexOf(u' ');
    if (blank < 1)
        throw std::invalid_argument("Invalid coordinate text [" + text.toString().toStdString() + "]");
    const double degrees = ReadNumber(text.mid(1, blank - 1));
    const double minutes = ReadNumber(text.mid(blank + 1));
    // "W00 07.65" gives 0 + 7.65 / 60 = 0.1275, which the letter then turns into -0.1275.
    double result = degrees + minutes / 60.0;
    if (text[0] == u'W')
        result = -result;
    if (text[0] == u'S')
        result = -result;
    return result;
}

namespace {

// Digits with at most one ".", as ReadNumber reads them: up to 15 significant digits and 22
// decimals convert exactly with one division, and longer ones take ReadNumber's general reading.
double PlainDecimal(QStringView text)
{
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::uint64_t mantissa = 0;
    int digits = 0;
    int scale = 0;
    bool point = false;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u'.') {
            point = true;
            continue;
        }
        if (mantissa == 0 && c == u'0') {
            scale -= point ? 1 : 0;
            continue;
        }
        if (++digits > 15)
            return ReadNumber(text);
        mantissa = mantissa * 10 + std::uint64_t(c - u'0');
        scale -= point ? 1 : 0;
    }
    if (scale < -22)
        return ReadNumber(text);
    return scale < 0 ? double(mantissa) / kPow10[-scale] : double(mantissa);
}

}  // namespace

bool IsCoordinateText(QStringView text, bool latitude)
{
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
    if (text.isEmpty())
        return false;
    const char16_t letter = text[0].unicode();
    if (latitude ? letter != u'N' && letter != u'S' : letter != u'E' && letter != u'W')
        return false;
    auto digits = [&text](qsizetype from) {
        qsizetype i = from;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
            ++i;
        return i;
    };
    const qsizetype blank = digits(1);
    if (blank == 1 || blank >= text.size() || text[blank] != u' ')
        return false;
    qsizetype end = digits(blank + 1);
    if (end == blank + 1)
        return false;
    if (end < text.size() && text[end] == u'.')
        end = digits(end + 1);
    if (end != text.size())
        return false;
    // The checks above leave only digits and one point, which need none of the lenient reading.
    const double degrees = PlainDecimal(text.mid(1, blank - 1));
    const double minutes = PlainDecimal(text.mid(blank + 1));
    const double limit = latitude ? 90 : 180;
    return std::isfinite(degrees) && std::isfinite(minutes) && minutes <= 60 && degrees + minutes / 60 <= limit;
}

QString DegToLatLonText(double degrees, bool latitude, std::string_view minutesFormat)
{
    char letter;
    if (latitude)
        letter = degrees < 0 ? 'S' : 'N';
    else
        letter = degrees < 0 ? 'W' : 'E';
    if (degrees < 0)
        degrees = -degrees;
    const std::int16_t whole = SaturatingCast<std::int16_t>(degrees);
    const double minutes = (degrees - whole) * 60.0;

    char out[kFixedBufferSize + 16];
    int n = 0;
    out[n++] = letter;
    // The bound leaves seven characters after the letter, enough for the five digits of the
    // largest 16-bit value.
    n = int(std::to_chars(out + n, out + 8, whole).ptr - out);
    out[n++] = ' ';
    n += WriteFixed(out + n, minutes, minutesFormat);
    return QString::fromLatin1(out, n);
}

std::uint8_t ClampByte(std::uint8_t& value, std::uint8_t low, std::uint8_t high)
{
    if (value < low)
        value = low;
    else if (value > high)
        value = high;
    return value;
}

}  // namespace plotar
