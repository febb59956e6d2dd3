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
    double result = degrees + minutes / 60.0;
    if (text[0] == u'W')
        result = -result;
    if (text[0] == u'S')
        result = -result;
    return result;
}

bool IsCoordinateText(QStringView text, bool latitude)
{
    const QLatin1String letters = latitude ? QLatin1String("NS") : QLatin1String("EW");
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
    if (text.isEmpty() || !letters.contains(text[0]))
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
    const double degrees = ReadNumber(text.mid(1, blank - 1));
    const double minutes = ReadNumber(text.mid(blank + 1));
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
