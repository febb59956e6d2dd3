#include "missionfile/elementpositions.h"

#include "missionfile/missionformat.h"

#include "state/coordinates.h"
#include "state/numbers.h"

#include <algorithm>
#include <cmath>

namespace plotar {

namespace {

void WriteGeneral(QString& text, double degrees, bool latitude)
{
    text = DegToLatLonText(degrees, latitude, mis::kUnitMinutesFormat);
}

}  // namespace

void WriteUnitCoordinate(QString& text, double degrees, bool latitude)
{
    const char letter = latitude ? (degrees < 0 ? 'S' : 'N') : (degrees < 0 ? 'W' : 'E');
    const double magnitude = std::fabs(degrees);
    const std::int16_t whole = SaturatingCast<std::int16_t>(magnitude);
    const double minutes = (magnitude - whole) * 60.0;
    // Ten-thousandths of a minute. Where the fraction is this far from a half, rounding the
    // product gives the digits the general conversion gives from the decimal value.
    const double scaled = minutes * 10000.0;
    if (!(scaled >= 0 && scaled < 1e9))
        return WriteGeneral(text, degrees, latitude);
    // Truncation is the floor here, the value being positive.
    const auto below = std::int64_t(scaled);
    const double fraction = scaled - double(below);
    if (std::fabs(fraction - 0.5) < 1e-6)
        return WriteGeneral(text, degrees, latitude);
    const auto units = below + (fraction > 0.5 ? 1 : 0);
    const auto wholeMinutes = unsigned(units / 10000);
    const auto decimals = unsigned(units % 10000);
    if (wholeMinutes >= 100)
        return WriteGeneral(text, degrees, latitude);

    char16_t out[16];
    int n = 0;
    out[n++] = char16_t(letter);
    char16_t reversed[5];
    int d = 0;
    for (unsigned w = unsigned(whole); d == 0 || w > 0; w /= 10)
        reversed[d++] = char16_t(u'0' + w % 10);
    while (d > 0)
        out[n++] = reversed[--d];
    out[n++] = u' ';
    out[n++] = char16_t(u'0' + wholeMinutes / 10);
    out[n++] = char16_t(u'0' + wholeMinutes % 10);
    out[n++] = u'.';
    out[n++] = char16_t(u'0' + decimals / 1000);
    out[n++] = char16_t(u'0' + decimals / 100 % 10);
    out[n++] = char16_t(u'0' + decimals / 10 % 10);
    out[n++] = char16_t(u'0' + decimals % 10);
    if (text.size() != n)
        text.resize(n);
    std::copy(out, out + n, reinterpret_cast<char16_t*>(text.data()));
}

void OffsetToMetres(double dLat, double dLon, double& north, double& east)
{
    north = dLat * kMetresPerDegree;
    east = std::cos(dLat / 2 * kElementPi / 180) * dLon * kMetresPerDegree;
}

void MetresToLatLon(double baseLat, double baseLon, double north, double east, double& lat, double& lon)
{
    lat = baseLat + north / kMetresPerDegree;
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
    const double turnedNorth = north * g.gElemRotCos - east * g.gElemRotSin;
    const double turnedEast = north * g.gElemRotSin + east * g.gElemRotCos;
    double lat = 0, lon = 0;
    MetresToLatLon(g.gElemBaseLat, g.gElemBaseLon, turnedNorth, turnedEast, lat, lon);
    WriteUnitCoordinate(app.vars.gGULatStr, lat, true);
    WriteUnitCoordinate(app.vars.gGULonStr, lon, false);

    g.gElemHeading = app.vars.gRwyROT + heading;
    // Below 359.5 either way the rounded heading holds no whole turn.
    if (!(std::fabs(g.gElemHeading) < 359.5))
        g.gElemHeading -= 360 * std::trunc(RoundHalfEven(g.gElemHeading) / 360);
}

}  // namespace plotar
