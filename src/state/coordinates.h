#pragma once
// Coordinate texts: a hemisphere letter (N/S for latitudes, E/W for longitudes), the whole
// degrees, one blank and the minutes with "." as the decimal point, such as "N51 30.0000" or
// "W00 07.65". Arithmetic works in signed decimal degrees, north and east positive.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <string_view>

namespace plotar {

// Signed decimal degrees of a coordinate text: the characters after the first one up to the
// first blank are the degrees, everything after that blank the minutes (not limited to below 60),
// both read leniently. Only a capital "W" or "S" makes the value negative; any other first
// character, lower-case letters included, is ignored. The empty text gives 0. Throws
// std::invalid_argument when a non-empty text has no blank or begins with one.
double LatLonTextToDeg(QStringView text);

// Whether a text is a coordinate as files hold it: the hemisphere letter of its kind in capitals,
// whole degrees, one blank and the minutes with "." as the decimal point (blanks may follow),
// naming a place: at most 90 degrees of latitude or 180 of longitude, and minutes of at most 60,
// which the writer gives when the fourth decimal rounds up.
bool IsCoordinateText(QStringView text, bool latitude);

// The coordinate text of signed decimal degrees in the converted form: the letter, the whole
// degrees without leading zeros, a blank and the minutes in `minutesFormat` (callers pass
// "00.0000"). Minutes that round up to 60 stay 60 and are never carried into the degrees.
QString DegToLatLonText(double degrees, bool latitude, std::string_view minutesFormat);

// Brings a value into [low, high]; the low bound is tested first, so with low above high a value
// below low becomes low. The value is changed in place and also returned.
std::uint8_t ClampByte(std::uint8_t& value, std::uint8_t low, std::uint8_t high);
inline std::uint8_t ClampByte(std::uint8_t&& value, std::uint8_t low, std::uint8_t high)
{
    return ClampByte(value, low, high);
}

}  // namespace plotar
