/*
 * Turns a unit's catalogue offset into coordinate texts and a heading. SetGUBasePosition must run
 * first: it stores the base and the sine and cosine of gRwyROT in app.elementGeometry.
 * CalcGUUnitPosition can then be called for one unit after another, going from offset to metres,
 * turning them, and converting back to degrees and text. It reads gRwyROT again for the heading,
 * so that value must not change in between.
 */
#include "missionfile/elementpositions.h"

#include "state/coordinates.h"
#include "state/numbers.h"

#include <charconv>
#include <cmath>

namespace plotar {

void WriteUnitCoordinate(QString& text, double degrees, bool latitude)
{
    // The sign goes into the letter and the digits come from the magnitude: longitude -7.5 becomes
    // "W7 30.0000", without padding of the degrees.
    const char letter = latitude ? (degrees < 0 ? 'S' : 'N') : (degrees < 0 ? 'W' : 'E');
    const double magnitude = std::fabs(degrees);
    const std::int16_t whole = SaturatingCast<std::int16_t>(magnitude);
    const double minutes = (magnitude - whole) * 60.0;
    // Ten-thousandths of a minute. Where the fraction is this far from a half, rounding the
    // product gives the digits the general conversion gives from the decimal value.
    const double scaled = minutes * 10000.0;
    const double below = std::floor(scaled);
    const double fraction = scaled - below;
    // Written as a negated range so that NaN, which fails both comparisons, takes the general
    // conversion too.
    if (!(scaled >= 0 && scaled < 1e9) || std::fabs(fraction - 0.5) < 1e-6) {
        text = DegToLatLonText(degrees, latitude, "00.0000");
        return;
    }
    const auto units = std::int64_t(below) + (fraction > 0.5 ? 1 : 0);
    const auto wholeMinutes = int(units / 10000);
    const auto decimals = int(units % 10000);

    char out[40];
    int n = 0;
    out[n++] = letter;
    // A 16-bit number has at most five digits, so the letter and the degrees fit within these
    // eight characters.
    n = int(std::to_chars(out + n, out + 8, whole).ptr - out);
    out[n++] = ' ';
    if (wholeMinutes < 10)
        out[n++] = '0';
    n = int(std::to_chars(out + n, out + 30, wholeMinutes).ptr - out);
    out[n++] = '.';
    // Digit by digit, to keep leading zeros: 34 is written as 0034.
    out[n++] = char('0' + decimals / 1000);
    out[n++] = char('0' + decimals / 100 % 10);
    out[n++] = char('0' + decimals / 10 % 10);
    out[n++] = char('0' + decimals % 10);
    text.resize(n);
    QChar* d = text.data();
    for (int i = 0; i < n; ++i)
        d[i] = QLatin1Char(out[i]);
}

void OffsetToMetres(double dLat, double dLon, double& north, double& east)
{
    north = dLat * kMetresPerDegree;
    // The offset is treated as starting at the equator, so the middle latitude is half of dLat.
    east = std::cos(dLat / 2 * kElementPi / 180) * dLon * kMetresPerDegree;
}

void MetresToLatLon(double baseLat, double baseLon, double north, double east, double& lat, double& lon)
{
    lat = baseLat + north / kMetresPerDegree;
    // Needs the new latitude from the line above, because the length of a degree of longitude is
    // taken midway between base and point.
    lon = baseLon + east / (std::cos((lat + baseLat) / 2 * kElementPi / 180) * kMetresPerDegree);
}

void SetGUBasePosition(App& app, const QString& latText, const QString& lonText)
{
    ElementGeometry& g = app.elementGeometry;
    g.gElemBaseLat = LatLonTextToDeg(latText);
    g.gElemBaseLon = LatLonTextToDeg(lonText);
    g.gElemRotRad = app.vars.gRwyROT * kElementPi / 180;
    g.gElemRotSin = std::sin(g.gElemRotRad);
    g.gElemRotCos = std::cos(g.gElemRotRad);
}

void CalcGUUnitPosition(App& app, double heading, float x, float y)
{
    ElementGeometry& g = app.elementGeometry;
    const double dLat = double(x) / kOffsetUnitsPerDegree;
    const double dLon = double(y) / kOffsetUnitsPerDegree;
    double north = 0, east = 0;
    OffsetToMetres(dLat, dLon, north, east);
    // A clockwise turn: at 90 degrees a unit due north of the base ends up due east of it.
    const double turnedNorth = north * g.gElemRotCos - east * g.gElemRotSin;
    const double turnedEast = north * g.gElemRotSin + east * g.gElemRotCos;
    double lat = 0, lon = 0;
    MetresToLatLon(g.gElemBaseLat, g.gElemBaseLon, turnedNorth, turnedEast, lat, lon);
    WriteUnitCoordinate(app.vars.gGULatStr, lat, true);
    WriteUnitCoordinate(app.vars.gGULonStr, lon, false);

    g.gElemHeading = app.vars.gRwyROT + heading;
    // A sum of 450 holds one turn and gives 90; 359.6 rounds to 360, which also counts as a turn,
    // and gives about -0.4.
    const double turns = std::trunc(RoundHalfEven(g.gElemHeading) / 360);
    g.gElemHeading -= 360 * turns;
}

}  // namespace plotar
